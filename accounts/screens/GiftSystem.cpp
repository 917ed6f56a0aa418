/*
 * Stores a gift of type "trade" for the receiving friend through the current storage service and
 * then logs an analytics event; without a service it logs an error and does neither.
 */
#include "accounts/screens/GiftSystem.h"

#include "data/IStorageService.h"
#include "data/SaveManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Log.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(GiftSystem);

void GiftSystem::SendTradeGift(const std::string&, const std::string& fromtouid) {
    if (!SaveManager::HasStorageService()) {
        engine::Log::Error("GiftSystem: No cloud record store to send the gift through");
        return;
    }
    remoteStorage = SaveManager::GetStorageService();
    remoteStorage->SetGift(fromtouid, "trade");
    AnalyticsBroadcaster::LogCustomEvent("Send_Gift", "Gift_trade", 1.0f);
}
