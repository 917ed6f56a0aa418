#pragma once
// Every catalogue sprite painted once, at start, into a few large textures (the pictures are
// kept too, for drawing in software). A name the catalogue does not hold draws as a magenta
// box and is logged once.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

namespace engine {

class FontLibrary;
class SpriteDefinitions;

class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048;

    struct Region {
        SDL_Texture* texture = nullptr;
        SDL_Surface* picture = nullptr;  // the page the sprite lies on
        SDL_Rect source{0, 0, 0, 0};
        int border = 0;  // pixels kept unscaled at each side when stretched
    };

    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Paints the catalogue and puts the pages on the renderer, replacing what was there.
    void Build(SDL_Renderer* renderer, const SpriteDefinitions& catalogue, FontLibrary& fonts);
    void Clear();

    bool Has(const std::string& name) const { return regions.count(name) != 0; }
    // The sprite's region, or the magenta box's.
    const Region& Find(const std::string& name);
    int PageCount() const { return int(pages.size()); }
    size_t SpriteCount() const { return regions.size(); }

private:
    std::vector<SDL_Texture*> pages;
    std::vector<SDL_Surface*> pictures;
    std::map<std::string, Region> regions;
    Region missing;
    std::set<std::string> reported;
};

}  // namespace engine
