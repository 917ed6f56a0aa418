#pragma once
// A fresh game for a benchmark in the unseen window: the offscreen video and dummy audio
// drivers, a preference store of its own in a temporary folder, a reset runtime,
// the assets read from the source tree and the texts loaded afresh.
#include <stdlib.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"

namespace bench {

// folderPattern: a mkdtemp pattern, made once per process.
inline void FreshWindowGame(const char* folderPattern) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static const std::string folder = [folderPattern] {
        std::string pattern = folderPattern;
        return mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    }();
    engine::PreferenceStore::OpenShared(folder + "/preferences.sqlite");
    engine::Runtime::Get().Reset();
    engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(ASSETS_DIR));
    engine::LocalizationManager::Reset();
}

}  // namespace bench
