#pragma once
// The desktop stand-ins of the OS game services and of the social network: local profiles of
// this machine's accounts file, each with a stable id and a display name. The player picks a
// profile (Choose). A sign-in asked of a provider before a profile is chosen raises
// DesktopProfileChoice::OnProfileWanted, which the game's sign-in dialog answers; with nobody to
// answer, the game services refuse to authenticate and the social network's login is cancelled.
// A profile's friends are the other profiles of its kind in the same file. The credential a
// profile hands out is its ProfileCredential token.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "accounts/AccountsFile.h"
#include "accounts/IGameServicesPlatform.h"
#include "accounts/ISocialNetworkPlatform.h"
#include "accounts/ProfileStore.h"
#include "engine/events/Event.h"

// The chosen profile of one kind, kept in memory; choosing runs on the file's thread. Copies
// share the choice.
class DesktopProfileChoice {
public:
    // Asks the player for a profile of the choice's kind; the handler answers true when it took
    // the request, and then calls answer once on the main thread: true after a Choose of the
    // choice succeeded, false when the player cancelled.
    using Answer = std::function<void(bool chosen)>;
    inline static engine::Event<bool(const DesktopProfileChoice&, Answer)> OnProfileWanted;

    DesktopProfileChoice(std::shared_ptr<AccountsFile> file, ProfileStore::Kind kind) : file(std::move(file)), kind(kind) {}

    // The profile of that name, made when there is none; done(false) when the name is not valid
    // or the file cannot be used.
    void Choose(const std::string& name, std::function<void(bool chosen)> done);
    void Forget() { chosen->reset(); }
    ProfileStore::Kind Kind() const { return kind; }
    const std::optional<ProfileStore::Profile>& Chosen() const { return *chosen; }
    std::string Credential() const;
    // Every profile of this kind, in the order they were made.
    void List(std::function<void(bool success, std::vector<ProfileStore::Profile>)> done) const;
    // The other profiles of this kind.
    void Others(std::function<void(bool success, std::vector<ProfileStore::Profile>)> done) const;
    // A chosen profile at once, else the player's answer to OnProfileWanted (false with nobody
    // to ask); answered on the main thread.
    void Ensure(Answer done) const;

private:
    std::shared_ptr<AccountsFile> file;
    ProfileStore::Kind kind;
    // Shared with the answers in flight, which may outlive the choice.
    std::shared_ptr<std::optional<ProfileStore::Profile>> chosen = std::make_shared<std::optional<ProfileStore::Profile>>();
};

class DesktopGameServices : public IGameServicesPlatform {
public:
    explicit DesktopGameServices(std::shared_ptr<AccountsFile> file) : profiles(std::move(file), ProfileStore::Kind::GameServices) {}

    DesktopProfileChoice& Profiles() { return profiles; }

    void Activate() override {}
    bool HasLocalUser() const override { return true; }
    bool IsAuthenticated() const override { return *authenticated; }
    GameServicesProfile LocalUser() const override;
    void Authenticate(std::function<void(bool)> done) override;
    void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> done) override;
    void LoadFriends(std::function<void(bool, std::vector<GameServicesProfile>)> done) override;

private:
    DesktopProfileChoice profiles;
    std::shared_ptr<bool> authenticated = std::make_shared<bool>(false);
};

class DesktopSocialNetwork : public ISocialNetworkPlatform {
public:
    explicit DesktopSocialNetwork(std::shared_ptr<AccountsFile> file) : profiles(std::move(file), ProfileStore::Kind::SocialNetwork) {}

    DesktopProfileChoice& Profiles() { return profiles; }

    bool IsInitialized() const override { return state->initialized; }
    // The desktop network never hides the game.
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override;
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return state->loggedIn; }
    std::string AccessTokenUserId() const override { return state->loggedIn ? profiles.Chosen()->id : ""; }
    std::string AccessToken() const override { return state->loggedIn ? profiles.Credential() : ""; }
    // The desktop app has no client token.
    std::string ClientToken() const override { return ""; }
    std::string AppId() const override { return kAppId; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult&)> done) override;
    // Grants them to the logged-in profile; with nobody logged in the login is cancelled.
    void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                     std::function<void(const SocialLoginResult&)> done) override;
    void LogOut() override { state->loggedIn = false; }
    // "/me" is the profile; the app's scores are an empty list (no profile keeps scores); a
    // profile's picture is a face of the sprite catalogue at the asked size. Refused with nobody
    // logged in, and for anything else.
    void GraphGet(const std::string& query, std::function<void(const SocialGraphResult&)> done) override;
    // Answered as posted or sent by the logged-in profile; refused with nobody logged in.
    void FeedShare(const std::string& link, const std::string& linkName,
                   std::function<void(const SocialGraphResult&)> done) override;
    void AppRequest(const std::string& message, const std::string& title,
                    std::function<void(const SocialGraphResult&)> done) override;

    static constexpr const char* kAppId = "brisola-kitchen-desktop";
    static constexpr const char* kPicture = "CustomerPerson";

private:
    DesktopProfileChoice profiles;
    struct State {
        bool initialized = false;
        bool loggedIn = false;
        int posts = 0;  // numbers the shares and requests
    };
    std::shared_ptr<State> state = std::make_shared<State>();  // shared with the answers in flight
};
