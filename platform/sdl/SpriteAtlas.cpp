#include "platform/sdl/SpriteAtlas.h"

#include <algorithm>

#include "engine/util/Log.h"
#include "platform/sdl/SpriteDefinitions.h"
#include "platform/sdl/SpritePainter.h"

namespace engine {

namespace {

constexpr int kPadding = 2;
constexpr int kMissingSize = 8;

struct Painted {
    std::string name;
    SDL_Surface* surface;
    int border;
};

// Shelf packing: tallest first, rows left to right, a new page when one is full.
struct Packer {
    struct Place {
        int page, x, y;
    };
    int page = 0, x = 0, y = 0, rowHeight = 0;

    Place Next(int w, int h) {
        if (x + w + 2 * kPadding > SpriteAtlas::kPageSize) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        if (y + h + 2 * kPadding > SpriteAtlas::kPageSize) {
            ++page;
            x = y = rowHeight = 0;
        }
        Place p{page, x + kPadding, y + kPadding};
        x += w + kPadding;
        rowHeight = std::max(rowHeight, h + kPadding);
        return p;
    }
};

// Repeats a sprite's edge pixels into the padding around it, so that filtered drawing at
// its edges does not pull in its neighbours or the clear page.
void Extrude(SDL_Surface* page, const SDL_Rect& r) {
    auto row = [page](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(page->pixels) + y * page->pitch); };
    SDL_LockSurface(page);
    for (int y = r.y; y < r.y + r.h; ++y) {
        row(y)[r.x - 1] = row(y)[r.x];
        row(y)[r.x + r.w] = row(y)[r.x + r.w - 1];
    }
    for (int x = r.x - 1; x <= r.x + r.w; ++x) {
        row(r.y - 1)[x] = row(r.y)[x];
        row(r.y + r.h)[x] = row(r.y + r.h - 1)[x];
    }
    SDL_UnlockSurface(page);
}

SDL_Surface* NewPage() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, SpriteAtlas::kPageSize, SpriteAtlas::kPageSize, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

}  // namespace

SpriteAtlas::~SpriteAtlas() { Clear(); }

void SpriteAtlas::Clear() {
    for (SDL_Texture* t : pages)
        if (t) SDL_DestroyTexture(t);
    for (SDL_Surface* s : pictures)
        if (s) SDL_FreeSurface(s);
    pages.clear();
    pictures.clear();
    regions.clear();
    missing = {};
    reported.clear();
}

void SpriteAtlas::Build(SDL_Renderer* renderer, const SpriteDefinitions& catalogue, FontLibrary& fonts) {
    Clear();
    std::vector<Painted> painted;
    for (const SpriteDefinition& d : catalogue.Sprites()) {
        if (SDL_Surface* s = SpritePainter::Paint(d, fonts)) painted.push_back({d.name, s, d.border});
    }
    if (SDL_Surface* box = SpritePainter::MissingBox(kMissingSize, kMissingSize)) painted.push_back({"", box, 0});
    std::stable_sort(painted.begin(), painted.end(),
                     [](const Painted& a, const Painted& b) { return a.surface->h > b.surface->h; });

    struct Placed {
        std::string name;
        int page;
        SDL_Rect source;
        int border;
    };
    std::vector<Placed> placed;
    std::vector<SDL_Surface*> surfaces;
    Packer packer;
    for (Painted& p : painted) {
        Packer::Place at = packer.Next(p.surface->w, p.surface->h);
        while (int(surfaces.size()) <= at.page) surfaces.push_back(NewPage());
        SDL_Rect where{at.x, at.y, p.surface->w, p.surface->h};
        if (surfaces[at.page]) {
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(p.surface, nullptr, surfaces[at.page], &where);
            Extrude(surfaces[at.page], where);
        }
        placed.push_back({p.name, at.page, where, p.border});
        SDL_FreeSurface(p.surface);
    }

    for (SDL_Surface* s : surfaces) {
        SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer, s) : nullptr;
        if (!t) {
            Log::Error(std::string("SpriteAtlas: a page does not upload: ") + SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        pages.push_back(t);
        pictures.push_back(s);
    }
    for (const Placed& p : placed) {
        Region region{pages[size_t(p.page)], pictures[size_t(p.page)], p.source, p.border};
        if (p.name.empty()) missing = region;
        else regions[p.name] = region;
    }
}

const SpriteAtlas::Region& SpriteAtlas::Find(const std::string& name) {
    auto it = regions.find(name);
    if (it != regions.end()) return it->second;
    if (reported.insert(name).second)
        Log::Error("SpriteAtlas: no sprite \"" + name + "\" in the catalogue; it is drawn as a magenta box");
    return missing;
}

}  // namespace engine
