/*
 * Checks how sprites get from a JSON catalogue onto the atlas's pages, by comparing raw 32-bit
 * pixels with what SpritePainter paints directly or with values worked out here. Each test builds
 * its own SoftwareCanvas, whose atlas paints a sprite when Find first asks for its name and
 * afterwards returns the same region. Counters for painted sprites, sprites painted ahead and
 * pages show when work happens, so the order of the Find and PaintAhead calls matters in these
 * tests. Pictures added at run time live in RuntimePictures, outside the canvas, and are cleared
 * by the test that adds them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ui/RuntimePictures.h"
#include "engine/util/Format.h"
#include "engine/util/LogCapture.h"
#include "platform/fixtures/SoftwareCanvas.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/SpritePainter.h"
#include "support/game/TestPictures.h"

using namespace engine;

namespace {

// Three kinds of sprite: a plain shape in a picture wider than the shape, one with a border, and
// an emoji, which needs the canvas's fonts. Tests below rely on the sizes, the border and the
// count.
const char* kCatalogue = R"({"sprites": [
    {"name": "Dot", "shape": "circle", "color": "#FF8000", "size": [40, 30]},
    {"name": "Card", "shape": "roundedRect", "radius": 6, "size": [64, 48], "border": 8},
    {"name": "Pepper", "emoji": "🌶", "size": [48, 48]}]})";

// Rows are stepped by the pitch in bytes, since a row may be longer than its pixels. The value is
// raw, in the surface's own format, and the surface must have 32-bit pixels. Nothing checks the
// bounds, so x and y must lie inside.
Uint32 PixelAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST(SpriteAtlasTest, PaintsEachSpriteOnItsFirstUseOnly) {
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    SpriteAtlas& atlas = *canvas.atlas;
    EXPECT_EQ(atlas.SpriteCount(), 3u);
    EXPECT_EQ(atlas.PaintedCount(), 0u) << "laying out paints nothing";
    ASSERT_EQ(atlas.PageCount(), 1);

    const SpriteAtlas::Region& dot = atlas.Find("Dot");
    EXPECT_EQ(atlas.PaintedCount(), 1u);
    const SpriteAtlas::Region& again = atlas.Find("Dot");
    // Comparing addresses shows that the second call returned the stored region, not an equal
    // copy.
    EXPECT_EQ(&again, &dot);
    EXPECT_EQ(atlas.PaintedCount(), 1u) << "a second use does not paint again";
    EXPECT_EQ(atlas.Find("Card").border, 8);
    EXPECT_EQ(atlas.PaintedCount(), 2u);
}

TEST(SpriteAtlasTest, ThePageHoldsWhatThePainterPaints) {
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    // The canvas keeps its definitions to itself, so the same text is parsed again to give the
    // painter the same input.
    SpriteDefinitions catalogue = SpriteDefinitions::Parse(kCatalogue, "test catalogue");
    for (const SpriteDefinition& d : catalogue.Sprites()) {
        SCOPED_TRACE(d.name);
        const SpriteAtlas::Region& region = canvas.atlas->Find(d.name);
        ASSERT_NE(region.picture, nullptr);
        // The region covers the sprite alone; the repeated edge lies outside it.
        ASSERT_EQ(region.source.w, d.width);
        ASSERT_EQ(region.source.h, d.height);
        SDL_Surface* direct = SpritePainter::Paint(d, *canvas.fonts);
        ASSERT_NE(direct, nullptr);
        int differing = 0, coloured = 0;
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x) {
                Uint32 want = PixelAt(direct, x, y);
                // Differences are counted instead of asserted one by one, so a broken sprite gives
                // one failure and not thousands.
                differing += PixelAt(region.picture, region.source.x + x, region.source.y + y) != want;
                coloured += (want >> 24) != 0;
            }
        EXPECT_EQ(differing, 0);
        // Two blank pictures would also match, so a quarter of the pixels must show. For the Dot
        // that is more than 300 of 1200, and its circle covers about 707.
        EXPECT_GT(coloured, d.width * d.height / 4) << "the sprite is not blank";
        // The edge is repeated into the padding, so filtering does not pull in the clear page.
        EXPECT_EQ(PixelAt(region.picture, region.source.x - 1, region.source.y + d.height / 2),
                  PixelAt(direct, 0, d.height / 2));
        // The directly painted surface is freed here, while the region's picture stays with the
        // atlas.
        SDL_FreeSurface(direct);
    }
}

// Clear pixels take the colour of the painted ones next to them, two pixels out, so that
// scaling does not pull a dark fringe in; their alpha stays 0 and farther ones stay empty.
TEST(SpriteAtlasTest, PaintedEdgesBleedTheirColourTwoPixelsIntoTheClear) {
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    SpriteDefinitions catalogue = SpriteDefinitions::Parse(kCatalogue, "test catalogue");
    const SpriteDefinition* dot = catalogue.Find("Dot");  // a circle of radius 15 in 40 x 30
    ASSERT_NE(dot, nullptr);
    SDL_Surface* painted = SpritePainter::Paint(*dot, *canvas.fonts);
    ASSERT_NE(painted, nullptr);
    // The circle's centre row. Centred in a width of 40 with radius 15, the circle spans 5 to 35,
    // so its outermost painted pixels on this row are 5 and 34.
    const int middle = 15;
    ASSERT_NE(PixelAt(painted, 5, middle) >> 24, 0u) << "the circle's left edge";
    // The whole value is compared, so this checks both the Dot's orange and an alpha of 0.
    EXPECT_EQ(PixelAt(painted, 4, middle), 0x00FF8000u) << "next to the edge";
    EXPECT_EQ(PixelAt(painted, 3, middle), 0x00FF8000u) << "two out";
    EXPECT_EQ(PixelAt(painted, 2, middle), 0u) << "three out";
    EXPECT_EQ(PixelAt(painted, 0, 0), 0u) << "the corner";
    // The same at the right edge, mirrored.
    EXPECT_EQ(PixelAt(painted, 35, middle), 0x00FF8000u);
    // Pixel 35 is the first clear one on this side, so 36 is two out and 37 is three out.
    EXPECT_EQ(PixelAt(painted, 36, middle), 0x00FF8000u);
    EXPECT_EQ(PixelAt(painted, 37, middle), 0u);
    SDL_FreeSurface(painted);
}

// Pages are made as sprites are first used: the first holds the magenta box from the start,
// sprites of one height share a row, a page that is full gives way to a new one, and a sprite
// as wide as a page (its edges do not fit) gets a page of its own size. No two placed sprites overlap.
TEST(SpriteAtlasTest, PagesAreMadeAsSpritesAreFirstUsed) {
    std::string catalogue = R"({"sprites": [{"name": "Banner", "shape": "rect", "color": "#2060FF", "size": [1024, 40]})";
    // Doubled braces come out of Format as single ones, while {0} takes the number. The plain
    // strings before and after the loop are not formatted, so their braces stand as they are.
    for (int i = 0; i < 5; ++i)
        catalogue += engine::Format(R"(, {{"name": "Big{0}", "shape": "rect", "color": "#20A040", "size": [500, 500]}})", i);
    catalogue += "]}";
    engine::testing::SoftwareCanvas canvas(64, 64, catalogue);
    SpriteAtlas& atlas = *canvas.atlas;
    EXPECT_EQ(atlas.PageCount(), 1) << "only the magenta box's page is made before any sprite is used";
    // Regions are kept by value, so the checks below do not depend on references into the atlas.
    std::vector<SpriteAtlas::Region> placed;
    for (int i = 0; i < 4; ++i) placed.push_back(atlas.Find(engine::Format("Big{0}", i)));
    // Two sprites take 1000 pixels of a row and two rows take 1000 of the height, before padding,
    // so no third fits either way.
    EXPECT_EQ(atlas.PageCount(), 1) << "four of 500 x 500 fit on one page beside the box";
    placed.push_back(atlas.Find("Big4"));
    EXPECT_EQ(atlas.PageCount(), 2) << "the fifth does not";
    const SpriteAtlas::Region& banner = atlas.Find("Banner");
    ASSERT_EQ(atlas.PageCount(), 3);
    ASSERT_NE(banner.picture, nullptr);
    // The Banner alone is 1024 wide, and the edges repeated around it make the page wider than the
    // usual size.
    EXPECT_GT(banner.picture->w, SpriteAtlas::kPageSize) << "a page of its own size, its edges included";
    placed.push_back(banner);
    for (size_t a = 0; a < placed.size(); ++a) {
        ASSERT_NE(placed[a].picture, nullptr) << a;
        EXPECT_LE(placed[a].source.x + placed[a].source.w, placed[a].picture->w) << a;
        EXPECT_LE(placed[a].source.y + placed[a].source.h, placed[a].picture->h) << a;
        for (size_t b = a + 1; b < placed.size(); ++b) {
            // Positions on different pages have nothing to do with each other, so only sprites of
            // one page are compared.
            if (placed[a].picture != placed[b].picture) continue;
            EXPECT_FALSE(SDL_HasIntersection(&placed[a].source, &placed[b].source)) << a << " and " << b;
        }
        // These sprites are plain filled rectangles, so the middle pixel must be fully opaque.
        const int x = placed[a].source.x + placed[a].source.w / 2, y = placed[a].source.y + placed[a].source.h / 2;
        EXPECT_EQ(PixelAt(placed[a].picture, x, y) >> 24, 255u) << "sprite " << a << " is painted where it was placed";
    }
}

// Sprites painted ahead (on several threads, the emoji with fonts of their own) are placed only
// on their first use, so the pages hold the same pixels in the same places as when each is
// painted then. Used, repeated and unknown names are left alone.
TEST(SpriteAtlasTest, SpritesPaintedAheadLandOnThePagesAsWhenPaintedOnTheirFirstUse) {
    // Ten sprites of mixed sizes, enough that painting ahead takes place; with the three of the
    // next test it does not.
    const char* catalogue = R"({"sprites": [
        {"name": "Pepper", "emoji": "🌶", "size": [48, 48]},
        {"name": "Tea", "emoji": "🍵", "shape": "roundedRect", "color": "#F0E0C0", "radius": 8, "size": [90, 70]},
        {"name": "Dot", "shape": "circle", "color": "#FF8000", "size": [40, 30]},
        {"name": "Bread", "emoji": "🥖", "size": [120, 60]},
        {"name": "Medal", "shape": "star", "color": "#FFD000", "size": [64, 64]},
        {"name": "Fish", "emoji": "🐟", "shape": "circle", "color": "#2080FF", "size": [72, 72]},
        {"name": "Card", "shape": "roundedRect", "radius": 6, "size": [64, 48], "border": 8},
        {"name": "Lemon", "emoji": "🍋", "size": [40, 40]},
        {"name": "Plate", "shape": "circle", "color": "#FFFFFF", "size": [80, 80]},
        {"name": "Coin", "shape": "star", "color": "#F0B000", "size": [32, 32]}]})";
    // Differs from the catalogue's order, so placing the sprites in catalogue order, or as they
    // finish painting, would show up as different positions.
    const std::vector<std::string> useOrder = {"Fish", "Dot", "Card", "Pepper", "Lemon", "Medal",
                                               "Bread", "Plate", "Tea", "Coin"};
    engine::testing::SoftwareCanvas ahead(64, 64, catalogue);
    engine::testing::SoftwareCanvas onUse(64, 64, catalogue);

    // Both canvases use the Card first, so their pages start out alike, and this one then has a
    // used name to pass to PaintAhead.
    ahead.atlas->Find("Card");
    const std::string unknown = "NotInTheCatalogue";
    // The list holds pointers, so the strings behind them must stay alive and unmoved during the
    // call. It has one unknown name, the ten sprites with the used Card among them, and the Fish a
    // second time: 12 entries, of which nine are to be painted.
    std::vector<const std::string*> names = {&unknown};
    for (const std::string& name : useOrder) names.push_back(&name);
    names.push_back(&useOrder[0]);
    ahead.atlas->PaintAhead(names);
    EXPECT_EQ(ahead.atlas->PaintedAheadCount(), useOrder.size() - 1) << "all but the used one, each once";
    EXPECT_EQ(ahead.atlas->PaintedCount(), 1u) << "painting ahead counts none as used";
    EXPECT_EQ(ahead.atlas->PageCount(), 1);

    onUse.atlas->Find("Card");
    for (const std::string& name : useOrder) {
        SCOPED_TRACE(name);
        const SpriteAtlas::Region& a = ahead.atlas->Find(name);
        const SpriteAtlas::Region& b = onUse.atlas->Find(name);
        ASSERT_NE(a.picture, nullptr);
        ASSERT_NE(b.picture, nullptr);
        EXPECT_TRUE(SDL_RectEquals(&a.source, &b.source)) << "placed in the order of use";
        EXPECT_EQ(a.border, b.border);
    }
    EXPECT_EQ(ahead.atlas->PaintedAheadCount(), 0u) << "each was taken on its first use";
    EXPECT_EQ(ahead.atlas->PaintedCount(), useOrder.size());
    ASSERT_EQ(ahead.atlas->PageCount(), onUse.atlas->PageCount());
    // The Dot has been used by now, so these calls only look up its page on each canvas. The whole
    // page is compared, which takes in the padding and the clear space between sprites.
    const SDL_Surface* pageA = ahead.atlas->Find("Dot").picture;
    const SDL_Surface* pageB = onUse.atlas->Find("Dot").picture;
    ASSERT_EQ(pageA->h, pageB->h);
    ASSERT_EQ(pageA->w, pageB->w);
    int differing = 0, coloured = 0;
    for (int y = 0; y < pageA->h; ++y)
        for (int x = 0; x < pageA->w; ++x) {
            differing += PixelAt(pageA, x, y) != PixelAt(pageB, x, y);
            coloured += (PixelAt(pageB, x, y) >> 24) != 0;
        }
    EXPECT_EQ(differing, 0);
    // The ten sprites measure 38,380 pixels together, clear corners included, so the bound leaves
    // room for those but not for blank pages.
    EXPECT_GT(coloured, 10000) << "the sprites are painted, emoji included";
}

// A frame with only a few sprites to paint paints them on their first use, without threads.
TEST(SpriteAtlasTest, AFewSpritesArePaintedOnTheirFirstUse) {
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    const std::vector<std::string> few = {"Dot", "Card", "Pepper"};
    std::vector<const std::string*> names;
    for (const std::string& name : few) names.push_back(&name);
    canvas.atlas->PaintAhead(names);
    EXPECT_EQ(canvas.atlas->PaintedAheadCount(), 0u);
    for (const std::string& name : few) EXPECT_NE(canvas.atlas->Find(name).picture, nullptr) << name;
    // Nothing was painted ahead, so the three calls to Find did all the painting.
    EXPECT_EQ(canvas.atlas->PaintedCount(), few.size());
}

// A star's pixels are covered as sixteen samples a pixel find them, also where the painter
// takes its shortcut far from the edges: the reference here samples every pixel.
TEST(SpriteAtlasTest, AStarIsCoveredAsSixteenSamplesAPixelFindIt) {
    // The canvas is here for its fonts, which Paint asks for; the star is built by hand and never
    // enters the atlas.
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    for (int size : {20, 128, 150}) {
        SCOPED_TRACE(size);
        SpriteDefinition star;
        star.name = "Star";
        star.width = star.height = size;
        star.shape = SpriteShape::Star;
        SDL_Surface* painted = SpritePainter::Paint(star, *canvas.fonts);
        ASSERT_NE(painted, nullptr);
        const float outer = size / 2.0f, inner = outer * 0.48f, pi = 3.14159265358979f;
        float xs[10], ys[10];
        for (int i = 0; i < 10; ++i) {
            // Even corners are the points and odd ones the notches, 36 degrees apart. The first is
            // at -90 degrees, which is straight up because y grows downwards. For size 20 the
            // radii are 10 and 4.8.
            const float r = i % 2 == 0 ? outer : inner, a = -pi / 2.0f + float(i) * pi / 5.0f;
            xs[i] = r * std::cos(a);
            ys[i] = r * std::sin(a);
        }
        // Counts the edges crossed by a ray going right from the point: an odd number means
        // inside. An edge counts only if its ends lie on different sides of the ray, which also
        // keeps a level edge from dividing by zero.
        auto inside = [&](float px, float py) {
            bool in = false;
            for (int i = 0, j = 9; i < 10; j = i++)
                if ((ys[i] > py) != (ys[j] > py) && px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i]) in = !in;
            return in;
        };
        int differing = 0, full = 0, partial = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // The pixel's centre, measured from the middle of the picture, where the star's
                // corners are measured from too.
                const float px = x + 0.5f - size / 2.0f, py = y + 0.5f - size / 2.0f;
                int hits = 0;
                // The samples form a 4 x 4 grid at -0.375, -0.125, 0.125 and 0.375 from the
                // pixel's centre.
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside(px - 0.375f + sx * 0.25f, py - 0.375f + sy * 0.25f + outer * 0.08f);
                const Uint32 alpha = PixelAt(painted, x, y) >> 24;
                // Coverage becomes alpha rounded to the nearest whole number: 8 hits of 16 give
                // 127.5, so 128. The painter must round the same way, as no difference is allowed.
                const Uint32 want = hits == 0 ? 0u : Uint32(std::lround(hits / 16.0f * 255.0f));
                differing += alpha != want;
                full += hits == 16;
                partial += hits > 0 && hits < 16;
            }
        EXPECT_EQ(differing, 0);
        // Without enough full and partial pixels, the comparison would say little about the
        // shortcut or the edges.
        EXPECT_GT(full, size * size / 6) << "the star has an inside";
        EXPECT_GT(partial, size) << "and soft edges";
        SDL_FreeSurface(painted);
    }
}

TEST(SpriteAtlasTest, AnUnknownNameIsTheMagentaBoxLoggedOnce) {
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    // Made after the canvas, so that only messages from the lookups are counted.
    LogCapture log;
    const SpriteAtlas::Region& box = canvas.atlas->Find("NoSuchSprite");
    canvas.atlas->Find("NoSuchSprite");
    ASSERT_NE(box.picture, nullptr);
    SDL_Color c;
    // The colour is taken apart by the picture's own format, so the check does not depend on its
    // channel order.
    SDL_GetRGBA(PixelAt(box.picture, box.source.x + 1, box.source.y + 1), box.picture->format, &c.r, &c.g, &c.b, &c.a);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 255);
    EXPECT_TRUE(log.Contains("SpriteAtlas: no sprite \"NoSuchSprite\""));
    EXPECT_EQ(log.ErrorCount(), 1) << "logged once";
    // The box stands in for the missing sprite and does not count as a painted one.
    EXPECT_EQ(canvas.atlas->PaintedCount(), 0u);
}

TEST(SpriteAtlasTest, APictureThatArrivedWhileTheGameRunsIsDecodedOnItsFirstUseAndAfterItsReplacement) {
    engine::testing::SoftwareCanvas canvas(64, 64, kCatalogue);
    LogCapture log;
    // This store is shared by the whole program, not owned by the canvas, so the test has to empty
    // it before it ends.
    RuntimePictures::Add("Promotion/Pide", SmallPng());
    const SpriteAtlas::Region& region = canvas.atlas->Find("Promotion/Pide");
    ASSERT_NE(region.picture, nullptr);
    EXPECT_EQ(region.source.w, 4);
    EXPECT_EQ(region.source.h, 2);
    SDL_Color c;
    SDL_GetRGBA(PixelAt(region.picture, 1, 1), region.picture->format, &c.r, &c.g, &c.b, &c.a);
    EXPECT_EQ(c.r, 220);
    EXPECT_EQ(c.g, 60);
    EXPECT_EQ(c.b, 40);
    EXPECT_EQ(&canvas.atlas->Find("Promotion/Pide"), &region) << "decoded once";

    std::string broken = SmallPng();
    // A PNG's signature and header chunk fill its first 33 bytes, so byte 40 lies beyond them and
    // the size can still be read. XOR with a value other than zero is sure to change the byte.
    broken[40] = char(broken[40] ^ 0x55);  // a readable header over damaged pixels
    RuntimePictures::Add("Promotion/Pide", broken);
    // The name is unchanged, so the atlas has to notice the new picture and not return the one it
    // decoded before.
    const SpriteAtlas::Region& damaged = canvas.atlas->Find("Promotion/Pide");
    canvas.atlas->Find("Promotion/Pide");
    // The log has been open since before the first picture, so this also shows that the good one
    // logged no error.
    EXPECT_EQ(log.ErrorCount(), 1) << "a picture that does not decode is logged once";
    // The box is 8 wide and the picture 4, so the width tells which of them came back.
    EXPECT_EQ(damaged.source.w, 8) << "and drawn as the magenta box";
    RuntimePictures::Clear();
    EXPECT_TRUE(log.Contains("does not decode")) << log.ErrorCount();
}

}  // namespace
