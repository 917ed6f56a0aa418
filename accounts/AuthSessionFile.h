#pragma once
// The signed-in cloud user kept between runs in the player's data folder ("auth-session.json"),
// as the cloud SDK keeps it on a phone: the user and, for the networked cloud, the refresh
// token. The file is readable by the player alone, written whole (a new file renamed over the
// old), and removed at sign-out. A file that cannot be read means nobody is signed in.
#include <memory>
#include <optional>
#include <string>

#include "data/FirebaseUser.h"

class AuthSessionFile {
public:
    struct Session {
        FirebaseUser user;
        std::string refreshToken;  // the networked cloud only
    };

    explicit AuthSessionFile(std::string path) : path(std::move(path)) {}

    std::optional<Session> Load() const;
    // False (logged) when the file could not be written.
    bool Save(const Session& session) const;
    void Remove() const;
    const std::string& Path() const { return path; }

private:
    std::string path;
};
