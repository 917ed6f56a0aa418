/*
 * Serves one user's reads and writes from a tree in the accounts file, subject to the database
 * rules. Set, SetRawJson and Update all turn into a list of writes for Apply, which checks the
 * keys, asks the rules and stores the lot in one transaction. Get and Claim follow the same
 * pattern on their own. Work runs on the file's thread with copies of the uid and of the shared
 * rules, so it does not depend on this object staying alive. The user's identity is looked up
 * afresh for each request, and answers are posted to the main thread.
 */
#include "accounts/EmbeddedCloudDatabase.h"

#include <chrono>
#include <map>

#include "engine/core/MainThreadQueue.h"

namespace {

using Json = ICloudDatabase::Json;

// Wall-clock time in milliseconds since the Unix epoch, handed to the rules as the current time.
int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// What the rules read of the stored tree during one request, each path read once.
DatabaseRules::Reader CachedReader(AccountsFile::Open& open, std::shared_ptr<std::map<CloudPath, Json>> cache) {
    // Keeps a reference to open, so the reader must not outlive the file callback it is made in.
    // Copies of the reader share one cache, and a null result is cached like any other value.
    return [&open, cache](const CloudPath& path) {
        auto it = cache->find(path);
        if (it != cache->end()) return it->second;
        Json value = open.tree.Read(path);
        cache->emplace(path, value);
        return value;
    };
}

template <class Answer>
void Answer_(std::function<void(const Answer&)> done, Answer answer) {
    // Moves the answer into the posted task, so the file's thread keeps no part of it.
    engine::MainThreadQueue::Post([done = std::move(done), answer = std::move(answer)] {
        if (done) done(answer);
    });
}

}  // namespace

EmbeddedCloudDatabase::EmbeddedCloudDatabase(std::shared_ptr<AccountsFile> file, std::shared_ptr<const DatabaseRules> rules,
                                             std::string uid)
    : file(std::move(file)), rules(std::move(rules)), uid(std::move(uid)) {}

void EmbeddedCloudDatabase::Get(const CloudPath& path, ReadDone done) {
    file->Run([rules = rules, uid = uid, path, done](AccountsFile::Open* open, const std::string& error) {
        Read answer;
        if (!open) {
            answer.error = error;
        } else {
            try {
                auto cache = std::make_shared<std::map<CloudPath, Json>>();
                // Looked up for each request, so the rules judge the account as it is stored now.
                const Json auth = open->identities.AuthOf(uid);
                if (!rules->CanRead(path, auth, CachedReader(*open, cache), NowMilliseconds())) {
                    answer.error = "Permission denied";
                } else {
                    Json stored = open->tree.Read(path);
                    answer.outcome = stored.is_null() ? CloudReadOutcome::Missing : CloudReadOutcome::Found;
                    if (!stored.is_null()) {
                        // The length is that of the presented form written as compact JSON, not of
                        // the stored one: {"a":1} counts 7. A missing value skips this step and
                        // keeps the defaults.
                        answer.value = JsonTree::Present(stored);
                        answer.rawLength = answer.value.dump().size();
                    }
                }
            } catch (const std::exception& e) {
                // Replaces the whole answer, since the outcome may already say Found when a later
                // step throws.
                answer = Read{CloudReadOutcome::Failed, {}, e.what(), 0};
            }
        }
        Answer_<Read>(done, std::move(answer));
    });
}

void EmbeddedCloudDatabase::Set(const CloudPath& path, Json value, WriteDone done) {
    std::vector<std::pair<CloudPath, Json>> writes;
    writes.emplace_back(path, std::move(value));
    Apply(std::move(writes), std::nullopt, std::move(done));
}

void EmbeddedCloudDatabase::SetRawJson(const CloudPath& path, std::string json, WriteDone done) {
    std::vector<std::pair<CloudPath, Json>> writes;
    // The null only fills the place beside the path; Apply takes the value from the text.
    writes.emplace_back(path, Json());
    Apply(std::move(writes), std::move(json), std::move(done));
}

void EmbeddedCloudDatabase::Update(const CloudPath& path, std::vector<std::pair<CloudPath, Json>> children, WriteDone done) {
    // The children's paths are made absolute here, so that Apply handles them like separate
    // writes: child "c" of "a/b" becomes "a/b/c". The rules judge them together, and one refusal
    // stops them all.
    for (auto& [relative, value] : children) relative = path.Join(relative);
    Apply(std::move(children), std::nullopt, std::move(done));
}

// The values are checked and brought to their normal form on the file's thread, not the caller's.
void EmbeddedCloudDatabase::Apply(std::vector<std::pair<CloudPath, Json>> values, std::optional<std::string> json,
                                  WriteDone done) {
    // Three routes lead to the list of writes: a text already in normal form, a text that must be
    // parsed and normalized, and ready-made values. The lambda is mutable because it moves the
    // captured values out.
    file->Run([rules = rules, uid = uid, values = std::move(values), json = std::move(json), done](
                  AccountsFile::Open* open, const std::string& error) mutable {
        Written answer;
        bool validKeys = true;
        std::string badKey;
        std::vector<DatabaseRules::Write> writes;
        // A text that copies straight into its normal form is stored as that text; its tree is
        // made only when the rules read the value.
        std::optional<std::string> normalText = json ? JsonTree::NormalText(*json) : std::nullopt;
        if (normalText) {
            const CloudPath& path = values.front().first;
            // Stays null when the text is "null" or when the rules do not read the value. That
            // does not affect what is stored, because this route writes normalText.
            Json value;
            if (*normalText != "null" && rules->ReadsWrittenValue(path)) value = Json::parse(*normalText);
            writes.push_back({path, std::move(value)});
        } else if (json) {
            JsonTree::Parsed parsed = JsonTree::ParseNormalized(*json);
            if (!parsed.isJson) {
                // Answers before the file is looked at, so malformed text gets this error even
                // when the file cannot be used.
                Answer_<Written>(done, Written{false, "the value is not JSON"});
                return;
            }
            validKeys = parsed.validKeys;
            badKey = std::move(parsed.badKey);
            if (validKeys) writes.push_back({values.front().first, std::move(parsed.normal)});
        } else {
            for (auto& [path, value] : values) {
                validKeys = JsonTree::HasValidKeys(value, &badKey);
                // The writes gathered so far are dropped, because an invalid key skips the storing
                // step below.
                if (!validKeys) break;
                writes.push_back({path, JsonTree::Normalize(std::move(value))});
            }
        }
        if (!validKeys) {
            answer.error = "not a valid key: " + CloudPath::Printable(badKey);
        } else if (!open) {
            answer.error = error;
        } else {
            try {
                // The transaction covers the rules' reads as well as the writes. Commit is reached
                // only after every write has gone through; a refusal or an exception skips it.
                SqliteConnection::Transaction transaction(open->connection);
                auto cache = std::make_shared<std::map<CloudPath, Json>>();
                const Json auth = open->identities.AuthOf(uid);
                // Must come before the first write: the reader shows the rules the stored tree,
                // which at this point is still the old one.
                if (!rules->CanWrite(writes, auth, CachedReader(*open, cache), NowMilliseconds())) {
                    answer.error = "Permission denied";
                } else {
                    if (normalText) open->tree.WriteText(writes.front().path, *normalText);
                    else
                        for (const DatabaseRules::Write& write : writes) open->tree.Write(write.path, write.value);
                    transaction.Commit();
                    answer.succeeded = true;
                }
            } catch (const std::exception& e) {
                answer = Written{false, e.what()};
            }
        }
        Answer_<Written>(done, std::move(answer));
    });
}

// Removes the value at the path and reports true only to the call that removed it, so a second
// claim of the same path finds nothing and gets false. A refusal, an unusable file and an
// exception also give false, with no reason attached.
void EmbeddedCloudDatabase::Claim(const CloudPath& path, std::function<void(bool)> done) {
    file->Run([rules = rules, uid = uid, path, done](AccountsFile::Open* open, const std::string&) {
        bool claimed = false;
        if (open) {
            try {
                SqliteConnection::Transaction transaction(open->connection);
                auto cache = std::make_shared<std::map<CloudPath, Json>>();
                auto stored = CachedReader(*open, cache);
                // Writing null is the removal, so the rules are asked about a null write. They use
                // the same cached reader and need not read this path again.
                if (!stored(path).is_null() &&
                    rules->CanWrite({{path, Json()}}, open->identities.AuthOf(uid), stored, NowMilliseconds())) {
                    open->tree.Write(path, Json());
                    transaction.Commit();
                    claimed = true;
                }
            } catch (const std::exception&) {
                claimed = false;
            }
        }
        engine::MainThreadQueue::Post([done, claimed] {
            if (done) done(claimed);
        });
    });
}
