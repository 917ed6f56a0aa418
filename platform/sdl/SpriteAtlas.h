#pragma once
// The catalogue's sprites on a few large textures, each with its picture for drawing in software
// (with the software renderer the picture is the texture's own memory, so a page is kept once).
// A sprite is given its place and painted there the first time it is asked for, and a page is
// made when the first sprite goes onto it, so the start pays (in time and memory) only for what
// the first screens show. Pictures that arrive while the game runs
// (RuntimePictures) get a texture of their own when first drawn. A name neither holds draws as
// a magenta box and is logged once.
//
// The sprites a frame is about to draw can be painted ahead, on a few threads at once; each is
// still placed on its first use, so the pages come out the same as when each is painted then.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/sdl/SpriteDefinition.h"

namespace engine {

class FontLibrary;
class SpriteDefinitions;

class SpriteAtlas {
public:
    static constexpr int kPageSize = 1024;  // a sprite that does not fit with its edges gets a page of its size

    struct Region {
        SDL_Texture* texture = nullptr;
        SDL_Surface* picture = nullptr;  // the page the sprite lies on
        SDL_Rect source{0, 0, 0, 0};
        int border = 0;  // pixels kept unscaled at each side when stretched
    };

    SpriteAtlas();
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Takes the catalogue for the renderer, replacing what was there; only the magenta box is
    // painted now. The fonts must outlive the atlas (or the next Build).
    void Build(SDL_Renderer* renderer, const SpriteDefinitions& catalogue, FontLibrary& fonts);
    void Clear();

    bool Has(const std::string& name) const { return places.count(name) != 0; }
    // The sprite's region, painted if this is its first use; or the magenta box's.
    const Region& Find(const std::string& name);
    // Paints the named catalogue sprites not used yet that are not painted ahead already, when
    // there are two or more, on a few threads (PaintingThreads).
    // Names may repeat; other names are left alone. Nothing is placed or counted as painted.
    void PaintAhead(const std::vector<const std::string*>& names);
    // The sprites painted ahead and not used yet.
    size_t PaintedAheadCount() const;
    // The pages made so far.
    int PageCount() const { return int(pages.size()); }
    size_t SpriteCount() const { return places.size(); }
    size_t PaintedCount() const { return painted; }

private:
    struct Place {
        Region region;
        SpriteDefinition definition;
        bool painted = false;
        SDL_Surface* ahead = nullptr;  // painted ahead, placed on first use
    };

    struct Arrived {
        Region region;
        uint64_t version = 0;
    };

    // One row of sprites across a page.
    struct Shelf {
        int page, y, height, x;
    };

    void PaintInto(Place& place);
    // A free place of w x h (padding included) on a page, a new page when none has room.
    bool Reserve(int w, int h, Region& region);
    bool MakePage(int width, int height);
    // The region of a picture that arrived while the game runs; none when there is none.
    const Region* FindArrived(const std::string& name);
    static void Free(Region& region);

    SDL_Renderer* renderer = nullptr;
    FontLibrary* fonts = nullptr;
    std::vector<std::unique_ptr<FontLibrary>> helperFonts;  // one for each other painting thread
    std::map<std::string, Arrived> arrived;
    std::vector<SDL_Texture*> pages;
    std::vector<SDL_Surface*> pictures;
    std::vector<int> pageFill;  // the height used by shelves on each page
    std::vector<Shelf> shelves;
    bool software = false;
    std::map<std::string, Place> places;
    Region missing;
    std::set<std::string> reported;
    size_t painted = 0;
};

}  // namespace engine
