/*
 * Gives each menu test a clean start by resetting the state that is shared across tests: analytics
 * handlers, remote config, the ad request handler, the menu-change event and the event system.
 * SetUp also registers the sound bank and creates a sound manager, and TearDown resets the same
 * shared state again. TakeSounds hands out the recorded sound events piece by piece.
 */
#include "MenuFixture.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/prefs/PreferenceStore.h"
#include "engine/sound/SoundEngine.h"
#include "engine/ui/EventSystem.h"
#include "presentation/SoundManagerWwise.h"
#include "services/AdsManager.h"
#include "services/AnalyticsBroadcaster.h"
#include "services/RemoteConfigContainer.h"

namespace {

void ClearAnalytics() {
    using AB = AnalyticsBroadcaster;
    AB::DelegateLogAdEvent.clear();
    AB::DelegateLogAdRevenue.clear();
    // Empties the channels but keeps the list itself.
    for (auto& channel : AB::DelegateLogCustomEventList) channel.clear();
    AB::DelegateLogEarnVirtualCurrency.clear();
    AB::DelegateLogSpendVirtualCurrency.clear();
    AB::DelegateLogCustomError.clear();
    AB::DelegateSetUserProperties.clear();
}

}  // namespace

void MenuFixture::SetUp() {
    GameStateFixture::SetUp();
    // A fatal failure in the base SetUp returns only from there, so it is checked here.
    if (HasFatalFailure()) return;
    std::ifstream bank(std::string(ASSETS_DIR) + "/Sound/Food_Game.json");
    ASSERT_TRUE(bank);
    std::stringstream text;
    text << bank.rdbuf();
    Assets().Add("Sound/Food_Game", text.str());
    engine::GameObject::Create("SoundManager")->AddComponent<SoundManagerWwise>();

    engine::EventSystem::Get().Reset();
    ClearAnalytics();
    RemoteConfigContainer::Clear();
    AdsManager::interstitialRequestHandler = nullptr;
    MenuSystem::OnMenuChange.Clear();
}

void MenuFixture::TearDown() {
    // The base goes first, so whatever its teardown adds is wiped too.
    GameStateFixture::TearDown();
    MenuSystem::OnMenuChange.Clear();
    AdsManager::interstitialRequestHandler = nullptr;
    RemoteConfigContainer::Clear();
    ClearAnalytics();
    engine::EventSystem::Get().Reset();
}

std::vector<std::string> MenuFixture::TakeSounds() {
    std::vector<std::string> posted = recorder->PostedEvents();
    // The minimum keeps the start inside the list if it has shrunk since the last call.
    std::vector<std::string> fresh(posted.begin() + std::ptrdiff_t(std::min(soundsTaken, posted.size())), posted.end());
    soundsTaken = posted.size();
    return fresh;
}
