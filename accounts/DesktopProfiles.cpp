/*
 * Serves game-services and social-network calls from profiles kept in a local accounts file. Both
 * platforms hold a DesktopProfileChoice, which reads and creates profiles on the file's thread and
 * posts its answers to the main thread. The choice, the authenticated flag and the social state
 * sit behind shared pointers that the callbacks copy, so a late answer still has valid state to
 * write to. A sign-in goes through Ensure, which uses the current choice or asks for one, and only
 * then sets the platform's flag. The social calls that need a login check both the flag and the
 * choice, since Forget clears the choice alone.
 */
#include "accounts/DesktopProfiles.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "accounts/ProfileCredential.h"
#include "engine/core/MainThreadQueue.h"
#include "services/HttpClient.h"

// Looks the name up among the profiles of this kind and creates it only when none matches, so
// choosing the same name again returns to the same profile. Even an invalid name is answered
// through the main thread's queue, so done does not run inside this call.
void DesktopProfileChoice::Choose(const std::string& name, std::function<void(bool)> done) {
    if (!ProfileCredential::IsValidName(name)) {
        engine::MainThreadQueue::Post([done] {
            if (done) done(false);
        });
        return;
    }
    file->Run([chosen = chosen, kind = kind, name, done](AccountsFile::Open* open, const std::string&) {
        std::optional<ProfileStore::Profile> found;
        if (open) {
            try {
                for (const ProfileStore::Profile& profile : open->profiles.List(kind))
                    if (profile.name == name) found = profile;
                if (!found) found = open->profiles.Create(kind, name);
            } catch (const std::exception&) {
                // A failure in List or Create counts as no profile, and the previous choice then
                // stays as it was.
                found.reset();
            }
        }
        engine::MainThreadQueue::Post([chosen, found, done] {
            // The choice is written here on the main thread, not on the file's thread, so readers
            // on the main thread need no lock. It is set before done, which can therefore already
            // use Chosen.
            if (found) *chosen = found;
            if (done) done(found.has_value());
        });
    });
}

std::string DesktopProfileChoice::Credential() const {
    return *chosen ? ProfileCredential::Encode({(*chosen)->id, (*chosen)->name}) : "";
}

void DesktopProfileChoice::List(std::function<void(bool, std::vector<ProfileStore::Profile>)> done) const {
    file->Run([kind = kind, done](AccountsFile::Open* open, const std::string&) {
        bool success = open != nullptr;
        std::vector<ProfileStore::Profile> profiles;
        if (open) {
            try {
                profiles = open->profiles.List(kind);
            } catch (const std::exception&) {
                success = false;
                // A failed read hands out no partial list; the callers below rely on success being
                // false together with an empty list.
                profiles.clear();
            }
        }
        engine::MainThreadQueue::Post([done, success, profiles] {
            if (done) done(success, profiles);
        });
    });
}

void DesktopProfileChoice::Others(std::function<void(bool, std::vector<ProfileStore::Profile>)> done) const {
    // The id is copied at the time of the call, so a choice changed while the list is being read
    // does not alter who is left out.
    const std::string own = *chosen ? (*chosen)->id : "";
    List([own, done](bool success, std::vector<ProfileStore::Profile> profiles) {
        std::vector<ProfileStore::Profile> others;
        for (ProfileStore::Profile& profile : profiles)
            if (profile.id != own) others.push_back(std::move(profile));
        if (done) done(success, std::move(others));
    });
}

void DesktopProfileChoice::Ensure(Answer done) const {
    // The order matters: a profile already chosen skips the question. When a handler takes the
    // request, calling done is its job; otherwise the answer is posted here and looks at the
    // choice only when it runs, so a Forget in between gives false.
    if (chosen->has_value() || !OnProfileWanted.Invoke(*this, done)) {
        engine::MainThreadQueue::Post([chosen = chosen, done] {
            if (done) done(chosen->has_value());
        });
    }
}

// ---------------------------------------------------------------- game services

GameServicesProfile DesktopGameServices::LocalUser() const {
    // Both conditions are needed: Forget empties the choice but leaves the authenticated flag set.
    const auto& chosen = profiles.Chosen();
    return chosen && *authenticated ? GameServicesProfile{chosen->id, chosen->name} : GameServicesProfile{};
}

void DesktopGameServices::Authenticate(std::function<void(bool)> done) {
    // The lambda holds a copy of the profile choice, which shares the chosen profile, so the
    // answer works even if this object is gone. The choice is checked again because the handler's
    // true alone does not prove that a profile is set.
    profiles.Ensure([authenticated = authenticated, profiles = profiles, done](bool chosen) {
        *authenticated = chosen && profiles.Chosen().has_value();
        if (done) done(*authenticated);
    });
}

void DesktopGameServices::RequestServerSideAccess(bool, std::function<void(std::string)> done) {
    // The credential is taken at the time of the call, so later changes to the choice do not
    // affect the code that is delivered. The refresh flag is ignored, as the token is encoded anew
    // on each call.
    const std::string code = *authenticated ? profiles.Credential() : "";
    engine::MainThreadQueue::Post([code, done] {
        if (done) done(code);
    });
}

void DesktopGameServices::LoadFriends(std::function<void(bool, std::vector<GameServicesProfile>)> done) {
    profiles.Others([done](bool success, std::vector<ProfileStore::Profile> others) {
        std::vector<GameServicesProfile> friends;
        for (const ProfileStore::Profile& profile : others) friends.push_back({profile.id, profile.name});
        if (done) done(success, std::move(friends));
    });
}

// ---------------------------------------------------------------- social network

void DesktopSocialNetwork::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    engine::MainThreadQueue::Post([state = state, onInitComplete] {
        // Set before the callback, so that IsInitialized is already true inside it.
        state->initialized = true;
        if (onInitComplete) onInitComplete();
    });
}

void DesktopSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                    std::function<void(const SocialLoginResult&)> done) {
    // Asks for a profile if none is chosen yet. Every requested permission is reported as granted.
    profiles.Ensure([state = state, profiles = profiles, permissions, done](bool answered) {
        const auto& chosen = profiles.Chosen();
        SocialLoginResult result;
        if (!answered || !chosen) {
            result.cancelled = true;  // no profile picked: the player closed the login
        } else {
            result.rawResult = nlohmann::json{{"user_id", chosen->id}, {"granted_permissions", permissions}}.dump();
        }
        // Set before done, so the callback sees the new login state. A cancelled login also clears
        // an earlier one.
        state->loggedIn = !result.cancelled && result.error.empty();
        if (done) done(result);
    });
}

void DesktopSocialNetwork::LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                                       std::function<void(const SocialLoginResult&)> done) {
    // Unlike the read login, this one asks for no profile and leaves loggedIn alone; it builds its
    // result at once from the current login.
    const auto& chosen = profiles.Chosen();
    SocialLoginResult result;
    if (!state->loggedIn || !chosen) result.cancelled = true;
    else result.rawResult = nlohmann::json{{"user_id", chosen->id}, {"granted_permissions", permissions}}.dump();
    engine::MainThreadQueue::Post([result, done] {
        if (done) done(result);
    });
}

namespace {

using GraphDone = std::function<void(const SocialGraphResult&)>;

// Posts even the answers that are known at once, so a caller's callback does not run before its
// request has returned.
void Answer(const GraphDone& done, const SocialGraphResult& result) {
    engine::MainThreadQueue::Post([result, done] {
        if (done) done(result);
    });
}

SocialGraphResult Refused(const std::string& why) {
    SocialGraphResult result;
    result.error = why;
    return result;
}

// The whole number of "name=" in a query's parameters; false when there is none.
bool Parameter(const std::string& parameters, const std::string& name, int& value) {
    // Walks the pairs between ampersands. For "height=100&width=50" and the name "width", the
    // first pair ends at 10 and does not match, so the search goes on at 11 and finds "50".
    for (size_t at = 0; at <= parameters.size();) {
        const size_t end = std::min(parameters.find('&', at), parameters.size());
        const std::string pair = parameters.substr(at, end - at);
        if (pair.rfind(name + "=", 0) == 0) {
            const std::string digits = pair.substr(name.size() + 1);
            // Five digits at most keep the number within 99999, so stoi cannot overflow, and a
            // sign or a space is refused. The first pair with the name decides, even if a later
            // one would be valid; value is untouched on failure.
            if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
                return false;
            value = std::stoi(digits);
            return true;
        }
        at = end + 1;
    }
    return false;
}

}  // namespace

void DesktopSocialNetwork::GraphGet(const std::string& query, std::function<void(const SocialGraphResult&)> done) {
    const auto& chosen = profiles.Chosen();
    if (!state->loggedIn || !chosen) return Answer(done, Refused("nobody is logged in"));
    SocialGraphResult result;
    if (query == "/me") {
        result.rawResult = nlohmann::json{{"name", chosen->name}, {"id", chosen->id}}.dump();
        return Answer(done, result);
    }
    if (query == "/me/friends") {
        // The other social profiles of the file: the players this profile knows.
        profiles.Others([done](bool success, std::vector<ProfileStore::Profile> others) {
            // Others already calls back on the main thread, so done is called directly here,
            // without Answer.
            if (!success) {
                if (done) done(Refused("the profiles cannot be read"));
                return;
            }
            nlohmann::json data = nlohmann::json::array();
            for (const ProfileStore::Profile& profile : others) data.push_back({{"name", profile.name}, {"id", profile.id}});
            SocialGraphResult reply;
            reply.rawResult = nlohmann::json{{"data", data}}.dump();
            if (done) done(reply);
        });
        return;
    }
    if (query == std::string("/") + kAppId + "/scores") {
        result.rawResult = R"({"data":[]})";
        return Answer(done, result);
    }
    // "/picture?" has nine characters, so the parameters start at picture + 9 and the user is the
    // text before it. For "abc/picture?width=64&height=32" the user is "abc", the width 64 and the
    // height 32. Both sizes are required, in either order.
    const size_t picture = query.find("/picture?");
    int height = 0, width = 0;
    if (picture == std::string::npos || !Parameter(query.substr(picture + 9), "height", height) ||
        !Parameter(query.substr(picture + 9), "width", width))
        return Answer(done, Refused("unknown request " + query));
    const std::string user = query.substr(0, picture);
    profiles.List([user, height, width, done](bool success, std::vector<ProfileStore::Profile> list) {
        // Starts as a refusal and is replaced only when a profile matches; a failed read gives an
        // empty list, so its refusal stands. The ids are escaped before comparing because the user
        // comes from the query in that form.
        SocialGraphResult reply = Refused(success ? "no such user" : "the profiles cannot be read");
        for (const ProfileStore::Profile& profile : list)
            if (HttpClient::Escape(profile.id) == user) reply = SocialGraphResult{"", false, "", engine::Sprite(kPicture, width, height)};
        if (done) done(reply);
    });
}

void DesktopSocialNetwork::FeedShare(const std::string&, const std::string&, std::function<void(const SocialGraphResult&)> done) {
    const auto& chosen = profiles.Chosen();
    if (!state->loggedIn || !chosen) return Answer(done, Refused("nobody is logged in"));
    SocialGraphResult result;
    // Shares and requests draw on one counter, raised before use: the first share of profile "p"
    // is "p_1", and a request after it is "p-2". The link and its name are not used.
    result.rawResult = nlohmann::json{{"postId", chosen->id + "_" + std::to_string(++state->posts)}}.dump();
    Answer(done, result);
}

void DesktopSocialNetwork::AppRequest(const std::string&, const std::string&, std::function<void(const SocialGraphResult&)> done) {
    const auto& chosen = profiles.Chosen();
    if (!state->loggedIn || !chosen) return Answer(done, Refused("nobody is logged in"));
    SocialGraphResult result;
    // The list of recipients is always empty, as the request reaches nobody; message and title are
    // ignored.
    result.rawResult =
        nlohmann::json{{"request", chosen->id + "-" + std::to_string(++state->posts)}, {"to", nlohmann::json::array()}}.dump();
    Answer(done, result);
}
