#include "accounts/DesktopProfiles.h"

#include <nlohmann/json.hpp>

#include "accounts/ProfileCredential.h"
#include "engine/core/MainThreadQueue.h"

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
                found.reset();
            }
        }
        engine::MainThreadQueue::Post([chosen, found, done] {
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
                profiles.clear();
            }
        }
        engine::MainThreadQueue::Post([done, success, profiles] {
            if (done) done(success, profiles);
        });
    });
}

void DesktopProfileChoice::Others(std::function<void(bool, std::vector<ProfileStore::Profile>)> done) const {
    const std::string own = *chosen ? (*chosen)->id : "";
    List([own, done](bool success, std::vector<ProfileStore::Profile> profiles) {
        std::vector<ProfileStore::Profile> others;
        for (ProfileStore::Profile& profile : profiles)
            if (profile.id != own) others.push_back(std::move(profile));
        if (done) done(success, std::move(others));
    });
}

void DesktopProfileChoice::Ensure(Answer done) const {
    if (chosen->has_value() || !OnProfileWanted.Invoke(*this, done)) {
        engine::MainThreadQueue::Post([chosen = chosen, done] {
            if (done) done(chosen->has_value());
        });
    }
}

// ---------------------------------------------------------------- game services

GameServicesProfile DesktopGameServices::LocalUser() const {
    const auto& chosen = profiles.Chosen();
    return chosen && *authenticated ? GameServicesProfile{chosen->id, chosen->name} : GameServicesProfile{};
}

void DesktopGameServices::Authenticate(std::function<void(bool)> done) {
    profiles.Ensure([authenticated = authenticated, profiles = profiles, done](bool chosen) {
        *authenticated = chosen && profiles.Chosen().has_value();
        if (done) done(*authenticated);
    });
}

void DesktopGameServices::RequestServerSideAccess(bool, std::function<void(std::string)> done) {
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

void DesktopSocialNetwork::Init(std::function<void()> onInitComplete) {
    engine::MainThreadQueue::Post([state = state, onInitComplete] {
        state->initialized = true;
        if (onInitComplete) onInitComplete();
    });
}

void DesktopSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                    std::function<void(const SocialLoginResult&)> done) {
    profiles.Ensure([state = state, profiles = profiles, permissions, done](bool answered) {
        const auto& chosen = profiles.Chosen();
        SocialLoginResult result;
        if (!answered || !chosen) {
            result.cancelled = true;  // no profile picked: the player closed the login
        } else {
            result.rawResult = nlohmann::json{{"user_id", chosen->id}, {"granted_permissions", permissions}}.dump();
        }
        state->loggedIn = !result.cancelled && result.error.empty();
        if (done) done(result);
    });
}
