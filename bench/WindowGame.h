#pragma once
// A fresh game for a benchmark in the unseen window: the offscreen video and dummy audio
// drivers, a preference store of its own in the program's temporary folder (removed when the
// program ends), a reset runtime, the assets read from the source tree and the texts loaded afresh.
#include <stdlib.h>

#include <memory>
#include <string>

#include "bench/BenchFolder.h"
#include "engine/core/Runtime.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"

namespace bench {

// folderPrefix names the program's folder (see BenchFolder).
inline void FreshWindowGame(const char* folderPrefix) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::PreferenceStore::OpenShared(BenchFolder::Get(folderPrefix).Path("preferences.sqlite"));
    engine::Runtime::Get().Reset();
    engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(ASSETS_DIR));
    engine::LocalizationManager::Reset();
}

}  // namespace bench
