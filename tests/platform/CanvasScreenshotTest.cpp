#include <gtest/gtest.h>

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/util/LogCapture.h"
#include "platform/fixtures/PlatformFixture.h"

using namespace engine;

namespace {

class CanvasScreenshotTest : public PlatformFixture {
protected:
    Image* AddImage(GameObject* parent, const char* name, const char* sprite, float x, float y, float w, float h,
                    Color color = Color::white()) {
        Image* image = Box(name, parent, x, y, w, h)->AddComponent<Image>();
        image->sprite = SpriteCatalogue::Get(sprite);
        image->color = color;
        return image;
    }

    // The kitchen fixture: emoji on a panel, a half-full bar, a title, a half-transparent
    // group, a mask and a second canvas sorted in front.
    void BuildFixture() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = {0.9f, 0.85f, 0.7f, 0.0f};

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();

        Image* panel = AddImage(canvas, "Panel", "Panel", 60, 560, 1000, 460);
        panel->type = Image::Type::Sliced;
        const char* dishes[] = {"Tea", "Simit", "Kebab", "Soup", "CustomerWoman", "Tip"};
        for (int i = 0; i < 6; ++i) AddImage(canvas, dishes[i], dishes[i], 100 + i * 155, 820, 140, 140);

        AddImage(canvas, "BarBackground", "BarBackground", 100, 640, 800, 80);
        Image* fill = AddImage(canvas, "BarFill", "BarFill", 100, 640, 800, 80);
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->fillOrigin = int(Image::OriginHorizontal::Left);
        fill->SetFillAmount(0.5f);

        GameObject* title = Box("Title", canvas, 60, 380, 1000, 140);
        Text* text = title->AddComponent<Text>();
        text->text = "Brisola Kitchen";
        text->font = "CarterOne";
        text->fontSize = 96;
        text->alignment = Text::TextAnchor::MiddleCenter;
        text->color = {0.6f, 0.2f, 0.1f, 1.0f};

        GameObject* group = Box("Faded", canvas, 1200, 560, 600, 400);
        group->AddComponent<CanvasGroup>()->alpha = 0.5f;
        AddImage(group, "Red", "", 0, 0, 300, 400, {1.0f, 0.0f, 0.0f, 1.0f});
        AddImage(group, "Star", "StarFilled", 320, 100, 260, 260);

        GameObject* window = Box("Window", canvas, 1200, 100, 300, 300);
        window->AddComponent<Image>()->color = {0.1f, 0.1f, 0.5f, 1.0f};
        window->AddComponent<Mask>();
        AddImage(window, "Spill", "", 150, 150, 500, 500, {0.0f, 0.6f, 1.0f, 1.0f});

        GameObject* front = GameObject::Create("FrontCanvas");
        front->AddComponent<Canvas>()->sortingOrder = 5;
        AddImage(front, "Badge", "TipBubble", 1650, 100, 200, 200);
        GameObject* back = GameObject::Create("BackCanvas");  // later in the scene, sorted behind
        back->AddComponent<Canvas>()->sortingOrder = -5;
        AddImage(back, "Under", "", 1600, 50, 300, 300, {0.0f, 0.0f, 0.0f, 1.0f});
    }
};

TEST_F(CanvasScreenshotTest, KitchenFixtureDrawsAsExpected) {
    BuildFixture();
    LogCapture log;
    platform->Step(1.0f / 60.0f);
    EXPECT_EQ(log.ErrorCount(), 0) << (log.Entries().empty() ? "" : log.Entries().front().line);

    SDL_Surface* shot = Screenshot("platform_kitchen_fixture.png");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->w, kWindowW);
    ASSERT_EQ(shot->h, kWindowH);

    // Letterbox bars and the camera's background.
    EXPECT_TRUE(NearColor(PixelOf(shot, {480, 10}), 0, 0, 0));
    EXPECT_TRUE(NearColor(PixelOf(shot, {480, 590}), 0, 0, 0));
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(1100, 1000)), 230, 217, 179));
    // The bar: filled part green, empty part the bar background's colour over its sprite.
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(300, 680)), 0x7B, 0xD1, 0x48));
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(700, 680)), 0x4A, 0x34, 0x28));
    // The half-transparent group: red at half over the background.
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(1350, 760)), (255 + 230) / 2, 217 / 2, 179 / 2));
    // The mask keeps the spill inside its window.
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(1450, 350)), 0, 153, 255));
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(1550, 380)), 230, 217, 179)) << "clipped away";
    // Sorting: the front canvas's badge covers the later but lower-sorted black square.
    SDL_Color badge = PixelOf(shot, WindowPixel(1660, 200));
    EXPECT_TRUE(NearColor(badge, 255, 243, 196, 8)) << "the tip bubble's light rim";
    // Emoji are drawn in colour (the tea is green, not magenta or blank).
    bool colourful = false;
    for (int y = 0; y < 70 && !colourful; ++y)
        for (int x = 0; x < 70 && !colourful; ++x) {
            SDL_Color p = PixelOf(shot, {50 + x, 30 + (1080 - 960) / 2 + y});
            colourful = p.g > p.r + 40 && p.g > p.b + 40;
        }
    EXPECT_TRUE(colourful) << "a green tea bowl";
    SDL_FreeSurface(shot);
}

}  // namespace
