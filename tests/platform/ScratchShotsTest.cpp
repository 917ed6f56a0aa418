/*
 * Loads a fixed list of scenes one after another, runs each for a few simulated seconds and stores
 * a picture of it, then prints the log lines above plain information. Two environment variables
 * steer it: SHOT_LANG picks the language and SHOT_SCENE narrows the run to one scene. The
 * preference store, resource loader and language are set before SaveManager::Init and the first
 * scene load. The pictures are for looking at; the one assertion is on the temporary folder.
 */
#include <iostream>
#include "PlatformFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/LogCapture.h"
#include "engine/localization/LocalizationManager.h"
#include "data/SaveManager.h"
#include "engine/core/Runtime.h"

class ScratchShotsTest : public PlatformFixture {};

TEST_F(ScratchShotsTest, Shots) {
    // mkdtemp overwrites the six X in place, so the string has to be writable and is the real
    // folder name afterwards.
    std::string folder = ::testing::TempDir() + "scratch_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    engine::PreferenceStore::OpenShared(folder + "/p.sqlite");
    engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(ASSETS_DIR));
    engine::LocalizationManager::Reset();
    const char* lang = getenv("SHOT_LANG");
    if (lang) engine::LocalizationManager::SetCurrentLanguage(lang);
    SaveManager::Init();
    engine::LogCapture logs;
    struct Shot { const char* scene; float seconds; const char* file; };
    const char* only = getenv("SHOT_SCENE");
    for (Shot s : {Shot{"VelmoraLogo", 1.5f, "s_velmora.png"}, Shot{"BrisolaLogo", 3.5f, "s_brisola.png"},
                   Shot{"Story", 3.5f, "s_story.png"}, Shot{"MainMenu", 1.5f, "s_mainmenu.png"},
                   Shot{"Map01", 1.5f, "s_map01.png"}}) {
        if (only && std::string(only) != s.scene) continue;
        engine::SceneManager::LoadScene(s.scene);
        // Small steps rather than one jump, so that the scene runs through its frames: 1.5 s is
        // about fifteen of them.
        for (float t = 0; t < s.seconds; t += 0.1f) platform->Step(0.1f);
        SDL_Surface* shot = Screenshot(s.file);
        if (shot) SDL_FreeSurface(shot);
    }
    for (const auto& e : logs.Entries()) if (e.level != engine::LogLevel::Info) std::cout << e.line << "\n";
}
