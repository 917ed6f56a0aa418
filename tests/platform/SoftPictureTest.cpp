// Drawing soft pictures: clear runs are skipped, opaque ones copied, the rest blended, with the
// tint's colour and alpha applied while drawing, inside the target's clip.
#include <ostream>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>
#include <string>

#include "platform/sdl/SoftPicture.h"

using engine::SoftPicture;

namespace {

// A picture of four runs of `length` pixels: clear, opaque red, half-transparent green, opaque
// blue. Runs of 21 are drawn as runs of their own (four pixels at a time and what is left),
// runs of 3 inside one blended run.
SDL_Surface* Strip(int length) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4 * length, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    const Uint32 kinds[4] = {0x00000000u, 0xFFFF0000u, 0x8000FF00u, 0xFF0000FFu};
    for (int x = 0; x < 4 * length; ++x) px[x] = kinds[x / length];
    return s;
}

struct Target {
    SDL_Surface* surface;
    explicit Target(Uint32 format = SDL_PIXELFORMAT_RGB888, int w = 100, int h = 2)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 100, 100, 100));
    }
    ~Target() { SDL_FreeSurface(surface); }
    SDL_Color At(int x, int y) const {
        const SDL_PixelFormat* f = surface->format;
        const auto* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * f->BytesPerPixel;
        Uint32 p = f->BytesPerPixel == 2 ? *reinterpret_cast<const Uint16*>(at) : *reinterpret_cast<const Uint32*>(at);
        SDL_Color c;
        SDL_GetRGBA(p, f, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

struct Rgb {
    int r, g, b;
};
const Rgb kGrey{100, 100, 100};

struct Case {
    const char* name;
    SDL_Color tint;
    // Drawn at x = 1: the target left of it, under each run of the picture, right of it.
    std::array<Rgb, 6> expected;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class SoftPictureTest : public ::testing::TestWithParam<Case> {};

TEST_P(SoftPictureTest, ClearRunsAreSkippedAndTheRestTinted) {
    const Case& c = GetParam();
    for (int length : {21, 3}) {
        SCOPED_TRACE("runs of " + std::to_string(length));
        SoftPicture picture(Strip(length));
        const int probes[6] = {0, 1 + length / 2, 1 + length + length / 2, 1 + 2 * length + length / 2,
                               1 + 3 * length + length / 2, 1 + 4 * length + 1};
        // Targets of the picture's layout are drawn by its own blend; others by SDL's blitter,
        // with that format's coarser steps.
        for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565}) {
            SCOPED_TRACE(SDL_GetPixelFormatName(format));
            const int tolerance = format == SDL_PIXELFORMAT_RGB565 ? 10 : 1;
            Target target(format);
            picture.Draw({0, 0, 4 * length, 1}, target.surface, 1, 0, c.tint);
            for (size_t i = 0; i < c.expected.size(); ++i) {
                const SDL_Color got = target.At(probes[i], 0);
                EXPECT_NEAR(got.r, c.expected[i].r, tolerance) << "pixel " << probes[i];
                EXPECT_NEAR(got.g, c.expected[i].g, tolerance) << "pixel " << probes[i];
                EXPECT_NEAR(got.b, c.expected[i].b, tolerance) << "pixel " << probes[i];
                EXPECT_EQ(target.At(probes[i], 1).r, target.At(0, 1).r) << "the row below is left alone";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tints, SoftPictureTest,
    ::testing::Values(Case{"Plain", {255, 255, 255, 255}, {kGrey, kGrey, {255, 0, 0}, {50, 178, 50}, {0, 0, 255}, kGrey}},
                      Case{"HalfFaded",
                           {255, 255, 255, 128},
                           {kGrey, kGrey, {178, 50, 50}, {75, 139, 75}, {50, 50, 178}, kGrey}},
                      Case{"Tinted", {255, 0, 0, 255}, {kGrey, kGrey, {255, 0, 0}, {50, 50, 50}, {0, 0, 0}, kGrey}},
                      Case{"Invisible", {255, 255, 255, 0}, {kGrey, kGrey, kGrey, kGrey, kGrey, kGrey}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SoftPictureClipTest, DrawsOnlyInsideTheClipAndThePart) {
    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 16, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(wide, nullptr, 0x80FFFFFFu);
    SoftPicture picture(wide);
    Target target(SDL_PIXELFORMAT_RGB888, 20, 2);
    SDL_Rect clip{3, 0, 10, 1};
    SDL_SetClipRect(target.surface, &clip);
    picture.Draw({2, 0, 14, 2}, target.surface, 0, 0, {255, 255, 255, 255});
    EXPECT_EQ(target.At(2, 0).r, 100) << "left of the clip";
    EXPECT_NEAR(target.At(3, 0).r, 178, 1) << "inside";
    EXPECT_NEAR(target.At(12, 0).r, 178, 1) << "inside";
    EXPECT_EQ(target.At(13, 0).r, 100) << "right of the clip";
    EXPECT_EQ(target.At(5, 1).r, 100) << "below the clip";
}

// Blended runs of every length up to 40 (eight, four and one pixel at a time) over random
// pixels: each colour is exactly the tinted source over the target, rounded as bytes are.
TEST(SoftPictureBlendTest, EveryPixelOfABlendedRunIsTheSourceOverTheTarget) {
    auto mul = [](int a, int b) {
        const int x = a * b + 128;
        return (x + (x >> 8)) >> 8;
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255), seeThrough(1, 254);
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 90}, {40, 200, 120, 255}, {10, 250, 30, 170}};
    for (int width = 1; width <= 40; ++width) {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* source = static_cast<Uint32*>(pixels->pixels);
        for (int x = 0; x < width; ++x)
            source[x] = Uint32(seeThrough(random)) << 24 | Uint32(byte(random)) << 16 | Uint32(byte(random)) << 8 | Uint32(byte(random));
        const std::vector<Uint32> kept(source, source + width);
        SoftPicture picture(pixels);
        for (const SDL_Color& tint : tints) {
            Target target(SDL_PIXELFORMAT_ARGB8888, width, 1);
            auto* under = static_cast<Uint32*>(target.surface->pixels);
            for (int x = 0; x < width; ++x) under[x] = 0xFF000000u | Uint32(byte(random)) << 16 | Uint32(byte(random)) << 8 | Uint32(byte(random));
            const std::vector<Uint32> before(under, under + width);
            picture.Draw({0, 0, width, 1}, target.surface, 0, 0, tint);
            for (int x = 0; x < width; ++x) {
                const int a = mul(int(kept[size_t(x)] >> 24), tint.a);
                const int tinted[3] = {mul(int(kept[size_t(x)] >> 16 & 0xFF), tint.r), mul(int(kept[size_t(x)] >> 8 & 0xFF), tint.g),
                                       mul(int(kept[size_t(x)] & 0xFF), tint.b)};
                for (int c = 0; c < 3; ++c) {
                    const int shift = 16 - 8 * c;
                    const int d = int(before[size_t(x)] >> shift & 0xFF);
                    const int y = tinted[c] * a + d * (255 - a) + 128;
                    ASSERT_EQ(int(under[x] >> shift & 0xFF), (y + (y >> 8)) >> 8)
                        << "width " << width << ", pixel " << x << ", channel " << c << ", tint alpha " << int(tint.a);
                }
            }
        }
    }
}

}  // namespace

namespace {

// A picture of random runs (clear, opaque, see-through) of 1 to 80 pixels, and a target of
// random opaque pixels, both seeded. A white one has only white pixels, as a text has.
struct RandomRuns {
    static constexpr int kW = 150, kH = 6, kTargetW = 170, kTargetH = 8;
    SoftPicture picture;
    std::vector<Uint32> source;
    std::vector<Uint32> under;

    explicit RandomRuns(unsigned seed, bool white = false) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> byte(0, 255), seeThrough(1, 254), length(1, 80), kind(0, 2);
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        auto colour = [&] { return Uint32(byte(random)) << 16 | Uint32(byte(random)) << 8 | Uint32(byte(random)); };
        auto shown = [&] { return white ? 0xFFFFFFu : colour(); };
        for (int y = 0; y < kH; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
            for (int x = 0; x < kW;) {
                const int k = kind(random);
                for (int end = std::min(kW, x + length(random)); x < end; ++x)
                    row[x] = k == 0 ? 0u : k == 1 ? 0xFF000000u | shown() : Uint32(seeThrough(random)) << 24 | shown();
            }
            source.insert(source.end(), row, row + kW);
        }
        picture = SoftPicture(pixels);
        for (int i = 0; i < kTargetW * kTargetH; ++i) under.push_back(0xFF000000u | colour());
    }

    // The target after drawing the part `from` at (x, y) inside `clip`.
    std::vector<Uint32> Drawn(const SDL_Rect& from, int x, int y, const SDL_Rect& clip, SDL_Color tint) const {
        return DrawnTwice(picture, from, {x, y}, {x, y}, clip, tint);
    }

    // The picture's pixels as a new surface.
    SDL_Surface* Copy() const {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < kH; ++y)
            std::copy_n(source.begin() + y * kW, kW, reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch));
        return pixels;
    }

    // The target (of the format given) after drawing `of` at one place, then again at another
    // (the same place: drawn once), inside `clip`.
    std::vector<Uint32> DrawnTwice(const SoftPicture& of, const SDL_Rect& from, SDL_Point first, SDL_Point second,
                                   const SDL_Rect& clip, SDL_Color tint, Uint32 format = SDL_PIXELFORMAT_ARGB8888) const {
        Target target(format, kTargetW, kTargetH);
        SDL_Surface* s = target.surface;
        for (int y = 0; y < kTargetH; ++y)
            for (int x = 0; x < kTargetW; ++x) {
                const Uint32 p = under[size_t(y * kTargetW + x)];
                SDL_Rect dot{x, y, 1, 1};
                SDL_FillRect(s, &dot, SDL_MapRGB(s->format, Uint8(p >> 16), Uint8(p >> 8), Uint8(p)));
            }
        SDL_SetClipRect(s, &clip);
        of.Draw(from, s, first.x, first.y, tint);
        if (second.x != first.x || second.y != first.y) of.Draw(from, s, second.x, second.y, tint);
        std::vector<Uint32> out;
        for (int y = 0; y < kTargetH; ++y)
            for (int x = 0; x < kTargetW; ++x) {
                const SDL_Color c = target.At(x, y);
                out.push_back(Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b);
            }
        return out;
    }
};

struct PlaceCase {
    const char* name;
    SDL_Rect from;
    int x, y;
    SDL_Rect clip;
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

const SDL_Rect kNoClip{0, 0, RandomRuns::kTargetW, RandomRuns::kTargetH};
const SDL_Rect kWhole{0, 0, RandomRuns::kW, RandomRuns::kH};

class SoftPicturePlaceTest : public ::testing::TestWithParam<PlaceCase> {
protected:
    void TearDown() override { SoftPicture::UseWideBlend(true); }
};

// Wherever the picture lands, each pixel under it is the tinted source over the target: opaque
// ones under a plain tint are the source itself, clear ones leave the target as it was, and
// nothing outside the part and the clip changes. Drawn both eight and four pixels at a time.
TEST_P(SoftPicturePlaceTest, EveryPixelIsTheSourceOverTheTarget) {
    const PlaceCase& c = GetParam();
    auto mul = [](int a, int b) {
        const int x = a * b + 128;
        return (x + (x >> 8)) >> 8;
    };
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 90}, {40, 200, 120, 255}};
    for (unsigned seed : {1u, 2u, 3u}) {
        const RandomRuns runs(seed);
        for (bool wide : {true, false}) {
            SoftPicture::UseWideBlend(wide);
            for (const SDL_Color& tint : tints) {
                SCOPED_TRACE(::testing::Message() << "seed " << seed << (wide ? ", eight" : ", four") << " at a time, tint "
                                                  << int(tint.r) << " " << int(tint.g) << " " << int(tint.b) << " " << int(tint.a));
                const std::vector<Uint32> got = runs.Drawn(c.from, c.x, c.y, c.clip, tint);
                const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
                for (int ty = 0; ty < RandomRuns::kTargetH; ++ty) {
                    for (int tx = 0; tx < RandomRuns::kTargetW; ++tx) {
                        const Uint32 d = runs.under[size_t(ty * RandomRuns::kTargetW + tx)];
                        const Uint32 out = got[size_t(ty * RandomRuns::kTargetW + tx)];
                        const int sx = c.from.x + tx - c.x, sy = c.from.y + ty - c.y;
                        const bool inside = tx >= c.clip.x && tx < c.clip.x + c.clip.w && ty >= c.clip.y &&
                                            ty < c.clip.y + c.clip.h && tx >= c.x && tx < c.x + c.from.w && ty >= c.y &&
                                            ty < c.y + c.from.h && sx >= 0 && sx < RandomRuns::kW && sy >= 0 && sy < RandomRuns::kH;
                        const Uint32 s = inside ? runs.source[size_t(sy * RandomRuns::kW + sx)] : 0u;
                        if ((s >> 24) == 0 || (plain && (s >> 24) == 255)) {
                            ASSERT_EQ(out, (s >> 24) == 0 ? d : s) << "pixel " << tx << ", " << ty;
                            continue;
                        }
                        const int a = mul(int(s >> 24), tint.a);
                        const int tc[3] = {tint.r, tint.g, tint.b};
                        for (int ch = 0; ch < 3; ++ch) {
                            const int shift = 16 - 8 * ch;
                            const int y = mul(int(s >> shift & 0xFF), tc[ch]) * a + int(d >> shift & 0xFF) * (255 - a) + 128;
                            ASSERT_EQ(int(out >> shift & 0xFF), (y + (y >> 8)) >> 8)
                                << "pixel " << tx << ", " << ty << ", channel " << ch;
                        }
                    }
                }
            }
        }
    }
}

// Eight and four pixels at a time give the same bytes, alpha included, under every kind of
// tint (a colour and a fade together among them).
TEST_P(SoftPicturePlaceTest, EightAtATimeGivesTheBytesOfFourAtATime) {
    if (!SoftPicture::UseWideBlend(true)) GTEST_SKIP() << "the processor has no AVX2";
    const PlaceCase& c = GetParam();
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 90}, {40, 200, 120, 255}, {10, 250, 30, 170}};
    for (unsigned seed : {4u, 5u}) {
        const RandomRuns runs(seed);
        for (const SDL_Color& tint : tints) {
            SoftPicture::UseWideBlend(true);
            const std::vector<Uint32> eight = runs.Drawn(c.from, c.x, c.y, c.clip, tint);
            SoftPicture::UseWideBlend(false);
            const std::vector<Uint32> four = runs.Drawn(c.from, c.x, c.y, c.clip, tint);
            ASSERT_EQ(eight, four) << "seed " << seed << ", tint alpha " << int(tint.a);
            ASSERT_NE(eight, runs.under) << "nothing was drawn";
        }
    }
}

// A white picture kept as its alpha alone draws the bytes of the whole picture, alpha included:
// eight and four pixels at a time, under every kind of tint, drawn once or twice overlapping,
// and on a target of another layout (drawn by SDL's blitter).
TEST_P(SoftPicturePlaceTest, AlphaAloneDrawsTheBytesOfTheWholeWhitePicture) {
    const PlaceCase& c = GetParam();
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 90}, {40, 200, 120, 255}, {10, 250, 30, 170}};
    for (unsigned seed : {6u, 7u}) {
        const RandomRuns runs(seed, true);
        const SoftPicture whole(runs.Copy());
        const SoftPicture alpha = SoftPicture::WhiteWithAlpha(runs.Copy());
        ASSERT_TRUE(alpha.alphaOnly());
        ASSERT_EQ(alpha.pixels(), nullptr) << "the colours are not kept";
        ASSERT_EQ(alpha.width(), RandomRuns::kW);
        ASSERT_EQ(alpha.height(), RandomRuns::kH);
        for (bool wide : {true, false}) {
            SoftPicture::UseWideBlend(wide);
            for (const SDL_Color& tint : tints) {
                for (SDL_Point second : {SDL_Point{c.x, c.y}, SDL_Point{c.x + 5, c.y + 1}}) {
                    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB565}) {
                        SCOPED_TRACE(::testing::Message()
                                     << "seed " << seed << (wide ? ", eight" : ", four") << " at a time, tint alpha "
                                     << int(tint.a) << ", second at " << second.x << ", " << second.y << ", "
                                     << SDL_GetPixelFormatName(format));
                        const SDL_Point first{c.x, c.y};
                        const std::vector<Uint32> expected = runs.DrawnTwice(whole, c.from, first, second, c.clip, tint, format);
                        ASSERT_EQ(runs.DrawnTwice(alpha, c.from, first, second, c.clip, tint, format), expected);
                        ASSERT_NE(expected, runs.DrawnTwice(whole, c.from, first, second, {0, 0, 0, 0}, tint, format))
                            << "nothing was drawn";
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, SoftPicturePlaceTest,
    ::testing::Values(PlaceCase{"Whole", kWhole, 7, 1, kNoClip},
                      PlaceCase{"ClippedAtBothSides", kWhole, 7, 1, {23, 0, 101, RandomRuns::kTargetH}},
                      PlaceCase{"ClippedAboveAndBelow", kWhole, 7, 0, {0, 2, RandomRuns::kTargetW, 3}},
                      PlaceCase{"APartOfThePicture", {13, 1, 90, 4}, 0, 3, kNoClip},
                      PlaceCase{"HangingOffTheTopLeft", kWhole, -37, -2, kNoClip},
                      PlaceCase{"HangingOffTheBottomRight", kWhole, 101, 5, kNoClip}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Only a picture white wherever it shows is kept as its alpha: one coloured pixel keeps it whole;
// the colour of a clear pixel does not count.
TEST(SoftPictureAlphaOnlyTest, OnlyAPictureWhiteWhereverItShowsKeepsItsAlphaAlone) {
    struct Case {
        const char* name;
        Uint32 odd;  // one pixel among white ones
        bool alphaOnly;
    };
    for (const Case& c : {Case{"white", 0x80FFFFFFu, true}, Case{"clear and black", 0x00000000u, true},
                          Case{"see-through red", 0x80FF0000u, false}, Case{"opaque off-white", 0xFFFFFFFEu, false}}) {
        SCOPED_TRACE(c.name);
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 9, 3, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(pixels, nullptr, 0xC0FFFFFFu);
        static_cast<Uint32*>(pixels->pixels)[pixels->pitch / 4 + 4] = c.odd;
        const SoftPicture picture = SoftPicture::WhiteWithAlpha(pixels);
        EXPECT_TRUE(picture.valid());
        EXPECT_EQ(picture.alphaOnly(), c.alphaOnly);
        EXPECT_EQ(picture.pixels() != nullptr, !c.alphaOnly);
        EXPECT_EQ(picture.width(), 9);
        EXPECT_EQ(picture.height(), 3);
    }
    EXPECT_FALSE(SoftPicture::WhiteWithAlpha(nullptr).valid());
}

}  // namespace
