#pragma once
// The desktop platform on the offscreen display with the shipped assets, English texts and a
// fresh data folder of its own: the game as a first start sees it.
#include <memory>
#include <string>

#include "GameStateFixture.h"
#include "PlatformFixture.h"
#include "data/SaveManager.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"

class GameWindowFixture : public PlatformFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        PlatformFixture::SetUp();
        folder = GameStateFixture::NewFolder("game_window");
        ASSERT_FALSE(folder.empty());
        engine::PreferenceStore::OpenShared(folder + "/preferences.sqlite");
        engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(ASSETS_DIR));
        engine::LocalizationManager::Reset();
        engine::LocalizationManager::SetCurrentLanguage("English");
        SaveManager::ResetInitialization();
    }
    void TearDown() override {
        PlatformFixture::TearDown();
        engine::LocalizationManager::Reset();
        engine::PreferenceStore::OpenShared(::testing::TempDir() + "game_window_idle.sqlite");
    }

    std::string folder;
};
