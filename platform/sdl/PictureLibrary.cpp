/*
 * Binds three SDL2_image functions by name when constructed and puts Missing() in front of each
 * call through them, so a failed lookup becomes an ordinary SDL error.
 */
#include "platform/sdl/PictureLibrary.h"

#include "engine/util/Log.h"

namespace engine {

PictureLibrary& PictureLibrary::Shared() {
    static PictureLibrary shared(kLibrary);
    return shared;
}

PictureLibrary::PictureLibrary(const char* soname) : library(soname) {
    // The && chain stops at the first name not found, so a library lacking one of the three
    // functions counts as wholly missing.
    ready = library.Find(loadRw, "IMG_Load_RW") && library.Find(load, "IMG_Load") &&
            library.Find(savePng, "IMG_SavePNG");
    if (!ready) why = "no picture library (" + library.Error() + ")";
}

bool PictureLibrary::Missing() {
    if (ready) return false;
    // Set again on each call, as other SDL calls may have replaced the error since.
    SDL_SetError("%s", why.c_str());
    if (!told) Log::Error("PictureLibrary: " + why + "; pictures that are not painted do not load or save");
    told = true;
    return true;
}

SDL_Surface* PictureLibrary::Load(SDL_RWops* source, bool closeSource) {
    if (!Missing()) return loadRw(source, closeSource ? 1 : 0);
    if (source && closeSource) SDL_RWclose(source);
    return nullptr;
}

SDL_Surface* PictureLibrary::Load(const std::string& path) { return Missing() ? nullptr : load(path.c_str()); }

int PictureLibrary::SavePng(SDL_Surface* surface, const std::string& path) {
    return Missing() ? -1 : savePng(surface, path.c_str());
}

}  // namespace engine
