/*
 * Keeps the signed-in user as one small JSON object on disk. Save writes it to a neighbouring file
 * and renames that into place, Load turns it back into a Session, and Remove deletes it. Load
 * insists only on a text uid; the other fields fall back to empty or false when absent.
 */
#include "accounts/AuthSessionFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/util/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// write may take fewer bytes than asked, so the loop goes on from what was taken: 100 bytes
// accepted as 60 and then 40 need two calls.
bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<AuthSessionFile::Session> AuthSessionFile::Load() const {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken text comes back as a discarded value, handled below like
    // a missing uid.
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("uid") || !json["uid"].is_string()) {
        engine::Log::Warning("AuthSessionFile: the saved sign-in is unreadable; nobody is signed in");
        return std::nullopt;
    }
    Session session;
    session.user.UserId = json["uid"].get<std::string>();
    session.user.DisplayName = json.value("displayName", "");
    session.user.IsAnonymous = json.value("anonymous", false);
    if (json.contains("providers") && json["providers"].is_array())
        for (const Json& provider : json["providers"])
            if (provider.is_object())
                session.user.ProviderData.push_back(
                    {provider.value("providerId", ""), provider.value("userId", ""), provider.value("displayName", "")});
    session.refreshToken = json.value("refreshToken", "");
    return session;
}

bool AuthSessionFile::Save(const Session& session) const {
    Json providers = Json::array();
    for (const UserInfo& info : session.user.ProviderData)
        providers.push_back({{"providerId", info.ProviderId}, {"userId", info.UserId}, {"displayName", info.DisplayName}});
    Json json = {{"uid", session.user.UserId},
                 {"displayName", session.user.DisplayName},
                 {"anonymous", session.user.IsAnonymous},
                 {"providers", providers}};
    // Left out when empty; Load reads its absence back as the same empty text.
    if (!session.refreshToken.empty()) json["refreshToken"] = session.refreshToken;

    std::error_code ec;
    // The result is not checked here: a folder that is still missing makes the open below fail.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string part = path + ".part";
    const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool written = fd >= 0 && WriteAll(fd, json.dump());
    if (fd >= 0) close(fd);
    // Until the rename succeeds the previous session file stands; a failure drops the partial one.
    if (!written || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        engine::Log::Error("AuthSessionFile: the sign-in could not be kept in " + path);
        return false;
    }
    return true;
}

void AuthSessionFile::Remove() const {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}
