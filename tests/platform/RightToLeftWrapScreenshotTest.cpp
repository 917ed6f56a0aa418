// An Arabic text too wide for its box, as the translations give it (in visual order, one line),
// drawn wrapped on two lines: the start of the sentence on the first line, each line read from
// the right. The picture is kept in the test output folder.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/localization/RTLFixer.h"
#include "platform/fixtures/SoftwareCanvas.h"

using namespace engine;
using engine::testing::SoftwareCanvas;

namespace {

constexpr int kW = 960, kH = 600;
// "Serve the hot tea" / "to every customer": the two lines in reading order.
const std::string kFirst = "قدم الشاي الساخن";
const std::string kSecond = "لكل زبون";
const std::string kSecondFirstWord = "لكل";
constexpr float kFontSize = 64.0f;  // 32 pixels in the half-size window

float WindowWidth(SoftwareCanvas& canvas, const std::string& visual) {
    int w = 0;
    TTF_SizeUTF8(canvas.fonts->Get(FontLibrary::Face::Regular, int(kFontSize / 2)), visual.c_str(), &w, nullptr);
    return float(w);
}

// The drawn picture of a text in the box, wrapped at its width or not.
std::vector<Uint32> Drawn(SoftwareCanvas& canvas, const std::string& text, float boxWidth, bool wrap) {
    DrawList list;
    DrawCommand& command = list.AddText(text, {100, 300, boxWidth, 400}, kFontSize, Color::white());
    command.wrap = wrap;
    command.alignX = DrawAlign::End;
    canvas.Render(list, Color::black());
    const Uint32* pixels = static_cast<const Uint32*>(canvas.surface->pixels);
    return std::vector<Uint32>(pixels, pixels + (canvas.surface->pitch / 4) * canvas.surface->h);
}

int InkRows(const std::vector<Uint32>& picture, int width, int rowFrom, int rowTo) {
    int rows = 0;
    for (int y = rowFrom; y < rowTo; ++y)
        for (int x = 0; x < width; ++x)
            if ((picture[size_t(y * width + x)] & 0x00FFFFFFu) != 0) {
                ++rows;
                break;
            }
    return rows;
}

TEST(RightToLeftWrapScreenshotTest, AWrappedArabicTextShowsItsFirstLineFirst) {
    SoftwareCanvas canvas(kW, kH);
    const std::string oneLine = RTLFixer::Fix(kFirst + " " + kSecond, 0, true);
    const std::string firstLine = RTLFixer::Fix(kFirst, 0, true);
    const std::string secondLine = RTLFixer::Fix(kSecond, 0, true);
    // Room for the first line, not for the first word of the second as well (reference pixels).
    const float firstWidth = WindowWidth(canvas, firstLine);
    const float tooWide = WindowWidth(canvas, RTLFixer::Fix(kFirst + " " + kSecondFirstWord, 0, true));
    ASSERT_GT(firstWidth, 100.0f) << "the font has Arabic letters";
    const float box = firstWidth + tooWide;

    const std::vector<Uint32> wrapped = Drawn(canvas, oneLine, box, true);
    canvas.Save("platform_arabic_wrap.png");
    // Half size: the box's top is window row 30 + 150; a line of 32 px is about 37 rows high.
    EXPECT_GT(InkRows(wrapped, kW, 180, 217), 10) << "a first line";
    EXPECT_GT(InkRows(wrapped, kW, 217, 260), 10) << "and a second";
    EXPECT_EQ(InkRows(wrapped, kW, 260, 600), 0) << "and no third";

    const std::vector<Uint32> rightOrder = Drawn(canvas, firstLine + "\n" + secondLine, box, false);
    const std::vector<Uint32> reversed = Drawn(canvas, secondLine + "\n" + firstLine, box, false);
    EXPECT_TRUE(wrapped == rightOrder) << "the same picture as the two lines given in reading order";
    EXPECT_FALSE(wrapped == reversed);
    EXPECT_FALSE(Drawn(canvas, oneLine, box, false) == wrapped) << "unwrapped, it is one line";
}

}  // namespace
