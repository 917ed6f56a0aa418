/*
 * Reads and writes the signed-in user's record, summary, provider links and gifts in an
 * ICloudDatabase, under the branches users, platforms and rewards. Each operation first builds a
 * checked CloudPath and goes to the database only if that succeeds. Most reads pass through
 * Retrieve, which logs, reports the size and maps the result to one of three outcomes, while a
 * shared holder carries the parsed value from the parse step to the finish step. The text "failed"
 * from GetUserID stands for having no user and must be tested before it is used as a key.
 */
#include "accounts/FirebaseStorageService.h"

#include "accounts/FirebaseStorageData.h"
#include "accounts/GiftKey.h"
#include "accounts/JsonTree.h"
#include "data/SaveManager.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/util/Log.h"
#include "services/AnalyticsBroadcaster.h"

using engine::Log;

namespace {

using Json = ICloudDatabase::Json;

// How one read reports itself: its analytics item and its log lines.
struct ReadLines {
    // Plain pointers that are copied into callbacks running after the call has returned, so they
    // must point to string literals or other text that lives as long.
    const char* item;
    const char* done;
    const char* missing;
    const char* failed;
    bool failedIsError = true;
};

// Reads the node and hands it to parse (true when it read as the result type). Found and parsed:
// the download size goes to analytics and the done line is logged; missing: the missing line;
// failed (or unreadable): the failure line. Then finish gets the outcome, once.
void Retrieve(ICloudDatabase& database, const std::optional<CloudPath>& path, const ReadLines& lines,
              std::function<bool(const Json&)> parse, std::function<void(CloudReadOutcome)> finish) {
    // Common end of every failure: a refused path, a failed read and a value that parse rejects.
    // Copies of lines and finish are kept because it may run after Retrieve has returned.
    auto fail = [lines, finish](const std::string& why) {
        if (lines.failedIsError) Log::Error(lines.failed);
        else Log::Info(lines.failed);
        if (!why.empty()) Log::Warning(std::string("FirebaseStorageService: ") + why);
        finish(CloudReadOutcome::Failed);
    };
    if (!path) {
        // Posted instead of called directly, so that finish does not run before Retrieve has
        // returned, just as a caller would expect of a real read. The reason is left empty because
        // GetUserID and PathOf log their own refusals.
        engine::MainThreadQueue::Post([fail] { fail(""); });
        return;
    }
    database.Get(*path, [lines, parse, finish, fail](const ICloudDatabase::Read& read) {
        switch (read.outcome) {
        case CloudReadOutcome::Found:
            // Parsing comes before the analytics event and the done line, so a value of the wrong
            // form counts as Failed and its size is not reported.
            if (!parse(read.value)) return fail("the downloaded value is not of the expected form");
            AnalyticsBroadcaster::LogCustomEvent("Download_Data_Size", lines.item, static_cast<float>(read.rawLength));
            Log::Info(lines.done);
            return finish(CloudReadOutcome::Found);
        case CloudReadOutcome::Missing:
            Log::Info(lines.missing);
            return finish(CloudReadOutcome::Missing);
        case CloudReadOutcome::Failed: return fail(read.error);
        }
    });
}

}  // namespace

FirebaseStorageService::FirebaseStorageService(std::shared_ptr<FirebaseUser> user, std::shared_ptr<ICloudDatabase> database)
    : firebaseUser(std::move(user)), database(std::move(database)) {}

std::string FirebaseStorageService::GetUserID() const {
    if (!firebaseUser || firebaseUser->UserId.empty()) {
        Log::Error("FirebaseStorageService - Failed to retrieve user id");
        // A sentinel, not an id. Callers compare with it and stop, otherwise they would build a
        // path to a user of that name.
        return "failed";
    }
    return firebaseUser->UserId;
}

std::optional<CloudPath> FirebaseStorageService::PathOf(std::initializer_list<std::string_view> keys) {
    auto path = CloudPath::Of(keys);
    if (path) return path;
    // CloudPath::Of refuses the keys as a whole, so they are tested again one by one to log those
    // at fault. With two bad keys there are two lines.
    for (std::string_view key : keys)
        if (!CloudPath::IsValidKey(key))
            Log::Error("FirebaseStorageService: refused the id \"" + CloudPath::Printable(key) + "\"; it is not a valid key");
    return std::nullopt;
}

std::optional<CloudPath> FirebaseStorageService::OwnPath(std::initializer_list<std::string_view> below) const {
    const std::string uid = GetUserID();
    // GetUserID has already logged the missing user.
    if (uid == "failed") return std::nullopt;
    auto user = PathOf({"users", uid});
    if (!user) return std::nullopt;
    for (std::string_view key : below) {
        // Extends users/<uid> one key at a time and gives up at the first refused key; {"sum",
        // "2"} leads to users/<uid>/sum/2, and an empty list to the whole record.
        user = user->Child(key);
        if (!user) return std::nullopt;
    }
    return user;
}

std::shared_ptr<IStorageData> FirebaseStorageService::CreateEmptyData() { return std::make_shared<FirebaseStorageData>(); }

// ---------------------------------------------------------------- reads

void FirebaseStorageService::RetrieveDeviceID(ReadCallback<std::optional<std::string>> onResult) {
    // Parse and finish are separate lambdas that outlive this call, so the value passes between
    // them in a shared holder. The other reads below do the same.
    auto id = std::make_shared<std::optional<std::string>>();
    Retrieve(*database, OwnPath({"devID"}),
             {"Device_ID_Data", "FirebaseStorageService: Retrieving devID - DONE",
              "FirebaseStorageService: RetrieveDeviceID has failed! (Device ID is missing)",
              "FirebaseStorageService: RetrieveDeviceID has failed!"},
             [id](const Json& value) {
                 // A device id of another type makes the read Failed, not Missing, so the two stay
                 // distinct for the caller.
                 if (!value.is_string()) return false;
                 *id = value.get<std::string>();
                 return true;
             },
             [id, onResult](CloudReadOutcome outcome) {
                 if (onResult) onResult(outcome, outcome == CloudReadOutcome::Found ? *id : std::nullopt);
             });
}

void FirebaseStorageService::RetrieveSummary(const std::string& userId, ReadCallback<std::vector<int>> onResult) {
    auto summary = std::make_shared<std::vector<int>>();
    // Takes the id of any user, not just the signed-in one, and so may be handed the sentinel of
    // GetUserID; that becomes an empty path and ends as Failed.
    const std::optional<CloudPath> path = userId == "failed" ? std::nullopt : PathOf({"users", userId, "sum"});
    Retrieve(*database, path,
             {"Summary_User_Data", "FirebaseStorageService: Retrieving Summary from remote - DONE",
              "FirebaseStorageService: User Summary Data is missing!", "FirebaseStorageService: RetrieveSummary has failed!"},
             [summary](const Json& value) {
                 try {
                     *summary = JsonCodec::Read<std::vector<int>>(value);
                     return true;
                 } catch (const std::exception&) {
                     return false;
                 }
             },
             [summary, onResult](CloudReadOutcome outcome) {
                 // Four zeros match the summary of a fresh record, so the outcome must be looked
                 // at to tell a real all-zero summary from a missing or failed one.
                 if (onResult) onResult(outcome, outcome == CloudReadOutcome::Found ? *summary : std::vector<int>(4, 0));
             });
}

void FirebaseStorageService::RetrieveUserData(ReadCallback<std::shared_ptr<IStorageData>> onResult) {
    auto record = std::make_shared<std::shared_ptr<IStorageData>>();
    Retrieve(*database, OwnPath(),
             {"Whole_User_Data", "FirebaseStorageService: Retrieving UserData from remote - DONE",
              "FirebaseStorageService: User Data is missing!", "FirebaseStorageService: RetrieveUserData has failed!"},
             [record](const Json& value) {
                 // The record's constructor accepts a non-object and gives a fresh record, so
                 // without this test a malformed node would be reported as Found with empty
                 // progress.
                 if (!value.is_object()) return false;
                 *record = std::make_shared<FirebaseStorageData>(value);
                 return true;
             },
             [record, onResult](CloudReadOutcome outcome) {
                 if (onResult) onResult(outcome, outcome == CloudReadOutcome::Found ? *record : nullptr);
             });
}

void FirebaseStorageService::RetrieveRewardsData(ReadCallback<std::shared_ptr<RewardsMap>> onResult) {
    auto gifts = std::make_shared<std::shared_ptr<RewardsMap>>();
    const std::string uid = GetUserID();
    // The last field of the lines is false here, which logs a failed gift read as information and
    // not as an error.
    Retrieve(*database, uid == "failed" ? std::nullopt : PathOf({"rewards", "received", uid}),
             {"Rewards_Data", "FirebaseStorageService: Retrieving Rewards Data from remote - DONE",
              "FirebaseStorageService: Rewards Data is missing!", "FirebaseStorageService: RetreiveRewardsData has failed!",
              false},
             [gifts](const Json& value) {
                 if (!value.is_object()) return false;
                 auto map = std::make_shared<RewardsMap>();
                 for (auto it = value.begin(); it != value.end(); ++it) {
                     // The try stands inside the loop so that one bad gift costs only itself. With
                     // three entries and one unreadable, two are delivered and the outcome is
                     // Found; if none can be read, it is Found with an empty map.
                     try {
                         map->Add(it.key(), JsonCodec::Read<RewardData>(it.value()));
                     } catch (const std::exception&) {
                         Log::Warning("FirebaseStorageService: the received gift " + CloudPath::Printable(it.key()) +
                                      " is not a gift record and is left out");
                     }
                 }
                 *gifts = map;
                 return true;
             },
             [gifts, onResult](CloudReadOutcome outcome) {
                 if (onResult) onResult(outcome, outcome == CloudReadOutcome::Found ? *gifts : nullptr);
             });
}

void FirebaseStorageService::FindFriendFirebaseID(const std::string& loginServiceProvider, const std::string& playerID,
                                                  std::function<void(std::string)> callback) {
    auto path = PathOf({"platforms", loginServiceProvider, playerID, "firebaseuid"});
    // The callback runs only for a found string. After a refused key, a missing node or a failed
    // read nothing is called, so a caller must not wait for an answer. The node read is the one
    // SetAuthProviderMap writes.
    if (!path) return;
    database->Get(*path, [callback](const ICloudDatabase::Read& read) {
        if (read.outcome == CloudReadOutcome::Found && read.value.is_string() && callback)
            callback(read.value.get<std::string>());
    });
}

// ---------------------------------------------------------------- writes

void FirebaseStorageService::UploadUserData(std::shared_ptr<IStorageData> userData, UploadCallback onCompleted) {
    auto path = OwnPath();
    // Only this store's own record type has the JSON form that is uploaded. A null pointer or
    // another IStorageData gives null here and is reported as a failed upload, on the main thread
    // queue.
    auto* record = dynamic_cast<FirebaseStorageData*>(userData.get());
    if (!path || !record) {
        engine::MainThreadQueue::Post([onCompleted] {
            Log::Error("FirebaseStorageService: Upload User Data - FAILED!");
            if (onCompleted) onCompleted(false);
        });
        return;
    }
    // The record is turned into text before the call returns, so later changes to userData do not
    // reach this upload.
    database->SetRawJson(*path, JsonTree::Dump(record->ToJson()), [onCompleted](const ICloudDatabase::Written& written) {
        if (written.succeeded) {
            Log::Info("FirebaseStorageService: Upload User Data - DONE");
        } else {
            Log::Error("FirebaseStorageService: Upload User Data - FAILED!");
            Log::Warning("FirebaseStorageService: " + written.error);
        }
        if (onCompleted) onCompleted(written.succeeded);
    });
}

void FirebaseStorageService::UploadSummaryData() {
    Log::Info("FirebaseStorageService - Save Rewards(coin) to user...");
    auto report = [](const ICloudDatabase::Written& written) {
        if (written.succeeded) Log::Info("FirebaseStorageService - Set Rewards Data is succesfull!");
        else Log::Error("FirebaseStorageService - Set Rewards Data has failed!");
    };
    // Indices 2 and 3 are the places of coins and diamonds in the record's "sum". Both paths are
    // built before the first write, so a refused path leaves both values untouched.
    auto coins = OwnPath({"sum", "2"});
    auto diamonds = OwnPath({"sum", "3"});
    if (!coins || !diamonds) return;
    // Two independent writes sharing one report, so the result line is logged once for each and
    // one may succeed while the other fails.
    database->Set(*coins, SaveManager::GetCoinCount(), report);
    database->Set(*diamonds, SaveManager::GetDiamondCount(), report);
}

void FirebaseStorageService::RemoveUserData() {
    // Covers users/<uid> only; the user's entries under platforms and rewards are not touched.
    auto path = OwnPath();
    if (!path) return;
    database->Remove(*path, [](const ICloudDatabase::Written& written) {
        Log::Info(written.succeeded ? "FirebaseStorageService: Remove User Data - DONE"
                                    : "FirebaseStorageService: Remove User Data failed!");
    });
}

void FirebaseStorageService::SetAuthProviderMap(const std::string& providerName, const std::string& userID) {
    const std::string uid = GetUserID();
    if (uid == "failed") return;
    auto path = PathOf({"platforms", providerName, userID, "firebaseuid"});
    // The uid is the stored value here and not part of the path, so it is checked separately:
    // FindFriendFirebaseID hands it out later as an id, and it has to be usable as a key.
    if (!path || !PathOf({uid})) return;
    database->Set(*path, uid, nullptr);
}

// The gift goes into the sender's sent list and, in the same request, into the receiver's
// received list, with the sender as "ftuid".
void FirebaseStorageService::SetGift(const std::string& touid, const std::string& type) {
    const std::string uid = GetUserID();
    if (uid == "failed") return;
    // One key serves both lists, so the sent and the received entry of a gift can be matched.
    const std::string key = GiftKey::Now();
    auto sent = PathOf({"rewards", "sent", uid, key});
    auto received = PathOf({"rewards", "received", touid, key});
    if (!sent || !received) return;
    // The update starts at the root because the two paths lie in different branches. For a gift
    // from A to B, rewards/sent/A/<key> names B and rewards/received/B/<key> names A.
    database->Update(CloudPath(),
                     {{*sent, RewardData(touid, type).ToJson()}, {*received, RewardData(uid, type).ToJson()}}, nullptr);
}

void FirebaseStorageService::DeleteOnRewardsData(const std::string& giftKey, std::function<void(bool)> onResult) {
    const std::string uid = GetUserID();
    // The gift key is one that RetrieveRewardsData used in its map. The path holds the signed-in
    // user's own id, so only gifts received by that user can be named.
    auto path = uid == "failed" ? std::nullopt : PathOf({"rewards", "received", uid, giftKey});
    if (!path) {
        // Without a path the answer is false, the same as for a claim that did not succeed, and it
        // is posted so that it comes after this call has returned.
        engine::MainThreadQueue::Post([onResult] {
            if (onResult) onResult(false);
        });
        return;
    }
    database->Claim(*path, [onResult](bool claimed) {
        if (onResult) onResult(claimed);
    });
}
