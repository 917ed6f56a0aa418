/*
 * Passes a link to SDL_OpenURL and turns its result into a bool, logging SDL's error on failure.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL2/SDL.h>

#include "engine/util/Log.h"

namespace engine {

bool SdlUrlOpener::Launch(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error("SdlUrlOpener: \"" + url + "\" did not open: " + SDL_GetError());
    return false;
}

}  // namespace engine
