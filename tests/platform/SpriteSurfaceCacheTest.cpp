#include <gtest/gtest.h>

#include "platform/fixtures/SoftwareCanvas.h"
#include "platform/sdl/SpriteSurfaceCache.h"

using namespace engine;

namespace {

const char* kCatalogue = R"({"sprites": [{"name": "Dot", "shape": "circle", "size": [64, 64]},
                                          {"name": "Veil", "shape": "rect", "color": "#336699", "size": [16, 16]}]})";
constexpr SDL_Color kWhite{255, 255, 255, 255};

TEST(SpriteSurfaceCacheTest, KeepsWhatIsDrawnAndDropsWhatIsNot) {
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    const SpriteAtlas::Region& dot = canvas.atlas->Find("Dot");
    SpriteSurfaceCache cache;
    SDL_Surface* first = cache.Get(dot, 32, 32, 0, kWhite, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, 32);
    EXPECT_EQ(cache.Get(dot, 32, 32, 0, kWhite, false), first) << "the same size and tint is made once";
    EXPECT_NE(cache.Get(dot, 32, 32, 0, {255, 0, 0, 255}, false), first) << "another tint is another picture";
    EXPECT_EQ(cache.size(), 2u);

    cache.EndFrame();  // the frame both were drawn in
    for (long long i = 0; i < SpriteSurfaceCache::kKeepFrames; ++i) {
        cache.Get(dot, 32, 32, 0, kWhite, false);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.size(), 2u) << "kept for kKeepFrames frames without being drawn";
    cache.Get(dot, 32, 32, 0, kWhite, false);
    cache.EndFrame();
    EXPECT_EQ(cache.size(), 1u) << "the red one was not drawn for too long";
}

TEST(SpriteSurfaceCacheTest, StaysWithinItsPixelBudget) {
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    const SpriteAtlas::Region& dot = canvas.atlas->Find("Dot");
    SpriteSurfaceCache cache;
    // A full-screen picture fading: a new tint each frame.
    for (int alpha = 255; alpha > 200; --alpha) {
        ASSERT_NE(cache.Get(dot, 1920, 1080, 0, {255, 255, 255, Uint8(alpha)}, false), nullptr);
        cache.EndFrame();
        EXPECT_LE(cache.pixels(), SpriteSurfaceCache::kPixelBudget);
    }
    EXPECT_GE(cache.size(), 1u);
}

Uint32 PixelAt(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
    SDL_UnlockSurface(surface);
    return p;
}

// A one-colour sprite drawn over the whole window is that colour, tinted, in every pixel; a
// sprite of more colours is still scaled: the circle keeps its clear corners.
TEST(SpriteSurfaceCacheTest, AOneColourSpriteFillsItsSizeWithItsTintedColour) {
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    SpriteSurfaceCache cache;
    SDL_Surface* veil = cache.Get(canvas.atlas->Find("Veil"), 1280, 720, 0, {255, 255, 255, 128}, false);
    ASSERT_NE(veil, nullptr);
    ASSERT_EQ(veil->w, 1280);
    ASSERT_EQ(veil->h, 720);
    const Uint32 tinted = (128u << 24) | (0x33u << 16) | (0x66u << 8) | 0x99u;
    int other = 0;
    SDL_LockSurface(veil);
    for (int y = 0; y < veil->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(veil->pixels) + y * veil->pitch);
        for (int x = 0; x < veil->w; ++x) other += row[x] != tinted;
    }
    SDL_UnlockSurface(veil);
    EXPECT_EQ(other, 0) << "pixels of another colour";
    EXPECT_EQ(PixelAt(cache.Get(canvas.atlas->Find("Veil"), 40, 30, 0, {255, 0, 0, 255}, false), 39, 29),
              0xFF330000u) << "another tint";

    SDL_Surface* dot = cache.Get(canvas.atlas->Find("Dot"), 640, 640, 0, kWhite, false);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(PixelAt(dot, 0, 0) >> 24, 0u) << "a clear corner";
    EXPECT_EQ(PixelAt(dot, 320, 320) >> 24, 255u) << "a covered middle";
}

}  // namespace
