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
    RuntimeFixture::SetUp();
    logs = std::make_unique<engine::LogCapture>();
    std::string pattern = ::testing::TempDir() + "presentation_tests_XXXXXX";
    if (mkdtemp(pattern.data())) folder = pattern;
    ASSERT_FALSE(folder.empty());
    engine::PreferenceStore::OpenShared(folder + "/preferences.sqlite");
    recorder = std::make_shared<engine::RecordingSoundBackend>();
    engine::SoundEngine::Get().Reset();
    engine::SoundEngine::Get().SetBackend(recorder);
    engine::LocalizationManager::Reset();
    engine::DeviceInfo::Set(nullptr);
}

void PresentationFixture::TearDown() {
    RuntimeFixture::TearDown();
    engine::SoundEngine::Get().SetBackend(nullptr);
    engine::SoundEngine::Get().Reset();
    engine::LocalizationManager::Reset();
    engine::DeviceInfo::Set(nullptr);
    engine::PreferenceStore::OpenShared(::testing::TempDir() + "presentation_tests_idle.sqlite");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    logs.reset();
}

void PresentationFixture::AddShippedAsset(const std::string& fileBelowAssets) {
    std::ifstream in(std::string(ASSETS_DIR) + "/" + fileBelowAssets);
    ASSERT_TRUE(in) << fileBelowAssets;
    std::stringstream text;
    text << in.rdbuf();
    const std::string path = std::filesystem::path(fileBelowAssets).replace_extension().string();
    Assets().Add(path, text.str());
}
