/*
 * Checks the path from a canvas item to the screen in two stages. The CanvasDrawerTest cases build
 * a UiDrawItem by hand, pass it to CanvasDrawer::ToCommand and compare the resulting DrawCommand,
 * without drawing a frame. The particle test goes the whole way: it builds a scene, steps the
 * platform and reads pixels from a screenshot. Items measure y upwards from the bottom left while
 * commands measure it downwards in a 1080 high space, so many expected values have the form 1080
 * minus a top edge.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/fixtures/PlatformFixture.h"
#include "platform/sdl/CanvasDrawer.h"

using namespace engine;

namespace {

class CanvasDrawerTest : public RuntimeFixture {};

// Corners in screen pixels from the bottom left: bottom-left, top-left, top-right, bottom-right.
UiDrawItem ItemWithCorners(const Image& image, Vector2 bl, Vector2 tl, Vector2 tr, Vector2 br) {
    // The item holds plain pointers to the caller's image, which must outlive it. Later changes to
    // the image are seen by the next ToCommand call.
    UiDrawItem item;
    item.graphic = &image;
    item.kind = Graphic::DrawKind::Image;
    item.image = &image;
    item.corners = {bl, tl, tr, br};
    item.color = Color::white();
    return item;
}

TEST_F(CanvasDrawerTest, CornersBecomeARectangleWithRotationAndMirror) {
    struct Case {
        const char* what;
        Vector2 bl, tl, tr, br;
        ScreenRect rect;  // reference space, y down
        float rotation;
        bool flipX;
    };
    // Upright: the top edge at 980 becomes y = 1080 - 980 = 100. Turned: the rectangle is the one
    // before rotation, 200 x 100 about the same centre, and the angle is negative because y now
    // points down. Mirrored: the bottom edge runs leftwards while the left edge still runs up,
    // which no rotation can produce, so flipX carries it.
    const Case cases[] = {
        {"upright", {100, 880}, {100, 980}, {300, 980}, {300, 880}, {100, 100, 200, 100}, 0.0f, false},
        // A quarter turn counter-clockwise (the engine's positive z) around (200, 930).
        {"turned", {250, 830}, {150, 830}, {150, 1030}, {250, 1030}, {100, 100, 200, 100}, -90.0f, false},
        {"mirrored", {300, 880}, {300, 980}, {100, 980}, {100, 880}, {100, 100, 200, 100}, 0.0f, true},
    };
    Image* image = GameObject::Create("Image")->AddComponent<Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawCommand out;
        ASSERT_TRUE(CanvasDrawer::ToCommand(ItemWithCorners(*image, c.bl, c.tl, c.tr, c.br), out));
        EXPECT_NEAR(out.rect.x, c.rect.x, 1e-3f);
        EXPECT_NEAR(out.rect.y, c.rect.y, 1e-3f);
        EXPECT_NEAR(out.rect.w, c.rect.w, 1e-3f);
        EXPECT_NEAR(out.rect.h, c.rect.h, 1e-3f);
        EXPECT_NEAR(out.rotation, c.rotation, 1e-3f);
        EXPECT_EQ(out.flipX, c.flipX);
    }
    DrawCommand out;
    EXPECT_FALSE(CanvasDrawer::ToCommand(ItemWithCorners(*image, {5, 5}, {5, 5}, {5, 5}, {5, 5}), out))
        << "a rectangle of no size draws nothing";
}

TEST_F(CanvasDrawerTest, ImagesAndTextsKeepTheirSettings) {
    Image* image = GameObject::Create("Bar")->AddComponent<Image>();
    image->sprite = Sprite("BarFill", 256, 32);
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Vertical;
    image->fillOrigin = 1;
    image->SetFillAmount(0.25f);
    UiDrawItem item = ItemWithCorners(*image, {0, 0}, {0, 100}, {400, 100}, {400, 0});
    // The tint is taken from the item, whose colour is set apart from the image's own.
    item.color = {0.5f, 1.0f, 0.0f, 0.5f};
    item.clipped = true;
    item.clip = Rect(10, 20, 300, 50);  // bottom-left origin
    DrawCommand c;
    ASSERT_TRUE(CanvasDrawer::ToCommand(item, c));
    EXPECT_EQ(c.kind, DrawKind::Image);
    EXPECT_EQ(c.sprite, "BarFill");
    EXPECT_EQ(c.fill, DrawFill::Vertical);
    EXPECT_EQ(c.fillOrigin, 1);
    EXPECT_FLOAT_EQ(c.fillAmount, 0.25f);
    EXPECT_EQ(c.color, item.color);
    ASSERT_TRUE(c.clipped);
    // The clip's top edge is 20 + 50 = 70 above the bottom, which is y = 1010 measured downwards.
    EXPECT_FLOAT_EQ(c.clip.y, 1080.0f - 70.0f);
    EXPECT_FLOAT_EQ(c.clip.h, 50.0f);

    // The same item and command are used again, so this also shows that the earlier Vertical fill
    // is overwritten and doesn't linger in c.
    image->type = Image::Type::Simple;
    image->preserveAspect = true;  // 256 x 32 inside 400 x 100: 400 x 50, centred
    ASSERT_TRUE(CanvasDrawer::ToCommand(item, c));
    EXPECT_EQ(c.fill, DrawFill::None);
    EXPECT_FLOAT_EQ(c.rect.w, 400.0f);
    EXPECT_FLOAT_EQ(c.rect.h, 50.0f);
    // The box's top is at 1080 - 100 = 980, and the 50 units left over are split evenly, moving
    // the image down by 25 to 1005.
    EXPECT_FLOAT_EQ(c.rect.y, 1080.0f - 100.0f + 25.0f);

    Text* text = GameObject::Create("Label")->AddComponent<Text>();
    // The non-ASCII letter shows that the text's bytes reach the command unchanged.
    text->text = "Çay";
    text->font = "CarterOne";
    text->fontSize = 30;
    text->alignment = Text::TextAnchor::LowerRight;
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    UiDrawItem words;
    words.graphic = text;
    words.kind = Graphic::DrawKind::Text;
    words.text = text;
    words.corners = {Vector2{0, 0}, Vector2{0, 100}, Vector2{400, 100}, Vector2{400, 0}};
    // The corners are already in pixels but fontSize is not, so the scale applies to the font: 30
    // * 2 = 60.
    words.pixelScale = {2.0f, 2.0f};
    ASSERT_TRUE(CanvasDrawer::ToCommand(words, c));
    EXPECT_EQ(c.kind, DrawKind::Text);
    EXPECT_EQ(c.text, "Çay");
    EXPECT_EQ(c.fontTerm, "CarterOne");
    EXPECT_FLOAT_EQ(c.fontSize, 60.0f) << "canvas units to pixels";
    // One anchor splits into two alignments; LowerRight is the end on both axes.
    EXPECT_EQ(c.alignX, DrawAlign::End);
    EXPECT_EQ(c.alignY, DrawAlign::End);
    EXPECT_FALSE(c.wrap);
    text->text.clear();
    EXPECT_FALSE(CanvasDrawer::ToCommand(words, c)) << "an empty text draws nothing";
}

class ParticleDrawingTest : public PlatformFixture {
protected:
    // Makes a single dot that stays put: one burst of one particle at time zero, no steady
    // emission, no speed and a point shape. Its ten-second life far outlasts the steps taken in
    // the test, so its pixel position can be worked out from where alone.
    ParticleSystem* StillRedDots(GameObject* parent, Vector3 where) {
        GameObject* go = GameObject::Create("Sparks", parent);
        go->transform().localPosition = where;
        auto* system = go->AddComponent<ParticleSystem>();
        system->main.startSpeed = 0.0f;
        system->main.startSize = 0.5f;
        system->main.startLifetime = 10.0f;
        system->main.startColor = Color::red();
        system->emission.rateOverTime = 0.0f;
        system->emission.bursts = {{0.0f, 1}};
        system->shape.type = ParticleSystem::ShapeType::Point;
        return system;
    }
};

TEST_F(ParticleDrawingTest, WorldParticlesAreSeenByTheMainCameraAndCanvasOnesFadeWithTheirGroup) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color::black();  // 5 units up: 108 px a unit
    ParticleSystem* world = StillRedDots(nullptr, {2.0f, 1.0f, 0.0f});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* faded = GameObject::Create("Faded", canvas);
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    ParticleSystem* ui = StillRedDots(faded, {400.0f, 300.0f, 0.0f});  // from the canvas's middle
    // Set before the first Step, because the burst at time zero gives the particle its size as it
    // is emitted.
    ui->main.startSize = 60.0f;  // canvas units are pixels
    platform->Step(0.1f);
    platform->Step(0.1f);
    // Checked before the pixels, so a missing particle is told apart from one drawn in the wrong
    // place.
    ASSERT_EQ(world->particleCount(), 1);
    ASSERT_EQ(ui->particleCount(), 1);

    SDL_Surface* shot = Screenshot("platform_particles.png");
    ASSERT_NE(shot, nullptr);
    // World (2, 1) is screen (960 + 216, 540 + 108); a 54 px dot there.
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(960 + 216, 540 + 108)), 255, 0, 0));
    // The dot reaches 27 px from its centre, so 40 px to the side must show the black background.
    // This catches a dot drawn too large.
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(960 + 216 + 40, 540 + 108)), 0, 0, 0));
    // Red at alpha 0.5 over black gives about 255 / 2 = 128.
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(960 + 400, 540 + 300)), 128, 0, 0)) << "half faded";
    // The canvas dot has a radius of 30 px, and this point is 40 px above its centre.
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(960 + 400, 540 + 340)), 0, 0, 0));
    // The surface belongs to the test once Screenshot returns it, so it is freed here after the
    // last pixel is read.
    SDL_FreeSurface(shot);
}

}  // namespace
