/*
 * Layers a preference store, a recording sound backend and log capture over the base runtime.
 * SetUp needs the base's reset first; TearDown resets the runtime while the store and recorder are
 * still in place, then takes them away.
 */
#include "GameStateFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/prefs/PreferenceStore.h"
#include "engine/sound/SoundEngine.h"
#include "support/TempFolder.h"

std::string GameStateFixture::NewFolder(const std::string& prefix) { return engine::testing::MakeTempFolder(prefix); }

void GameStateFixture::SetUp() {
    RuntimeFixture::SetUp();
    logs = std::make_unique<engine::LogCapture>();
    folder = NewFolder(name);
    ASSERT_FALSE(folder.empty());
    engine::PreferenceStore::OpenShared(folder + "/preferences.sqlite");
    recorder = std::make_shared<engine::RecordingSoundBackend>();
    engine::SoundEngine::Get().Reset();
    engine::SoundEngine::Get().SetBackend(recorder);
}

void GameStateFixture::TearDown() {
    RuntimeFixture::TearDown();
    engine::SoundEngine::Get().SetBackend(nullptr);
    engine::SoundEngine::Get().Reset();
    engine::PreferenceStore::CloseShared();
    std::error_code ec;
    // The store is closed by now; ec keeps a failed removal from throwing.
    std::filesystem::remove_all(folder, ec);
    logs.reset();
}
