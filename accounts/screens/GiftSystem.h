#pragma once
// Sends a "trade" gift to a friend through the signed-in player's cloud record store.
#include <memory>
#include <string>

#include "engine/core/Component.h"

class IStorageService;

class GiftSystem : public engine::Component {
public:
    std::shared_ptr<IStorageService> remoteStorage;

    // fromuid is not used: the store knows its own user.
    void SendTradeGift(const std::string& fromuid, const std::string& fromtouid);
};
