/*
 * Exposes a set of social-network operations as named button actions and writes their outcomes to
 * the log. The actions are registered during static initialisation, and Configure later fills in
 * the object and image references and the link texts from the scene's fields. Each operation looks
 * the wrapper up anew through Manager and hands it a callback for the answer. The picture takes
 * two requests in a row: the user's id first, then the image for that id, which ends up in
 * profileImage.
 */
#include "devtools/screens/FacebookTest.h"

#include <vector>

#include "accounts/IFacebookManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Image.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(FacebookTest);

namespace {

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

// The initialiser runs the lambda for its side effect, so the names are registered when this
// file's statics are set up. Each entry wraps a member pointer and drops the action's string
// argument, which none of these methods take.
const bool kActions = [] {
    using engine::ActionRegistry;
    auto button = [](const char* name, void (FacebookTest::*method)()) {
        ActionRegistry::Register<FacebookTest>("FacebookTest", name,
                                               [method](FacebookTest& t, const std::string&) { (t.*method)(); });
    };
    button("Login", &FacebookTest::Login);
    button("WhoAmI", &FacebookTest::WhoAmI);
    button("ListScores", &FacebookTest::ListScores);
    button("ShowProfilePicture", &FacebookTest::ShowProfilePicture);
    button("ShareLink", &FacebookTest::ShareLink);
    button("Invite", &FacebookTest::Invite);
    button("LogOut", &FacebookTest::LogOut);
    return true;
}();

}  // namespace

void FacebookTest::Configure(const engine::FieldReader& fields) {
    (void)kActions;
    // An absent field leaves the reference as it was instead of overwriting it.
    if (fields.Has("profileImage")) profileImage = fields.ReadComponent<engine::Image>("profileImage");
    if (fields.Has("facebookManager")) facebookManager = fields.ReadObject("facebookManager");
    fields.Read("shareLink", shareLink);
    fields.Read("shareLinkName", shareLinkName);
}

// Gives null both when the object reference is empty and when the object lacks the component. The
// warning is written here, so callers just return.
IFacebookManager* FacebookTest::Manager() const {
    engine::GameObject* holder = facebookManager.Get();
    IFacebookManager* manager = holder ? holder->GetComponent<IFacebookManager>() : nullptr;
    if (!manager) engine::Log::Warning("FacebookTest: no social-network wrapper on the screen");
    return manager;
}

void FacebookTest::Login() {
    IFacebookManager* manager = Manager();
    if (!manager) return;
    engine::Ref<FacebookTest> self(this);
    // The callback holds a Ref instead of a bare this and tests it, since the answer may come
    // after the component has gone.
    manager->Login({"public_profile", "user_friends", "email"}, {"publish_actions"}, [self](bool loggedIn) {
        if (!loggedIn) {
            engine::Log::Info("User failed to logged-in.");
            return;
        }
        // Starts the two picture requests; the log line below does not wait for them.
        if (self) self->ShowProfilePicture();
        engine::Log::Info("User has logged-in.");
    });
}

void FacebookTest::WhoAmI() {
    if (IFacebookManager* manager = Manager())
        manager->RetrieveUserEntity([](const FBUserEntity& user) {
            engine::Log::Info(engine::Format("User: {0} - ID: {1}", user.name, user.id));
        });
}

void FacebookTest::ListScores() {
    if (IFacebookManager* manager = Manager())
        manager->RetrieveScores([](const std::vector<FBScoreEntity>& scores) {
            engine::Log::Info("---- SCORES ----");
            for (const FBScoreEntity& entry : scores)
                engine::Log::Info(engine::Format("Name: {0} - Score: {1}", entry.user.name, entry.score));
        });
}

void FacebookTest::ShowProfilePicture() {
    IFacebookManager* manager = Manager();
    if (!manager) return;
    engine::Ref<FacebookTest> self(this);
    manager->RetrieveUserEntity([self](const FBUserEntity& user) {
        // Looks the wrapper up again, as it may have gone while the user request was running.
        IFacebookManager* wrapper = self ? self->Manager() : nullptr;
        if (!wrapper) return;
        wrapper->RetrieveProfilePicture(user.id, IFacebookManager::TYPE_SQUARE, PictureSize, PictureSize,
                                        [self](const engine::Sprite& picture) {
                                            engine::Image* image = self ? self->profileImage.Get() : nullptr;
                                            if (image) image->sprite = picture;
                                        });
    });
}

void FacebookTest::ShareLink() {
    if (IFacebookManager* manager = Manager())
        manager->ShareLink(shareLink, shareLinkName, [](bool shared) {
            // The std::string is needed because two char pointers cannot be added.
            engine::Log::Info(std::string("Share Link Success: ") + TrueOrFalse(shared));
        });
}

void FacebookTest::Invite() {
    if (IFacebookManager* manager = Manager())
        manager->Invite("Oyna bunu...", "Arkadaslarini davet et, odulu kazan!", [](bool invited) {
            engine::Log::Info(std::string("Invite Success: ") + TrueOrFalse(invited));
        });
}

void FacebookTest::LogOut() {
    // Passes no callback, so a logout leaves no result in the log.
    if (IFacebookManager* manager = Manager()) manager->LogOut();
}
