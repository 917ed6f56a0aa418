/*
 * Passes text between the engine and SDL's clipboard, logging failed copies.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL2/SDL.h>

#include "engine/util/Log.h"

namespace engine {

void SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Error(std::string("SdlClipboard: copy failed: ") + SDL_GetError());
}

std::string SdlClipboard::GetText() const {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    // SDL's string must be freed by the caller, so it is copied first.
    std::string copy = text;
    SDL_free(text);
    return copy;
}

}  // namespace engine
