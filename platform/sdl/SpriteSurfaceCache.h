#pragma once
// Sprites scaled (or sliced) to the size they are drawn at, as soft pictures: drawing one in
// software is then a plain copy of its opaque runs that skips its clear ones, with the colour
// and alpha applied while drawing, so one picture serves every tint and every step of a fade.
// Each is dropped some frames after its last use, and the least recently used go first while
// the cache holds more than its budget of pixels.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/sdl/SoftPicture.h"
#include "platform/sdl/SpriteAtlas.h"

namespace engine {

class SpriteSurfaceCache {
public:
    static constexpr long long kKeepFrames = 60;
    static constexpr long long kPixelBudget = 8LL * 1024 * 1024;

    SpriteSurfaceCache() = default;
    SpriteSurfaceCache(const SpriteSurfaceCache&) = delete;
    SpriteSurfaceCache& operator=(const SpriteSurfaceCache&) = delete;

    // The region at width x height pixels; sliceBorder > 0 keeps that many pixels of the
    // region's border unscaled at each side (drawn at sliceBorder pixels). None when the
    // picture cannot be made.
    const SoftPicture* Get(const SpriteAtlas::Region& region, int width, int height, int sliceBorder, bool flipX);
    // A picture Get will be asked for this frame: noted when the cache lacks it, and made with the
    // others noted by MakeWanted, on a few threads when there are PaintingThreads::kFewest or
    // more. Get then finds it as if it had made it.
    void Want(const SpriteAtlas::Region& region, int width, int height, int sliceBorder, bool flipX);
    void MakeWanted();
    void EndFrame();
    void Clear();
    size_t size() const { return entries.size(); }
    long long pixels() const { return totalPixels; }

private:
    struct Key {
        const SDL_Surface* picture;
        int x, y, w, h, width, height, border;
        bool flipX;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SoftPicture picture;
        long long lastUsed = 0;
    };

    struct Wanted {
        Key key;
        SpriteAtlas::Region region;
        SoftPicture made;
    };

    static SDL_Surface* Make(const SpriteAtlas::Region& region, int width, int height, int border, bool flipX);
    // Whether Make touches the page's own state (its blit), so that only one thread may make it.
    static bool CopiesPage(const SpriteAtlas::Region& region, int width, int height, int border);
    static Key KeyOf(const SpriteAtlas::Region& region, int width, int height, int border, bool flipX);
    void Keep(const Key& key, SoftPicture picture);

    std::unordered_map<Key, Entry, KeyHash> entries;
    std::vector<Wanted> wanted;
    long long frame = 0;
    long long totalPixels = 0;
};

}  // namespace engine
