// What the renderer is handed: order, colours, clips.
#include "engine/ui/fixtures/UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RaycastBlocker.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

class DrawListTest : public UiFixture {
protected:
    // Turns the items into object names in drawing order, so a test can compare the whole order at
    // once.
    std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
        std::vector<std::string> names;
        for (const auto& i : items) names.push_back(i.graphic->gameObject().name);
        return names;
    }
};

TEST_F(DrawListTest, BackToFrontByCanvasOrderThenHierarchy) {
    // Made first but with the higher order, so creation order alone would give the wrong result.
    GameObject* high = MakeCanvas("High", 2);
    MakeBox("Popup", high, 0, 0, 10, 10);
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* panel = MakeBox("Panel", low, 0, 0, 10, 10);
    MakeBox("Icon", panel, 0, 0, 10, 10);
    MakeBox("Later", low, 0, 0, 10, 10);
    // The blocker only takes part in hit tests and must not appear among the drawn items.
    MakeBox("Blocker", low, 0, 0, 10, 10, false)->AddComponent<RaycastBlocker>();
    EXPECT_EQ(Names(UiDrawList::Collect()), (std::vector<std::string>{"Panel", "Icon", "Later", "Popup"}));
}

TEST_F(DrawListTest, ColoursAreClampedOnlyWhenDrawnAndTakeTheGroupAlpha) {
    GameObject* c = MakeCanvas("C");
    GameObject* screen = MakeBox("Screen", c, 0, 0, 100, 100, false);
    screen->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* image = MakeBox("Glow", screen, 0, 0, 100, 100)->GetComponent<Image>();
    // The values lie outside 0 to 1 on purpose. The alpha is clamped before the group is applied:
    // 1.5 becomes 1 and then 0.5, whereas multiplying first would give 0.75.
    image->color = {2.0f, -1.0f, 0.5f, 1.5f};
    auto items = UiDrawList::Collect();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].color, (Color{1.0f, 0.0f, 0.5f, 0.5f}));
    // Collecting must not write the clamped colour back to the image.
    EXPECT_EQ(image->color, (Color{2.0f, -1.0f, 0.5f, 1.5f}));
    screen->GetComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_TRUE(UiDrawList::Collect().empty()) << "fully transparent graphics are left out";
}

TEST_F(DrawListTest, ImageFieldsFillAndCornersReachTheRenderer) {
    GameObject* c = MakeCanvas("C");
    Image* bar = MakeBox("Timer", c, 100, 200, 300, 40)->GetComponent<Image>();
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // The setter holds the amount between 0 and 1, so the renderer never gets 1.7 or -0.2.
    bar->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    bar->SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    bar->SetFillAmount(0.25f);
    auto items = UiDrawList::Collect();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].image, bar);
    EXPECT_FLOAT_EQ(items[0].image->fillAmount(), 0.25f);
    // Corner 0 is the bottom left and corner 2 the top right: 100 + 300 = 400 and 200 + 40 = 240.
    EXPECT_EQ(items[0].corners[0], (Vector2{100, 200}));
    EXPECT_EQ(items[0].corners[2], (Vector2{400, 240}));
    EXPECT_FALSE(items[0].clipped);
}

TEST_F(DrawListTest, MasksClipTheirChildrenToTheirScreenBounds) {
    GameObject* c = MakeCanvas("C");
    GameObject* view = MakeBox("View", c, 100, 100, 200, 200);
    // Hides the mask's own image but keeps it clipping, so only Row is left in the list.
    view->AddComponent<Mask>()->showMaskGraphic = false;
    // The row is 500 wide and reaches far beyond the 200 of the view. The item keeps its clip as a
    // rectangle on the screen, here the bounds of the view.
    MakeBox("Row", view, 0, 0, 500, 50);
    auto items = UiDrawList::Collect();
    ASSERT_EQ(items.size(), 1u) << "the hidden mask graphic is not drawn";
    EXPECT_TRUE(items[0].clipped);
    EXPECT_EQ(items[0].clip, (Rect{100, 100, 200, 200}));
}

TEST_F(DrawListTest, TextSizesScaleWithTheCanvas) {
    Screen::SetResolution(1280, 720);
    GameObject* c = MakeCanvas("C");
    // With its defaults the scaler gives 1280 / 1920 = 2/3, so a font size of 48 is drawn 32
    // pixels high.
    c->AddComponent<CanvasScaler>();
    auto* t = MakeBox("Title", c, 0, 0, 600, 100, false)->AddComponent<Text>();
    t->text = "Brisola";
    t->fontSize = 48;
    auto items = UiDrawList::Collect();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].text, t);
    // The item carries the scale beside the text, and the authored font size stays 48.
    EXPECT_NEAR(items[0].pixelScale.y * float(t->fontSize), 32.0f, 1e-4);
}

}  // namespace
