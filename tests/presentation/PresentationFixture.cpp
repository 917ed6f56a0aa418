/*
 * Resets localization and device info after the base fixture's own step, in both set-up and
 * tear-down, and loads asset files from disk into the in-memory assets.
 */
#include "PresentationFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/host/DeviceInfo.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sound/SoundEngine.h"

void PresentationFixture::SetUp() {
    GameStateFixture::SetUp();
    engine::LocalizationManager::Reset();
    engine::DeviceInfo::Set(nullptr);
}

void PresentationFixture::TearDown() {
    GameStateFixture::TearDown();
    engine::LocalizationManager::Reset();
    engine::DeviceInfo::Set(nullptr);
}

void PresentationFixture::AddShippedAsset(const std::string& fileBelowAssets) {
    std::ifstream in(std::string(ASSETS_DIR) + "/" + fileBelowAssets);
    // A missing file fails the test but returns from this function only, so the caller carries on
    // without the asset.
    ASSERT_TRUE(in) << fileBelowAssets;
    std::stringstream text;
    text << in.rdbuf();
    const std::string path = std::filesystem::path(fileBelowAssets).replace_extension().string();
    Assets().Add(path, text.str());
}
