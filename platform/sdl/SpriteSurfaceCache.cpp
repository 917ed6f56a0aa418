/*
 * Turns an atlas region into a picture of exactly the requested size and keeps it under a key of
 * page address, source rectangle, size, border and flip. A frame can note its needs with Want and
 * have them made together by MakeWanted before it calls Get, which makes whatever is still
 * lacking. EndFrame then evicts and advances the frame counter that ages are measured by. A
 * pointer from Get holds until EndFrame or Clear removes its entry.
 */
#include "platform/sdl/SpriteSurfaceCache.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "engine/util/WorkThreads.h"
#include "platform/sdl/PaintingThreads.h"

namespace engine {

namespace {

// The one colour of every pixel of the region, when it has only one.
bool OneColour(const SpriteAtlas::Region& region, Uint32& colour) {
    const SDL_Rect& src = region.source;
    SDL_Surface* page = region.picture;
    // The colour found here is filled unchanged into an ARGB8888 picture, so a page in another
    // format is reported as not having one colour.
    if (src.w <= 0 || src.h <= 0 || page->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    // Only a page that must be locked is: pictures are made from one page on several threads.
    const bool lock = SDL_MUSTLOCK(page);
    if (lock) SDL_LockSurface(page);
    const auto* pixels = static_cast<const Uint8*>(page->pixels);
    colour = reinterpret_cast<const Uint32*>(pixels + src.y * page->pitch)[src.x];
    bool one = true;
    for (int y = src.y; one && y < src.y + src.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + y * page->pitch);
        for (int x = src.x; x < src.x + src.w; ++x)
            if (row[x] != colour) {
                one = false;
                break;
            }
    }
    if (lock) SDL_UnlockSurface(page);
    return one;
}

}  // namespace

size_t SpriteSurfaceCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.picture);
    // Multiplying before each xor makes the order of the fields count, so 20 x 10 and 10 x 20 mix
    // differently.
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.border, int(k.flipX)}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

const SoftPicture* SpriteSurfaceCache::Get(const SpriteAtlas::Region& region, int width, int height, int border,
                                           bool flipX) {
    if (!region.picture || width <= 0 || height <= 0) return nullptr;
    const Key key = KeyOf(region, width, height, border, flipX);
    auto it = entries.find(key);
    if (it == entries.end()) {
        // An invalid picture is stored as well, so a failed make is not repeated on each call
        // while the entry lives.
        Keep(key, SoftPicture(Make(region, width, height, border, flipX)));
        it = entries.find(key);
    }
    it->second.lastUsed = frame;
    return it->second.picture.valid() ? &it->second.picture : nullptr;
}

SpriteSurfaceCache::Key SpriteSurfaceCache::KeyOf(const SpriteAtlas::Region& region, int width, int height, int border,
                                                  bool flipX) {
    return Key{region.picture, region.source.x, region.source.y, region.source.w, region.source.h,
               width, height, border, flipX};
}

// The key must not be held yet: emplace would leave the old entry in place while its pixels were
// added to the total a second time.
void SpriteSurfaceCache::Keep(const Key& key, SoftPicture picture) {
    auto it = entries.emplace(key, Entry{std::move(picture), frame}).first;
    if (it->second.picture.valid()) totalPixels += (long long)key.width * key.height;
}

void SpriteSurfaceCache::Want(const SpriteAtlas::Region& region, int width, int height, int border, bool flipX) {
    if (!region.picture || width <= 0 || height <= 0) return;
    const Key key = KeyOf(region, width, height, border, flipX);
    if (entries.count(key)) return;
    for (const Wanted& w : wanted)
        if (w.key == key) return;
    wanted.push_back(Wanted{key, region, SoftPicture()});
}

bool SpriteSurfaceCache::CopiesPage(const SpriteAtlas::Region& region, int width, int height, int border) {
    // Must mirror the branches of Make: slicing is tested first, so a 32 x 32 region drawn at 32 x
    // 32 with both borders positive is stretched, not blitted.
    return !(border > 0 && region.border > 0) && region.source.w == width && region.source.h == height;
}

void SpriteSurfaceCache::MakeWanted() {
    // With fewer noted than this, the list is only cleared and Get makes each picture when it is
    // asked for.
    if (wanted.size() >= PaintingThreads::kFewest) {
        // A picture that copies its page's pixels by a blit is made here: a blit changes the page.
        std::vector<Wanted*> scaled;
        for (Wanted& w : wanted)
            if (!CopiesPage(w.region, w.key.width, w.key.height, w.key.border)) scaled.push_back(&w);
        // Each task writes only its own Wanted, and the map is filled later by the calling thread,
        // so neither needs a lock.
        WorkThreads::Run(scaled.size(), [&scaled](size_t i, size_t) {
            Wanted& w = *scaled[i];
            w.made = SoftPicture(Make(w.region, w.key.width, w.key.height, w.key.border, w.key.flipX));
        });
        for (Wanted& w : wanted)
            if (CopiesPage(w.region, w.key.width, w.key.height, w.key.border))
                w.made = SoftPicture(Make(w.region, w.key.width, w.key.height, w.key.border, w.key.flipX));
        for (Wanted& w : wanted) Keep(w.key, std::move(w.made));
    }
    wanted.clear();
}

SDL_Surface* SpriteSurfaceCache::Make(const SpriteAtlas::Region& region, int width, int height, int border,
                                      bool flipX) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // A picture of one colour (a wall, a dimming veil) is filled: nothing to scale per pixel.
    Uint32 colour = 0;
    if (OneColour(region, colour)) {
        SDL_FillRect(out, nullptr, colour);
        return out;
    }
    const SDL_Rect& src = region.source;
    auto stretch = [&](SDL_Rect from, SDL_Rect to) {
        if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0)
            SDL_SoftStretchLinear(region.picture, &from, out, &to);
    };
    if (border > 0 && region.border > 0) {
        // The corners take b source pixels and are drawn at d. With b = 10, a 40 wide source,
        // border 6 and width 100, the columns 10, 20, 10 become 6, 88, 6. At width 8, d shrinks to
        // 4 so that the corners do not overlap; the middle column is then 0 wide and stretch skips
        // it.
        int b = region.border, d = std::min({border, width / 2, height / 2});
        const int sx[4] = {src.x, src.x + b, src.x + src.w - b, src.x + src.w};
        const int sy[4] = {src.y, src.y + b, src.y + src.h - b, src.y + src.h};
        const int dx[4] = {0, d, width - d, width};
        const int dy[4] = {0, d, height - d, height};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                stretch({sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                        {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]});
    } else if (src.w == width && src.h == height) {
        // Without this a page set to blend would be mixed into the clear target, scaling its
        // colours by their alpha instead of copying them.
        SDL_SetSurfaceBlendMode(region.picture, SDL_BLENDMODE_NONE);
        SDL_Rect from = src;
        SDL_BlitSurface(region.picture, &from, out, nullptr);
    } else {
        stretch(src, {0, 0, width, height});
    }
    // Mirrored in the finished picture, so the page stays as it is and sliced borders swap sides
    // too.
    if (flipX) {
        SDL_LockSurface(out);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            std::reverse(row, row + width);
        }
        SDL_UnlockSurface(out);
    }
    return out;
}

void SpriteSurfaceCache::EndFrame() {
    auto drop = [this](auto it) {
        if (it->second.picture.valid()) totalPixels -= (long long)it->second.picture.width() * it->second.picture.height();
        return entries.erase(it);
    };
    // A picture last used in frame 10 survives the end of frame 70 and goes at the end of frame
    // 71, when the difference is 61.
    for (auto it = entries.begin(); it != entries.end();) {
        it = frame - it->second.lastUsed > kKeepFrames ? drop(it) : std::next(it);
    }
    // Over the budget: the least recently used first, never what this frame drew.
    while (totalPixels > kPixelBudget) {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->second.lastUsed < frame && (oldest == entries.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        // All that is left was used this frame, so the cache may stay over its budget until a
        // later EndFrame.
        if (oldest == entries.end()) break;
        drop(oldest);
    }
    ++frame;
}

void SpriteSurfaceCache::Clear() {
    entries.clear();
    totalPixels = 0;
}

}  // namespace engine
