#pragma once
// One friend of the signed-in player: who the friend is at the provider that found them, and the
// friend's cloud summary.
#include <string>

#include "engine/util/Format.h"

class FriendListData {
public:
    class AuthProviderInfo {
    public:
        std::string authprovidername;  // "facebook" or "playservices"
        std::string name;
        std::string id;

        AuthProviderInfo() = default;
        AuthProviderInfo(std::string name, std::string id, std::string authprovidername)
            : authprovidername(std::move(authprovidername)), name(std::move(name)), id(std::move(id)) {}
    };

    class FirebaseInfo {
    public:
        int level = 0;
        int exp = 0;
        int coin = 0;
        int diamond = 0;

        std::string ToString() const {
            return engine::Format("level : {0} , exp : {1} , coin : {2} , diamond: {3}", level, exp, coin, diamond);
        }
    };

    AuthProviderInfo authProviderInfo;
    FirebaseInfo firebaseInfo;
};
