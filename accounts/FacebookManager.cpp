/*
 * Forwards login, graph, share and invitation requests to the current ISocialNetworkPlatform and
 * reduces each answer to a bool, a parsed entity or a sprite. The lambdas hold a copy of the
 * caller's callback and never this, so an answer does not depend on the component still being
 * there. The two JSON graph requests share ReadReply; the picture, share and invitation answers
 * are judged in their own lambdas. An empty callback is accepted throughout.
 */
#include "accounts/FacebookManager.h"

#include <exception>

#include "accounts/FBDataEntity.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "services/HttpClient.h"

REGISTER_COMPONENT(FacebookManager);

using engine::Log;

namespace {

// The reply read as T; the default (logged) when it carries an error or is not T's JSON.
template <class T>
T ReadReply(const SocialGraphResult& result, const char* request) {
    // Json::parse throws on malformed text, and that lands in the same catch as a failure inside
    // Read, so neither escapes into the platform's callback. For FBUserEntity a broken reply gives
    // a user with empty name and id.
    if (result.error.empty()) {
        try {
            return JsonCodec::Read<T>(JsonCodec::Json::parse(result.rawResult));
        } catch (const std::exception& e) {
            Log::Error(std::string("FacebookManager: the reply to ") + request + " cannot be read: " + e.what());
            return T{};
        }
    }
    Log::Error(std::string("FacebookManager: ") + request + " failed: " + result.error);
    return T{};
}

}  // namespace

void FacebookManager::Awake() {
    ISocialNetworkPlatform& platform = ISocialNetworkPlatform::Current();
    // On a platform that is already initialised the hide handler is not passed on either; pausing
    // is then up to whoever initialised it.
    if (!platform.IsInitialized()) platform.Init([] {}, &FacebookManager::OnHideUnity);
}

void FacebookManager::OnHideUnity(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

// ---------------------------------------------------------------- login

void FacebookManager::Login(const std::vector<std::string>& readPermissionList,
                            const std::vector<std::string>& publishPermissionList, Done callback) {
    // The publish request is sent from inside the answer to the read request, so a failed read
    // ends the login before publishing is asked for. The publish list is captured by value because
    // the caller's reference may be gone by then.
    ISocialNetworkPlatform::Current().LogInWithReadPermissions(
        readPermissionList, [publishPermissionList, callback](const SocialLoginResult& read) {
            if (!read.error.empty()) {
                if (callback) callback(false);
                return;
            }
            ISocialNetworkPlatform::Current().LogInWithPublishPermissions(
                publishPermissionList, [callback](const SocialLoginResult& publish) {
                    if (!publish.error.empty()) {
                        if (callback) callback(false);
                        return;
                    }
                    ISocialNetworkPlatform& platform = ISocialNetworkPlatform::Current();
                    platform.ActivateApp();
                    // Two answers without an error are not enough for true; the platform's own
                    // login state decides.
                    if (callback) callback(platform.IsLoggedIn());
                });
        });
}

void FacebookManager::LogOut() { ISocialNetworkPlatform::Current().LogOut(); }

// ---------------------------------------------------------------- graph requests

void FacebookManager::RetrieveScores(std::function<void(std::vector<FBScoreEntity>)> callback) {
    const std::string query = engine::Format("/{0}/scores", ISocialNetworkPlatform::Current().AppId());
    ISocialNetworkPlatform::Current().GraphGet(query, [callback](const SocialGraphResult& result) {
        if (callback) callback(ReadReply<FBDataEntity<FBScoreEntity>>(result, "the scores").data);
    });
}

void FacebookManager::RetrieveUserEntity(std::function<void(FBUserEntity)> callback) {
    ISocialNetworkPlatform::Current().GraphGet("/me", [callback](const SocialGraphResult& result) {
        if (callback) callback(ReadReply<FBUserEntity>(result, "the player"));
    });
}

std::string FacebookManager::PictureQuery(const std::string& userID, const std::string& type, int height, int width) {
    // Height comes before width, in the arguments as in the query: user 42, type large, 100, 50
    // gives 42/picture?type=large&height=100&width=50.
    return engine::Format("{0}/picture?type={1}&height={2}&width={3}", HttpClient::Escape(userID),
                          HttpClient::Escape(type), height, width);
}

void FacebookManager::RetrieveProfilePicture(const std::string& userID, const std::string& type, int height, int width,
                                             std::function<void(engine::Sprite)> callback) {
    ISocialNetworkPlatform::Current().GraphGet(PictureQuery(userID, type, height, width),
                                               [callback](const SocialGraphResult& result) {
                                                   if (!result.error.empty())
                                                       Log::Error("FacebookManager: the profile picture failed: " + result.error);
                                                   // The picture arrives as a ready texture, not as
                                                   // JSON, which is why ReadReply is not used here.
                                                   if (callback) callback(result.error.empty() ? result.texture : engine::Sprite{});
                                               });
}

// ---------------------------------------------------------------- sharing

void FacebookManager::ShareLink(const std::string& link, const std::string& linkName, Done callback) {
    ISocialNetworkPlatform::Current().FeedShare(link, linkName, [callback](const SocialGraphResult& result) {
        // A cancelled share has its own flag, so an empty error alone does not mean success.
        if (callback) callback(result.error.empty() && !result.cancelled);
    });
}

void FacebookManager::Invite(const std::string& message, const std::string& title, Done callback) {
    ISocialNetworkPlatform::Current().AppRequest(message, title, [callback](const SocialGraphResult& result) {
        Log::Info(result.rawResult);
        bool requested = false;
        if (result.error.empty() && !result.cancelled) {
            // Parsing with exceptions off yields a discarded value for bad text, which is not an
            // object and so ends as false. The string test must come before get_ref, which throws
            // on another type. A reply {"request":"77"} counts as sent; {"request":77} and {} do
            // not.
            const JsonCodec::Json reply = JsonCodec::Json::parse(result.rawResult, nullptr, false);
            const auto id = reply.is_object() ? reply.find("request") : reply.end();
            requested = id != reply.end() && id->is_string() && !id->get_ref<const std::string&>().empty();
        }
        if (callback) callback(requested);
    });
}
