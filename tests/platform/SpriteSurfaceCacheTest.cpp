/*
 * Exercises the cache that turns atlas regions into software pictures of the size asked for. Get
 * finds or makes a picture, and EndFrame closes a frame, after which pictures left undrawn for too
 * long are gone. The tests compare the returned pointers to tell a reused picture from a new one,
 * and read pixels to check the scaling and tinting. The regions are references into the canvas's
 * atlas, so the canvas has to outlive their use.
 */
#include <gtest/gtest.h>

#include "platform/fixtures/SoftwareCanvas.h"
#include "platform/sdl/SpriteSurfaceCache.h"

using namespace engine;

namespace {

const char* kCatalogue = R"({"sprites": [{"name": "Dot", "shape": "circle", "size": [64, 64]},
                                          {"name": "Veil", "shape": "rect", "color": "#336699", "size": [16, 16]}]})";

TEST(SpriteSurfaceCacheTest, KeepsWhatIsDrawnAndDropsWhatIsNot) {
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    const SpriteAtlas::Region& dot = canvas.atlas->Find("Dot");
    SpriteSurfaceCache cache;
    const SoftPicture* first = cache.Get(dot, 32, 32, 0, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 32);
    EXPECT_EQ(cache.Get(dot, 32, 32, 0, false), first) << "the same size is made once";
    EXPECT_NE(cache.Get(dot, 48, 48, 0, false), first) << "another size is another picture";
    EXPECT_NE(cache.Get(dot, 32, 32, 0, true), first) << "a mirrored one is another picture";
    EXPECT_EQ(cache.size(), 3u);

    cache.EndFrame();  // the frame all were drawn in
    // Only the plain 32 by 32 picture is renewed here. After the loop the 48 by 48 and the
    // mirrored one have gone exactly kKeepFrames frames undrawn, the last count at which they
    // stay; the extra frame below drops them.
    for (long long i = 0; i < SpriteSurfaceCache::kKeepFrames; ++i) {
        cache.Get(dot, 32, 32, 0, false);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.size(), 3u) << "kept for kKeepFrames frames without being drawn";
    cache.Get(dot, 32, 32, 0, false);
    cache.EndFrame();
    EXPECT_EQ(cache.size(), 1u) << "the others were not drawn for too long";
}

TEST(SpriteSurfaceCacheTest, StaysWithinItsPixelBudget) {
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    const SpriteAtlas::Region& dot = canvas.atlas->Find("Dot");
    SpriteSurfaceCache cache;
    // Full-screen pictures of a new size each frame.
    for (int width = 1920; width > 1880; --width) {
        // Forty widths, 1920 down to 1881, would add up to 82,101,600 pixels if nothing were
        // dropped.
        ASSERT_NE(cache.Get(dot, width, 1080, 0, false), nullptr);
        cache.EndFrame();
        EXPECT_LE(cache.pixels(), SpriteSurfaceCache::kPixelBudget);
    }
    EXPECT_GE(cache.size(), 1u);
}

// The pitch is in bytes, so the row is found on a byte pointer before the cast. The surface must
// have 32-bit pixels, and x and y are not checked.
Uint32 PixelAt(const SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
}

// A one-colour sprite drawn over the whole window is that colour in every pixel, tinted when
// drawn; a sprite of more colours is still scaled: the circle keeps its clear corners.
TEST(SpriteSurfaceCacheTest, AOneColourSpriteFillsItsSizeWithItsColour) {
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    SpriteSurfaceCache cache;
    const SoftPicture* veil = cache.Get(canvas.atlas->Find("Veil"), 1280, 720, 0, false);
    ASSERT_NE(veil, nullptr);
    ASSERT_EQ(veil->width(), 1280);
    ASSERT_EQ(veil->height(), 720);
    const SDL_Surface* pixels = veil->pixels();
    // Counts mismatches so that a wrong colour gives one failure instead of up to 921,600. The
    // expected value is opaque alpha FF followed by the catalogue's 336699.
    int other = 0;
    for (int y = 0; y < pixels->h; ++y)
        for (int x = 0; x < pixels->w; ++x) other += PixelAt(pixels, x, y) != 0xFF336699u;
    EXPECT_EQ(other, 0) << "pixels of another colour";

    const SoftPicture* small = cache.Get(canvas.atlas->Find("Veil"), 40, 30, 0, false);
    ASSERT_NE(small, nullptr);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(target, nullptr);
    SDL_FillRect(target, nullptr, 0);
    // The tint multiplies each channel: red 33 hex times 255 / 255 stays 33, green and blue times
    // 0 become 0, which gives 330000.
    small->Draw({0, 0, 40, 30}, target, 0, 0, {255, 0, 0, 255});
    EXPECT_EQ(PixelAt(target, 39, 29) & 0xFFFFFFu, 0x330000u) << "another tint";
    SDL_FreeSurface(target);

    const SoftPicture* dot = cache.Get(canvas.atlas->Find("Dot"), 640, 640, 0, false);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(PixelAt(dot->pixels(), 0, 0) >> 24, 0u) << "a clear corner";
    EXPECT_EQ(PixelAt(dot->pixels(), 320, 320) >> 24, 255u) << "a covered middle";
}

// A fade or a tint is applied while drawing: the whole fade of a full-screen picture is one
// picture in the cache.
TEST(SpriteSurfaceCacheTest, AFadeDrawsFromOnePicture) {
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    const SpriteAtlas::Region& dot = canvas.atlas->Find("Dot");
    SpriteSurfaceCache cache;
    const SoftPicture* first = cache.Get(dot, 1920, 1080, 0, false);
    for (int step = 0; step < 30; ++step) {
        ASSERT_EQ(cache.Get(dot, 1920, 1080, 0, false), first);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.size(), 1u);
    // Counts pixels, not bytes, and the one picture once: 1920 * 1080 = 2,073,600.
    EXPECT_EQ(cache.pixels(), 1920LL * 1080LL);
}

}  // namespace
