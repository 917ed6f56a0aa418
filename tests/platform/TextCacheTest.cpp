#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/fixtures/SoftwareCanvas.h"

using namespace engine;
using engine::testing::SoftwareCanvas;

namespace {

// Whether two pictures hold the same pixels.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
            return false;
    return true;
}

// Whether two pictures show the same: their colours when kept, else each drawn white on black.
bool SamePicture(const SoftPicture& a, const SoftPicture& b) {
    if (a.alphaOnly() != b.alphaOnly() || a.width() != b.width() || a.height() != b.height()) return false;
    if (!a.alphaOnly()) return SamePixels(a.pixels(), b.pixels());
    auto drawn = [](const SoftPicture& picture) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 0, 0, 0, 255));
        picture.Draw({0, 0, picture.width(), picture.height()}, target, 0, 0, SDL_Color{255, 255, 255, 255});
        return target;
    };
    SDL_Surface* left = drawn(a);
    SDL_Surface* right = drawn(b);
    const bool same = SamePixels(left, right);
    SDL_FreeSurface(left);
    SDL_FreeSurface(right);
    return same;
}

// Texts rendered ahead (on several threads, with fonts of their own) are what Get gives when it
// renders them itself: the same pictures, wrapped, aligned and right to left alike, and a texture
// where one is asked for. Repeats, empty texts and texts already held are not rendered again.
TEST(TextCacheTest, TextsRenderedAheadAreWhatGetRendersItself) {
    const std::vector<std::string> texts = {"Play", "Daily bonus: collect your reward every day",
                                            "مطبخ بريسولا اليومي", "Ayran", "", "Sign out",
                                            "Level 12", "Coins: 1,250", "Ayarlar", "مرحبا"};
    using Face = FontLibrary::Face;
    const std::vector<TextCache::Request> asked = {
        {&texts[0], Face::Bold, 48, 0, DrawAlign::Start, true},
        {&texts[1], Face::Regular, 30, 260, DrawAlign::Center, true},
        {&texts[2], Face::Regular, 32, 200, DrawAlign::End, true},
        {&texts[3], Face::Regular, 28, 0, DrawAlign::Start, false},
        {&texts[4], Face::Regular, 28, 0, DrawAlign::Start, true},
        {&texts[0], Face::Bold, 48, 0, DrawAlign::Start, true},
        {&texts[6], Face::Bold, 36, 0, DrawAlign::Center, true},
        {&texts[7], Face::Regular, 24, 120, DrawAlign::Start, true},
        {&texts[8], Face::Regular, 44, 0, DrawAlign::End, true},
        {&texts[9], Face::Bold, 30, 0, DrawAlign::Start, true},
        {&texts[5], Face::Regular, 40, 0, DrawAlign::Start, true},
    };
    SoftwareCanvas ahead(64, 64);
    SoftwareCanvas onUse(64, 64);
    ASSERT_NE(ahead.texts->Get(asked.back()), nullptr);
    ahead.texts->RenderAhead(asked);
    EXPECT_EQ(ahead.texts->size(), 9u) << "each text once, the empty one left out";

    for (size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(i);
        const TextCache::Entry* a = ahead.texts->Get(asked[i]);
        const TextCache::Entry* b = onUse.texts->Get(asked[i]);
        if (asked[i].text->empty()) {
            EXPECT_EQ(a, nullptr);
            continue;
        }
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->width, b->width);
        EXPECT_EQ(a->height, b->height);
        EXPECT_GT(a->width, 0);
        if (asked[i].inSoftware) {
            ASSERT_TRUE(a->picture && b->picture);
            EXPECT_TRUE(SamePicture(*a->picture, *b->picture));
        } else {
            EXPECT_NE(a->texture, nullptr);
            EXPECT_EQ(a->picture, nullptr);
        }
    }
    EXPECT_EQ(ahead.texts->size(), 9u) << "Get found every one";
}

// A frame with only a few texts to make renders them when they are drawn, without threads.
TEST(TextCacheTest, AFewTextsAreRenderedWhenDrawn) {
    const std::vector<std::string> texts = {"Play", "Sign out"};
    const std::vector<TextCache::Request> asked = {
        {&texts[0], FontLibrary::Face::Bold, 48, 0, DrawAlign::Start, true},
        {&texts[1], FontLibrary::Face::Regular, 40, 0, DrawAlign::Start, true},
    };
    SoftwareCanvas canvas(64, 64);
    canvas.texts->RenderAhead(asked);
    EXPECT_EQ(canvas.texts->size(), 0u);
    for (const TextCache::Request& r : asked) EXPECT_NE(canvas.texts->Get(r), nullptr) << *r.text;
    EXPECT_EQ(canvas.texts->size(), 2u);
}

}  // namespace
