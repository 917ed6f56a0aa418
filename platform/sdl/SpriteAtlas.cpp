/*
 * Sprites are packed in rows, called shelves, onto pages, each at its first use. Build only
 * records the definitions and places the magenta box; Find then sends an unpainted sprite through
 * PaintInto, which reserves a spot, takes the surface PaintAhead left or paints one now, and
 * copies it onto the page. Names outside the catalogue go to FindArrived and end at the magenta
 * box if that yields nothing. The vectors pages, pictures and pageFill share one index, which each
 * Shelf stores, so they must grow together.
 */
#include "platform/sdl/SpriteAtlas.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include <SDL2/SDL.h>

#include "engine/ui/RuntimePictures.h"
#include "engine/util/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PaintingThreads.h"
#include "platform/sdl/PictureLibrary.h"
#include "platform/sdl/SpriteDefinitions.h"
#include "platform/sdl/SpritePainter.h"

namespace engine {

namespace {

// Extrude fills the inner pixel of this padding and the outer one stays clear, so two sprites side
// by side have two clear pixels between their edges.
constexpr int kPadding = 2;
constexpr int kMissingSize = 8;

// Repeats a sprite's edge pixels into the padding around it, so that filtered drawing at
// its edges does not pull in its neighbours or the clear page.
void Extrude(SDL_Surface* page, const SDL_Rect& r) {
    // The pitch counts bytes, not pixels, so the row offset is added before the cast to Uint32.
    auto row = [page](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(page->pixels) + y * page->pitch); };
    SDL_LockSurface(page);
    for (int y = r.y; y < r.y + r.h; ++y) {
        row(y)[r.x - 1] = row(y)[r.x];
        row(y)[r.x + r.w] = row(y)[r.x + r.w - 1];
    }
    // Runs after the sides are filled and one pixel beyond them, so the four corners are copied
    // from pixels already extruded.
    for (int x = r.x - 1; x <= r.x + r.w; ++x) {
        row(r.y - 1)[x] = row(r.y)[x];
        row(r.y + r.h)[x] = row(r.y + r.h - 1)[x];
    }
    SDL_UnlockSurface(page);
}

// Copies a sprite and its extruded edge onto its page: into the picture, then the texture
// (unless the picture is the texture's own memory).
void PutOnPage(SDL_Surface* sprite, SDL_Surface* page, SDL_Texture* texture, const SDL_Rect& where) {
    // SDL_BlitSurface writes the clipped rectangle back into its argument; the copy keeps where
    // intact for the steps below.
    SDL_Rect to = where;
    // Without blending the sprite's alpha is copied as it is, rather than mixed with the page
    // below.
    SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(sprite, nullptr, page, &to);
    Extrude(page, where);
    // SDL_PREALLOC marks a surface made over memory it does not own, which here is a software
    // page: the blit has already changed the texture.
    if (!texture || (page->flags & SDL_PREALLOC)) return;
    // The upload takes in the extruded edge: a 64x64 sprite at (2, 2) sends 66x66 pixels from (1,
    // 1).
    SDL_Rect edged{where.x - 1, where.y - 1, where.w + 2, where.h + 2};
    const auto* first = static_cast<const Uint8*>(page->pixels) + edged.y * page->pitch + edged.x * 4;
    if (SDL_UpdateTexture(texture, &edged, first, page->pitch) != 0)
        Log::Error(std::string("SpriteAtlas: a sprite does not upload: ") + SDL_GetError());
}

}  // namespace

SpriteAtlas::SpriteAtlas() = default;
SpriteAtlas::~SpriteAtlas() { Clear(); }

void SpriteAtlas::Clear() {
    for (SDL_Surface* s : pictures)  // before the textures whose pixels they may show
        if (s) SDL_FreeSurface(s);
    for (SDL_Texture* t : pages)
        if (t) SDL_DestroyTexture(t);
    pages.clear();
    pictures.clear();
    pageFill.clear();
    shelves.clear();
    for (auto& [name, place] : places)
        if (place.ahead) SDL_FreeSurface(place.ahead);
    places.clear();
    helperFonts.clear();
    // These regions own their texture and picture, unlike those in places, which only point at the
    // shared pages freed above.
    for (auto& [name, picture] : arrived) Free(picture.region);
    arrived.clear();
    renderer = nullptr;
    // The magenta box lies on a page that is already gone, so its region is only reset; Free would
    // destroy the page twice.
    missing = {};
    reported.clear();
    painted = 0;
    fonts = nullptr;
}

void SpriteAtlas::Build(SDL_Renderer* sdlRenderer, const SpriteDefinitions& catalogue, FontLibrary& fontLibrary) {
    // Must come before the two assignments below, as it sets renderer and fonts to null.
    Clear();
    renderer = sdlRenderer;
    fonts = &fontLibrary;
    // The software renderer's textures are pictures in memory: a page is kept once, its picture
    // made over the texture's own pixels.
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    for (const SpriteDefinition& d : catalogue.Sprites()) {
        Place place;
        // Size and border are known before painting. Reserve later replaces the texture, picture
        // and source but leaves the border alone.
        place.region.source = SDL_Rect{0, 0, d.width, d.height};
        place.region.border = d.border;
        place.definition = d;
        places[d.name] = std::move(place);
    }
    if (Reserve(kMissingSize, kMissingSize, missing) && missing.picture) {
        if (SDL_Surface* box = SpritePainter::MissingBox(kMissingSize, kMissingSize)) {
            PutOnPage(box, missing.picture, missing.texture, missing.source);
            SDL_FreeSurface(box);
        }
    }
}

bool SpriteAtlas::MakePage(int width, int height) {
    SDL_Surface* s = nullptr;
    SDL_Texture* t = nullptr;
    if (software) {
        t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        void* pixels = nullptr;
        int pitch = 0;
        // The lock is only a way to get the address of the texture's pixels; the surface goes on
        // using that address after the unlock.
        if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
            s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
            SDL_UnlockTexture(t);
        }
    } else {
        s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        t = s ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height) : nullptr;
    }
    if (!t || !s) {
        Log::Error(std::string("SpriteAtlas: a page cannot be made: ") + SDL_GetError());
        if (s) SDL_FreeSurface(s);
        if (t) SDL_DestroyTexture(t);
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    pictures.push_back(s);
    pages.push_back(t);
    pageFill.push_back(0);
    return true;
}

// Fills in region only on success. Shelves are tried in the order they were made, then pages, and
// the first fit wins.
bool SpriteAtlas::Reserve(int w, int h, Region& region) {
    const int width = w + 2 * kPadding, height = h + 2 * kPadding;
    auto put = [&](Shelf& shelf) {
        region.texture = pages[size_t(shelf.page)];
        region.picture = pictures[size_t(shelf.page)];
        // The region leaves out the padding, so the first sprite on a new page starts at (2, 2).
        region.source = SDL_Rect{shelf.x + kPadding, shelf.y + kPadding, w, h};
        shelf.x += width;
        return true;
    };
    // A shelf of about the sprite's height with room left, so little of its height is lost.
    for (Shelf& shelf : shelves) {
        // The sprite may waste at most a quarter of the shelf's height. A shelf made for a sprite
        // 64 high is 68 high and takes padded heights from 51 to 68, so sprites 47 to 64 high.
        if (height <= shelf.height && height * 4 >= shelf.height * 3 && shelf.x + width <= pictures[size_t(shelf.page)]->w)
            return put(shelf);
    }
    // With padding, this is a sprite of more than 1020 pixels on a side. Its page is exactly as
    // wide as its padded width, so nothing else fits on that shelf.
    if (width > kPageSize || height > kPageSize) {
        if (!MakePage(width, height)) return false;
        pageFill.back() = height;
        shelves.push_back(Shelf{int(pages.size()) - 1, 0, height, 0});
        return put(shelves.back());
    }
    // A new shelf on the first page with room below its shelves, or on a new page.
    for (size_t page = 0; page < pages.size(); ++page) {
        // The width test keeps new shelves off pages made for one sprite.
        if (pictures[page]->w == kPageSize && pageFill[page] + height <= kPageSize) {
            shelves.push_back(Shelf{int(page), pageFill[page], height, 0});
            pageFill[page] += height;
            return put(shelves.back());
        }
    }
    if (!MakePage(kPageSize, kPageSize)) return false;
    pageFill.back() = height;
    shelves.push_back(Shelf{int(pages.size()) - 1, 0, height, 0});
    return put(shelves.back());
}

void SpriteAtlas::PaintInto(Place& place) {
    // Set before anything can fail, so a sprite that cannot be placed or painted is not tried
    // again at each Find; it still counts as painted.
    place.painted = true;
    ++painted;
    // Takes over the surface, so that Clear does not free it again and PaintedAheadCount no longer
    // counts it.
    SDL_Surface* ahead = std::exchange(place.ahead, nullptr);
    if (!fonts || !renderer || !Reserve(place.definition.width, place.definition.height, place.region)) {
        if (ahead) SDL_FreeSurface(ahead);
        return;
    }
    SDL_Surface* sprite = ahead ? ahead : SpritePainter::Paint(place.definition, *fonts);
    if (!sprite) return;
    if (sprite->w == place.region.source.w && sprite->h == place.region.source.h)
        PutOnPage(sprite, place.region.picture, place.region.texture, place.region.source);
    else
        Log::Error("SpriteAtlas: sprite \"" + place.definition.name + "\" was painted at another size; it stays clear");
    SDL_FreeSurface(sprite);
}

void SpriteAtlas::PaintAhead(const std::vector<const std::string*>& names) {
    if (!fonts || !renderer) return;
    std::vector<Place*> todo;
    std::unordered_set<const Place*> seen;
    for (const std::string* name : names) {
        auto it = places.find(*name);
        // Dropping repeats also keeps two threads from writing to the same Place.
        if (it == places.end() || it->second.painted || it->second.ahead || !seen.insert(&it->second).second) continue;
        todo.push_back(&it->second);
    }
    if (todo.size() < PaintingThreads::kFewest) return;  // painted on its first use, as without this
    PaintingThreads(*fonts, helperFonts).Run(todo.size(), [&todo](size_t i, FontLibrary& own) {
        // Each task writes only its own Place, and the map does not change during the run, so the
        // pointers hold and no lock is needed here. A null result leaves the sprite to be painted
        // on first use.
        todo[i]->ahead = SpritePainter::Paint(todo[i]->definition, own);
    });
}

size_t SpriteAtlas::PaintedAheadCount() const {
    return size_t(std::count_if(places.begin(), places.end(), [](const auto& entry) { return entry.second.ahead != nullptr; }));
}

// The catalogue wins over a picture of the same name that arrived later. The reference points into
// the atlas, so it must not be kept past Clear or Build.
const SpriteAtlas::Region& SpriteAtlas::Find(const std::string& name) {
    auto it = places.find(name);
    if (it != places.end()) {
        if (!it->second.painted) PaintInto(it->second);
        return it->second.region;
    }
    if (RuntimePictures::Find(name)) {
        // One that does not decode was logged when it was tried.
        const Region* picture = FindArrived(name);
        return picture ? *picture : missing;
    }
    if (reported.insert(name).second)
        Log::Error("SpriteAtlas: no sprite \"" + name + "\" in the catalogue; it is drawn as a magenta box");
    return missing;
}

// Only for a region that owns its texture and picture. The reset makes a second call on the same
// region harmless.
void SpriteAtlas::Free(Region& region) {
    if (region.texture) SDL_DestroyTexture(region.texture);
    if (region.picture) SDL_FreeSurface(region.picture);
    region = {};
}

const SpriteAtlas::Region* SpriteAtlas::FindArrived(const std::string& name) {
    const RuntimePictures::Picture* source = RuntimePictures::Find(name);
    auto it = arrived.find(name);
    if (!source) {
        if (it != arrived.end()) {
            Free(it->second.region);
            arrived.erase(it);
        }
        return nullptr;
    }
    // An entry of this version without a picture is one that failed to decode, so it is answered
    // with null and not decoded again.
    if (it != arrived.end() && it->second.version == source->version)
        return it->second.region.picture ? &it->second.region : nullptr;
    Arrived& entry = arrived[name];
    Free(entry.region);
    // Stored before decoding, so a failure is remembered for this version and a new version gets a
    // fresh try.
    entry.version = source->version;
    // SDL reads these bytes in place without copying them, so they must stay unchanged until the
    // decoding is done.
    SDL_RWops* bytes = SDL_RWFromConstMem(source->bytes.data(), int(source->bytes.size()));
    SDL_Surface* decoded = bytes ? PictureLibrary::Shared().Load(bytes, true) : nullptr;
    // The same pixel format as the pages, so software drawing meets one layout whichever way the
    // picture came.
    SDL_Surface* picture = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (decoded) SDL_FreeSurface(decoded);
    if (!picture) {
        Log::Error("SpriteAtlas: the picture \"" + name + "\" does not decode: " + SDL_GetError());
        return nullptr;  // kept as tried: drawn as the magenta box until it is replaced
    }
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_Texture* texture = renderer ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    // The texture may be null here: the picture alone makes the entry valid, as the version check
    // above shows.
    entry.region = Region{texture, picture, SDL_Rect{0, 0, picture->w, picture->h}, 0};
    return &entry.region;
}

}  // namespace engine
