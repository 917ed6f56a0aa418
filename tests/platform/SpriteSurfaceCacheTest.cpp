#include <gtest/gtest.h>

#include "platform/fixtures/SoftwareCanvas.h"
#include "platform/sdl/SpriteSurfaceCache.h"

using namespace engine;

namespace {

const char* kCatalogue = R"({"sprites": [{"name": "Dot", "shape": "circle", "size": [64, 64]}]})";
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

}  // namespace
