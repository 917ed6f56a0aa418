#pragma once
// SDL2_image (and the picture codecs it brings), opened on its first use rather than by the loader
// before the game's first frame: the window's icon, screenshots and pictures that do not decode as
// painted sprites use it. Without it those fail with SDL's error naming the library, and the game
// goes on (the first failure is also logged once).
//   SDL_Surface* picture = PictureLibrary::Shared().Load(rw, true);
#include <string>

#include <SDL2/SDL_image.h>

#include "engine/util/SharedLibrary.h"

namespace engine {

class PictureLibrary {
public:
    static constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";

    // The game's one, opened on the first call.
    static PictureLibrary& Shared();
    explicit PictureLibrary(const char* soname);

    bool IsOpen() const { return ready; }
    // Why the library is not there (empty when it is).
    const std::string& Error() const { return why; }

    // As IMG_Load_RW, IMG_Load and IMG_SavePNG; without the library: null / -1 and SDL's error set,
    // and a source the call owns is closed all the same.
    SDL_Surface* Load(SDL_RWops* source, bool closeSource);
    SDL_Surface* Load(const std::string& path);
    int SavePng(SDL_Surface* surface, const std::string& path);

private:
    bool Missing();

    SharedLibrary library;
    decltype(&IMG_Load_RW) loadRw = nullptr;
    decltype(&IMG_Load) load = nullptr;
    decltype(&IMG_SavePNG) savePng = nullptr;
    bool ready = false;
    bool told = false;
    std::string why;
};

}  // namespace engine
