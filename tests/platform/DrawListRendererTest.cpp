/*
 * Draws small DrawLists onto a 960 x 600 SoftwareCanvas and checks single pixels of the result.
 * The TEST_P cases follow one path: build a canvas, set its software flag from the parameter, fill
 * a list, render it, then read window pixels back, directly or through At, which takes reference
 * points. Text cases measure the box of changed pixels with InkBox instead, as the exact glyph
 * pixels are not fixed. Two plain TESTs stand apart: one asks FontLibrary for its files without a
 * canvas, the other compares two canvases pixel by pixel. Cases that count errors open a
 * LogCapture before the work that should log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/util/LogCapture.h"
#include "platform/fixtures/SoftwareCanvas.h"
#include "support/TempFolder.h"

using namespace engine;
using engine::testing::Near;
using engine::testing::SoftwareCanvas;

namespace {

// 960 x 600: the reference area at half size, with bars of 30 px above and below.
constexpr int kW = 960, kH = 600;
const char* kCatalogue = R"({"sprites": [
    {"name": "White", "shape": "rect", "size": [16, 16]},
    {"name": "Panel", "shape": "roundedRect", "radius": 28, "border": 32, "size": [128, 128]}
]})";
// In bytes this is 51, 102, 153 (0.2, 0.4 and 0.6 of 255), the numbers the cases look for wherever
// nothing should have been drawn.
const Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};

// Each case runs twice: blitting plain images onto the picture (the software path) and
// through the renderer alone (as with a graphics card).
class DrawListRendererTest : public ::testing::TestWithParam<bool> {};

// A reference point's pixel.
SDL_Color At(SoftwareCanvas& canvas, float x, float y) { return canvas.Pixel(int(x / 2), 30 + int(y / 2)); }

TEST_P(DrawListRendererTest, BarsAreBlackAndTheReferenceAreaTakesTheBackground) {
    SoftwareCanvas canvas(kW, kH, kCatalogue);
    // The path is chosen before the first Render, so the whole case runs on one of the two.
    canvas.software = GetParam();
    canvas.Render(DrawList{}, kBackground);
    EXPECT_TRUE(Near(canvas.Pixel(480, 10), 0, 0, 0));
    EXPECT_TRUE(Near(canvas.Pixel(480, 590), 0, 0, 0));
    // The corners of the reference area: rows 30 to 569 are its 540 rows, so these two pixels fail
    // if a bar is one pixel too high or too wide.
    EXPECT_TRUE(Near(canvas.Pixel(0, 30), 51, 102, 153));
    EXPECT_TRUE(Near(canvas.Pixel(959, 569), 51, 102, 153));

    // Nothing is drawn on the bars, even by what reaches past the reference area.
    DrawList list;
    // Reaches from -100 to 2100 across and from -100 to 1200 down, past the 1920 x 1080 area on
    // all four sides. In window rows that is -20 to 630, so without a cut it would cover both
    // bars.
    list.AddImage("White", {-100, -100, 2200, 1300}, Color::red());
    canvas.Render(list, kBackground);
    EXPECT_TRUE(Near(canvas.Pixel(480, 10), 0, 0, 0));
    // Shows that the image was drawn at all; a black bar alone would also pass with nothing on it.
    EXPECT_TRUE(Near(canvas.Pixel(480, 300), 255, 0, 0));
}

TEST_P(DrawListRendererTest, LinearFillsKeepTheirPart) {
    struct Case {
        DrawFill fill;
        int origin;
        Vector2 kept, dropped;  // reference points inside the 400 x 200 image at (0, 0)
    };
    const Case cases[] = {
        {DrawFill::Horizontal, 0, {100, 100}, {300, 100}},  // left part
        {DrawFill::Horizontal, 1, {300, 100}, {100, 100}},  // right part
        {DrawFill::Vertical, 0, {200, 150}, {200, 50}},     // bottom part
        {DrawFill::Vertical, 1, {200, 50}, {200, 150}},     // top part
    };
    SoftwareCanvas canvas(kW, kH, kCatalogue);
    canvas.software = GetParam();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.fill) << " origin " << c.origin);
        DrawList list;
        // The returned reference is the command inside the list, so changing it changes what
        // Render sees. The list keeps its commands in a vector, which may move them as it grows,
        // so set the fields before adding the next command, as the cases here do.
        DrawCommand& bar = list.AddImage("White", {0, 0, 400, 200}, Color::green());
        bar.fill = c.fill;
        bar.fillOrigin = c.origin;
        // Half of 400 x 200 puts the cut at x = 200 or y = 100. The sample points lie 100 or 50
        // reference units to either side, well away from the edge. As y grows downwards, y = 150
        // is the bottom part that vertical origin 0 keeps.
        bar.fillAmount = 0.5f;
        canvas.Render(list, kBackground);
        EXPECT_TRUE(Near(At(canvas, c.kept.x, c.kept.y), 0, 255, 0));
        EXPECT_TRUE(Near(At(canvas, c.dropped.x, c.dropped.y), 51, 102, 153));
    }
}

// Origins 0, 1, 2 and 3 start the pie at the bottom, right, top and left. For example, origin 0
// clockwise with 0.75 sweeps from the bottom over the left and the top, filling bottom left, top
// left and top right, and leaves only the bottom right empty.
TEST_P(DrawListRendererTest, RadialFillDrawsAPie) {
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        bool topLeft, topRight, bottomRight, bottomLeft;  // which quarters are filled
    };
    const Case cases[] = {
        {2, true, 0.25f, false, true, false, false},   // from the top, clockwise
        {2, false, 0.25f, true, false, false, false},  // from the top, the other way
        {0, true, 0.75f, true, true, false, true},     // from the bottom, three quarters
        {1, true, 0.5f, false, false, true, true},     // from the right, half
        {3, true, 1.0f, true, true, true, true},
        {3, true, 0.0f, false, false, false, false},
    };
    SoftwareCanvas canvas(kW, kH, kCatalogue);
    canvas.software = GetParam();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "origin " << c.origin << " amount " << c.amount);
        DrawList list;
        // The centre is (600, 400). The four sample points lie 100 to each side of it, on the
        // diagonals of the quarters, as far as possible from the straight edges of a quarter, half
        // or three-quarter pie.
        DrawCommand& pie = list.AddImage("White", {400, 200, 400, 400}, Color::red());
        pie.fill = DrawFill::Radial;
        pie.fillOrigin = c.origin;
        pie.fillClockwise = c.clockwise;
        pie.fillAmount = c.amount;
        canvas.Render(list, kBackground);
        auto filled = [&](float x, float y) { return Near(At(canvas, x, y), 255, 0, 0); };
        // The conversion to bool lets one comparison check both the filled and the empty quarters.
        EXPECT_EQ(bool(filled(500, 300)), c.topLeft);
        EXPECT_EQ(bool(filled(700, 300)), c.topRight);
        EXPECT_EQ(bool(filled(700, 500)), c.bottomRight);
        EXPECT_EQ(bool(filled(500, 500)), c.bottomLeft);
    }
}

TEST_P(DrawListRendererTest, ColoursAreClampedOnlyWhenDrawnAndAlphaBlends) {
    SoftwareCanvas canvas(kW, kH, kCatalogue);
    canvas.software = GetParam();
    DrawList list;
    list.AddImage("White", {0, 0, 200, 200}, {2.0f, -1.0f, 0.5f, 0.5f});  // over the background
    list.AddImage("", {400, 0, 200, 200}, {1.5f, 1.5f, -0.5f, 3.0f});      // no sprite: a plain quad
    canvas.Render(list, Color::black());
    // The tint is clamped to (1, 0, 0.5) before blending at alpha 0.5 over black: 255 x 0.5 is
    // about 128, and 255 x 0.5 x 0.5 about 64. Clamped only after blending, red would be 2 x 0.5 =
    // 1 and come out as 255.
    EXPECT_TRUE(Near(At(canvas, 100, 100), 128, 0, 64));
    // Here the alpha of 3 counts as 1, so the quad is opaque, and the blue of -0.5 becomes 0.
    EXPECT_TRUE(Near(At(canvas, 500, 100), 255, 255, 0));
}

TEST_P(DrawListRendererTest, ClipRectanglesCutWhatIsDrawn) {
    SoftwareCanvas canvas(kW, kH, kCatalogue);
    canvas.software = GetParam();
    DrawList list;
    DrawCommand& big = list.AddImage("White", {0, 0, 1000, 1000}, Color::red());
    big.clipped = true;
    // The clip is in reference units like the image's rectangle, so only 200 to 400 in both
    // directions stays red. The points (100, 100) and (500, 300) are inside the image but outside
    // the clip.
    big.clip = {200, 200, 200, 200};
    DrawCommand& outside = list.AddImage("White", {1200, 0, 100, 100}, Color::red());
    outside.clipped = true;
    outside.clip = {0, 0, 100, 100};  // does not meet its image: nothing drawn
    canvas.Render(list, kBackground);
    EXPECT_TRUE(Near(At(canvas, 300, 300), 255, 0, 0));
    EXPECT_TRUE(Near(At(canvas, 100, 100), 51, 102, 153));
    EXPECT_TRUE(Near(At(canvas, 500, 300), 51, 102, 153));
    EXPECT_TRUE(Near(At(canvas, 1250, 50), 51, 102, 153));
}

// Pictures drawn far larger than the window (35 M pixels here) are drawn by the part that
// shows: their edges on screen stay where they are, mirrored or not, inside a clip too.
TEST_P(DrawListRendererTest, PicturesFarLargerThanTheWindowKeepTheirEdges) {
    SoftwareCanvas canvas(kW, kH, kCatalogue);
    canvas.software = GetParam();
    // White looks the same mirrored, so both rounds expect the same pixels. A mirrored picture
    // whose visible part was taken from the wrong end would move the edges.
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "as painted");
        DrawList list;
        list.AddImage("White", {-20000, -3000, 20500, 7000}, Color::red()).flipX = mirrored;  // right edge at 500
        list.AddImage("White", {1500, -3000, 20000, 7000}, Color::green()).flipX = mirrored;  // left edge at 1500
        // Covers the whole reference area and is drawn last, so without its clip it would hide
        // both other images. Only the square from (800, 700) to (1000, 900) may turn blue.
        DrawCommand& clipped = list.AddImage("White", {-20000, -3000, 40000, 7000}, Color{0.0f, 0.0f, 1.0f, 1.0f});
        clipped.flipX = mirrored;
        clipped.clipped = true;
        clipped.clip = {800, 700, 200, 200};
        canvas.Render(list, kBackground);
        EXPECT_TRUE(Near(At(canvas, 20, 300), 255, 0, 0));
        // The points at 490 and 510 stand 10 reference units, 5 window pixels, on either side of
        // the edge at 500; 1490 and 1510 do the same for the edge at 1500.
        EXPECT_TRUE(Near(At(canvas, 490, 300), 255, 0, 0));
        EXPECT_TRUE(Near(At(canvas, 510, 300), 51, 102, 153));
        EXPECT_TRUE(Near(At(canvas, 1490, 300), 51, 102, 153));
        EXPECT_TRUE(Near(At(canvas, 1510, 300), 0, 255, 0));
        EXPECT_TRUE(Near(At(canvas, 1900, 1000), 0, 255, 0));
        EXPECT_TRUE(Near(At(canvas, 900, 800), 0, 0, 255));
        EXPECT_TRUE(Near(At(canvas, 900, 650), 51, 102, 153));
        EXPECT_TRUE(Near(At(canvas, 1050, 800), 51, 102, 153));
    }
}

TEST_P(DrawListRendererTest, BorderedSpritesKeepTheirCornersWhenStretched) {
    SoftwareCanvas canvas(kW, kH, kCatalogue);
    canvas.software = GetParam();
    DrawList list;
    DrawCommand& panel = list.AddImage("Panel", {0, 0, 800, 200}, Color::white());
    panel.sliced = true;
    canvas.Render(list, Color::black());
    // Corner radius 28 reference px = 14 window px, whatever the stretch.
    EXPECT_TRUE(Near(canvas.Pixel(1, 31), 0, 0, 0)) << "the rounded corner is cut";
    // At x = 20 the pixel is 6 past the end of the 14 pixel corner, so it tells a kept corner from
    // a stretched one; the same pixel is read again below with the opposite result.
    EXPECT_TRUE(Near(canvas.Pixel(20, 31), 255, 255, 255)) << "the top edge is straight past the corner";
    EXPECT_TRUE(Near(canvas.Pixel(200, 80), 255, 255, 255));

    // The 128 wide sprite now stretches to 800, 6.25 times, so its radius of 28 becomes 175
    // reference units, about 87 window pixels, across. Pixel (20, 31) then falls in the cut
    // corner.
    panel.sliced = false;  // simply stretched, the corner grows with the width
    canvas.Render(list, Color::black());
    EXPECT_TRUE(Near(canvas.Pixel(20, 31), 0, 0, 0));
}

TEST_P(DrawListRendererTest, MissingSpriteDrawsMagentaAndLogsOnce) {
    SoftwareCanvas canvas(kW, kH, kCatalogue);
    canvas.software = GetParam();
    DrawList list;
    list.AddImage("NoSuchSprite", {0, 0, 200, 200}, Color::white());
    list.AddImage("NoSuchSprite", {400, 0, 200, 200}, Color::white());
    LogCapture log;
    canvas.Render(list, kBackground);
    canvas.Render(list, kBackground);
    EXPECT_TRUE(Near(At(canvas, 100, 100), 255, 0, 255));
    EXPECT_TRUE(Near(At(canvas, 500, 100), 255, 0, 255));
    // Two images in two frames ask for the missing sprite four times, yet one error is expected:
    // the report is made once per name here, not per use or per frame.
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("SpriteAtlas: no sprite \"NoSuchSprite\""));
}

// The box of the pixels that differ from the background inside a window rectangle.
SDL_Rect InkBox(SoftwareCanvas& canvas, SDL_Rect area, SDL_Color bg) {
    // The box starts inside out, so the first differing pixel sets all four sides. If none
    // differs, the width and height come out negative (for the area used below, -960 and -570),
    // and a check for a minimum width fails instead of passing on an empty picture.
    int l = area.x + area.w, t = area.y + area.h, r = -1, b = -1;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            SDL_Color p = canvas.Pixel(x, y);
            // An exact comparison without alpha: even the faintest smoothed edge of a letter
            // counts as ink.
            if (p.r == bg.r && p.g == bg.g && p.b == bg.b) continue;
            l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
        }
    // The right and bottom sides are the last pixels with ink, hence the + 1.
    return {l, t, r - l + 1, b - t + 1};
}

TEST_P(DrawListRendererTest, TextsAreAlignedInsideTheirRectangle) {
    struct Case {
        DrawAlign x, y;
    };
    const Case cases[] = {{DrawAlign::Start, DrawAlign::Start},
                          {DrawAlign::Center, DrawAlign::Center},
                          {DrawAlign::End, DrawAlign::End}};
    SoftwareCanvas canvas(kW, kH, kCatalogue);
    canvas.software = GetParam();
    const SDL_Rect area{100, 80, 400, 150};  // window pixels of the reference rect below
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.x));
        DrawList list;
        DrawCommand& text = list.AddText("Kitchen", {200, 100, 800, 300}, 60, {1, 1, 0, 1});
        text.alignX = c.x;
        text.alignY = c.y;
        canvas.Render(list, Color::black());
        // Searches the whole area between the bars, not just the text's rectangle, so that letters
        // outside it are found.
        SDL_Rect ink = InkBox(canvas, {0, 30, kW, 540}, {0, 0, 0, 255});
        ASSERT_GT(ink.w, 20);
        EXPECT_GE(ink.x, area.x);
        EXPECT_LE(ink.x + ink.w, area.x + area.w);
        EXPECT_GE(ink.y, area.y);
        EXPECT_LE(ink.y + ink.h, area.y + area.h);
        float middleX = ink.x + ink.w / 2.0f, middleY = ink.y + ink.h / 2.0f;
        if (c.x == DrawAlign::Start) {
            EXPECT_LT(ink.x - area.x, 5);
        } else if (c.x == DrawAlign::Center) {
            EXPECT_NEAR(middleX, area.x + area.w / 2.0f, 4.0f);
            // The vertical limits are wider than the horizontal ones: "Kitchen" has no letter
            // below the baseline, so its ink need not sit in the middle of the line's height.
            EXPECT_NEAR(middleY, area.y + area.h / 2.0f, 8.0f);
        } else {
            EXPECT_LT(area.x + area.w - (ink.x + ink.w), 5);
            EXPECT_LT(area.y + area.h - (ink.y + ink.h), 12);
        }
    }
}

TEST_P(DrawListRendererTest, LongTextsWrapInsideTheirWidth) {
    SoftwareCanvas canvas(kW, kH, kCatalogue);
    canvas.software = GetParam();
    DrawList list;
    DrawCommand& text =
        list.AddText("Tea, coffee and simit for every customer of the day", {200, 100, 600, 600}, 40, Color::white());
    text.wrap = true;
    canvas.Render(list, Color::black());
    SDL_Rect wrapped = InkBox(canvas, {0, 30, kW, 540}, {0, 0, 0, 255});
    // The rectangle starts at reference x 200 and is 600 wide: in the window, 100 plus 300.
    EXPECT_LE(wrapped.x + wrapped.w, 100 + 300);
    EXPECT_GT(wrapped.h, 40) << "more than one line";

    // Changes the command already in the list; the reference still holds because nothing was added
    // since.
    text.wrap = false;
    canvas.Render(list, Color::black());
    SDL_Rect single = InkBox(canvas, {0, 30, kW, 540}, {0, 0, 0, 255});
    EXPECT_GT(single.x + single.w, 100 + 300) << "unwrapped, it runs past the rectangle";
    EXPECT_LT(single.h, 30);
}

TEST_P(DrawListRendererTest, MissingFontsAreLoggedAndTextsLeftOut) {
    engine::testing::TempFolder folder("no_fonts_here");
    const std::string& empty = folder.Path();
    // Opened before the canvas, so that errors logged while the canvas is being made count too.
    LogCapture log;
    SoftwareCanvas canvas(kW, kH, kCatalogue, empty);
    canvas.software = GetParam();
    DrawList list;
    list.AddText("Hello", {0, 0, 800, 200}, 60, Color::white());
    list.AddImage("White", {1000, 0, 100, 100}, Color::red());
    canvas.Render(list, Color::black());
    canvas.Render(list, Color::black());
    EXPECT_TRUE(log.Contains("FontLibrary: no regular font"));
    EXPECT_EQ(log.ErrorCount(), 1) << "said once";
    EXPECT_TRUE(Near(At(canvas, 1050, 50), 255, 0, 0)) << "the rest of the frame is drawn";
}

TEST(FontLibraryTest, FontsAreFoundBySearchWhenNotAtTheirUsualPlace) {
    engine::testing::TempFolder folder("moved_fonts");
    const std::string& root = folder.Path();
    std::filesystem::create_directories(root + "/elsewhere");
    // Needs this DejaVu file on the machine: copy_file throws when the source is missing, and the
    // test fails. Overwriting lets a copy left by an earlier run pass.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", root + "/elsewhere/DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    LogCapture log;
    FontLibrary fonts(root);
    EXPECT_EQ(fonts.FontFile(FontLibrary::Face::Regular), root + "/elsewhere/DejaVuSans.ttf");
    // The folder holds a single font, so both faces must end at the same file.
    EXPECT_EQ(fonts.FontFile(FontLibrary::Face::Bold), root + "/elsewhere/DejaVuSans.ttf") << "bold falls back";
    EXPECT_TRUE(log.Contains("FontLibrary: the bold font is " + root + "/elsewhere/DejaVuSans.ttf"));
    EXPECT_EQ(FontLibrary::FaceForTerm("CarterOne"), FontLibrary::Face::Bold);
    EXPECT_EQ(FontLibrary::FaceForTerm("Regular"), FontLibrary::Face::Regular);
    EXPECT_EQ(FontLibrary::FaceForTerm(""), FontLibrary::Face::Regular);
}

TEST_P(DrawListRendererTest, CircleParticlesAreRound) {
    SoftwareCanvas canvas(kW, kH, kCatalogue);
    canvas.software = GetParam();
    DrawList list;
    // One command serves for both shapes: the list stores commands by value, so the changes after
    // the first Add do not reach the circle.
    DrawCommand c;
    c.kind = DrawKind::Particle;
    c.shape = ParticleShape::Circle;
    c.rect = {100, 100, 200, 200};
    c.color = Color::yellow();
    list.Add(c);
    c.shape = ParticleShape::Square;
    c.rect = {500, 100, 200, 200};
    list.Add(c);
    canvas.Render(list, Color::black());
    EXPECT_TRUE(Near(At(canvas, 200, 200), 255, 235, 4));
    // The circle's centre is (200, 200) and its radius 100; (106, 106) is about 133 away, inside
    // the rectangle but outside the circle. The square's point has the same offset.
    EXPECT_TRUE(Near(At(canvas, 106, 106), 0, 0, 0)) << "the circle's corner is empty";
    EXPECT_TRUE(Near(At(canvas, 506, 106), 255, 235, 4)) << "the square's is not";
}

// A frame with many images to scale makes their pictures together before it draws (on a few
// threads); it draws the same pixels as a frame whose pictures were made on their first use.
// The images skipped by their clip or alpha, turned or filled round, are gone through in order
// too, so the sprites land on the atlas as they would.
TEST(DrawListRendererAheadTest, ScaledPicturesMadeTogetherDrawWhatPicturesMadeOnTheirFirstUseDraw) {
    const char* catalogue = R"({"sprites": [
        {"name": "White", "shape": "rect", "size": [16, 16]},
        {"name": "Panel", "shape": "roundedRect", "radius": 28, "border": 32, "size": [128, 128]},
        {"name": "Dot", "shape": "circle", "size": [64, 64]},
        {"name": "Ring", "shape": "circle", "size": [48, 48], "color": "#FF8800"},
        {"name": "Hidden", "shape": "circle", "size": [40, 40]},
        {"name": "Clear", "shape": "roundedRect", "radius": 8, "size": [40, 40]}
    ]})";
    DrawList list;
    auto image = [&list](const char* sprite, ScreenRect rect, Color color) -> DrawCommand& {
        return list.AddImage(sprite, rect, color);
    };
    image("Panel", {40, 40, 600, 400}, Color::white()).sliced = true;
    image("Panel", {700, 60, 300, 500}, {0.9f, 0.5f, 0.2f, 0.8f}).sliced = true;
    image("Hidden", {0, 0, 200, 200}, Color::white()).clipped = true;  // clip left empty: never drawn
    // 128 reference units are 64 window pixels, the sprite's own size in the catalogue.
    image("Dot", {100, 500, 128, 128}, Color::white());                 // its own size: copied
    image("Dot", {300, 500, 250, 180}, {0.2f, 0.9f, 0.4f, 1.0f}).flipX = true;
    image("Clear", {1200, 100, 300, 300}, {1, 1, 1, 0});  // no alpha: never drawn
    image("Ring", {1100, 400, 333, 222}, Color::white());
    image("Ring", {1500, 600, 90, 300}, Color::white()).flipX = true;
    image("Ring", {1200, 800, 200, 200}, Color::white()).rotation = 30.0f;
    DrawCommand& pie = image("Dot", {1600, 100, 200, 200}, Color::white());
    pie.fill = DrawFill::Radial;
    pie.fillAmount = 0.6f;
    image("White", {0, 900, 1920, 100}, {0.1f, 0.1f, 0.3f, 1.0f});
    image("Clear", {800, 700, 210, 90}, Color::white());
    DrawCommand& bar = image("Panel", {50, 700, 500, 120}, Color::white());
    bar.fill = DrawFill::Horizontal;
    bar.fillAmount = 0.7f;
    DrawCommand& cut = image("Clear", {60, 850, 97, 33}, Color::white());
    cut.clipped = true;
    // The image spans y 850 to 883 and the clip ends at 860, so only its top 10 units show.
    cut.clip = {0, 0, 1920, 860};

    SoftwareCanvas together(kW, kH, catalogue);
    together.Render(list, kBackground);

    // The same list a few images a frame, too few to be made together, and then whole.
    SoftwareCanvas oneByOne(kW, kH, catalogue);
    const std::vector<DrawCommand>& commands = list.Commands();
    // The 14 commands go out in five frames, four of three and one of two, keeping their order, so
    // the sprites are first met in the same order as in the whole list.
    for (size_t first = 0; first < commands.size(); first += 3) {
        DrawList some;
        for (size_t i = first; i < std::min(commands.size(), first + 3); ++i) some.Add(commands[i]);
        oneByOne.Render(some, kBackground);
    }
    // Only this last frame is compared. It must cover what the partial frames left, or their
    // remains would count as differences.
    oneByOne.Render(list, kBackground);

    // Two empty pictures would also be equal, so this looks at the centre of the first panel
    // before comparing.
    EXPECT_TRUE(Near(At(together, 340, 240), 255, 255, 255)) << "the panel was drawn";
    int different = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const SDL_Color a = together.Pixel(x, y), b = oneByOne.Pixel(x, y);
            // Compares exactly, alpha included, as Near would let small differences through.
            // Counting gives one number on failure instead of up to 576,000 messages.
            different += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
    EXPECT_EQ(different, 0) << "pixels that differ";
}

// The parameter true is the blitting path and false the renderer alone; the names appear in the
// test list, so a failure shows which path broke.
INSTANTIATE_TEST_SUITE_P(BothPaths, DrawListRendererTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Blit" : "Renderer"; });

}  // namespace
