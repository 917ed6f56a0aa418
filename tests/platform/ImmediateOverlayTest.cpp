// The window's immediate-mode layer: it sees the input first, keeps from the game only what it
// takes, keeps the system's text input on while it wants it, and is drawn over the interface
// from its triangles and pictures.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ImmediateOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "platform/fixtures/PlatformFixture.h"

using namespace engine;

namespace {

// Drives a platform window with an overlay attached and checks how input and drawing are shared
// between that overlay and the game beneath it. SquareOverlay claims input by returning true and
// logs what it is offered, while Probe counts what still arrives at a game object filling the
// reference area. The fixture wires both together and runs one frame before each test body. Tests
// then push SDL events, step a frame so that the platform handles them, and compare the overlay's
// log with the probe's counters. Neither is reset within a test, so later expectations are running
// totals.
struct Probe : Component, IPointerDownHandler, IPointerUpHandler {
    int presses = 0, releases = 0, backKeys = 0;
    void OnPointerDown(PointerEventData&) override { ++presses; }
    void OnPointerUp(PointerEventData&) override { ++releases; }
    void Update() override { backKeys += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; }
};

// Keeps pointer presses and keys inside its square (window pixels 100..300) and draws it: a
// quad of its one picture (a 2 x 2 picture, red on the left, blue on the right).
class SquareOverlay : public ImmediateOverlay {
public:
    // Stands in for a focused text field: while true, keys and text are claimed and the system's
    // text input is asked for. Tests flip it directly between frames.
    bool wantsText = false;
    // Starts outside the square, so nothing is claimed until PointerMoved has supplied a position.
    float x = -1.0f, y = -1.0f;
    std::vector<std::string> seen;
    int builds = 0;

    void UseFonts(const std::string& regularFile, const std::string&) override { fonts = regularFile; }
    // Only remembers the position and never claims the move. PointerButton and Wheel carry no
    // position of their own and judge by this one, so it has to arrive before them; the tests push
    // button events without any motion event.
    bool PointerMoved(float px, float py) override {
        x = px;
        y = py;
        return false;
    }
    bool PointerButton(int, bool down) override {
        // Logged before the decision, so the list also holds events that the overlay leaves to the
        // game.
        seen.push_back(down ? "down" : "up");
        return Inside();
    }
    bool Wheel(float, float) override { return Inside(); }
    bool Key(KeyCode key, bool down, Modifiers) override {
        seen.push_back(std::string(down ? "key down " : "key up ") + std::to_string(int(key)));
        return wantsText;
    }
    bool TextInput(const std::string& text) override {
        seen.push_back("text " + text);
        return wantsText;
    }
    bool WantsTextInput() const override { return wantsText; }
    void Build(int, int, float) override {
        ++builds;
        // Replaces the previous frame's mesh, so repeated builds don't pile up. The reference
        // below is taken after this, since assign would invalidate an earlier one.
        frame.assign(1, Mesh{});
        Mesh& mesh = frame[0];
        auto corner = [](float px, float py, float u, float v) {
            Vertex vertex;
            vertex.x = px;
            vertex.y = py;
            vertex.u = u;
            vertex.v = v;
            return vertex;
        };
        // Corners run from the top left round to the bottom left, in window pixels with y down.
        // The indices cut the square along the diagonal from corner 0 to corner 2 into two
        // triangles.
        mesh.vertices = {corner(100, 100, 0, 0), corner(300, 100, 1, 0), corner(300, 300, 1, 1), corner(100, 300, 0, 1)};
        mesh.indices = {0, 1, 2, 0, 2, 3};
        Batch batch;
        // Must equal the id handed out by Textures(), which is how the batch names its picture.
        batch.texture = 7;
        // Wider than the 960 x 600 window, so the clip rectangle cuts nothing off the square.
        batch.clipLeft = batch.clipTop = 0;
        batch.clipRight = batch.clipBottom = 1000;
        batch.indexCount = 6;
        mesh.batches = {batch};
    }
    const Frame& LastFrame() const override { return frame; }
    std::vector<Texture> Textures() const override {
        Texture picture;
        picture.id = 7;
        picture.width = 2;
        picture.height = 2;
        picture.version = 1;
        // Points at the overlay's own member, not at a copy, so the bytes last as long as the
        // overlay does.
        picture.rgba = &pixels;
        return {picture};
    }

    std::string fonts;

private:
    // Half-open on both axes: 100 is inside, 300 is not.
    bool Inside() const { return x >= 100 && x < 300 && y >= 100 && y < 300; }
    Frame frame;
    std::vector<uint8_t> pixels{255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255};
};

class ImmediateOverlayTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // The test keeps its own share of the overlay, so it can read the log and change wantsText
        // after handing it to the platform.
        overlay = std::make_shared<SquareOverlay>();
        platform->SetOverlay(overlay);
        // A target over the whole reference area, under the overlay's square.
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* target = Box("Target", canvas, 0, 0, 1920, 1080);
        target->AddComponent<Image>()->color = Color(0.0f, 1.0f, 0.0f, 1.0f);
        probe = target->AddComponent<Probe>();
        // One frame up front, so the interface is laid out and the overlay has been built before a
        // test pushes input.
        Frame();
    }
    void Frame() { platform->Step(1.0f / 60.0f); }

    std::shared_ptr<SquareOverlay> overlay;
    Probe* probe = nullptr;
};

TEST_F(ImmediateOverlayTest, ThePlatformGivesTheOverlayItsTextFace) { EXPECT_FALSE(overlay->fonts.empty()); }

TEST_F(ImmediateOverlayTest, APressTheOverlayTakesNeverReachesTheGameButItsReleaseDoes) {
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 200, 200));
    Push(MouseButton(SDL_MOUSEBUTTONUP, 200, 200));
    Frame();
    EXPECT_EQ(overlay->seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(probe->presses, 0);

    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 600, 400));
    Frame();
    EXPECT_EQ(probe->presses, 1) << "outside its square the game has the press";
    // The overlay answers true for this release as well, yet the game must get it, or its press
    // from (600, 400) would never end.
    Push(MouseButton(SDL_MOUSEBUTTONUP, 200, 200));
    Frame();
    // One in total: the earlier release at (200, 200), whose press the game never had, was not
    // counted by the probe.
    EXPECT_EQ(probe->releases, 1) << "a release over the overlay still ends the game's press";
}

TEST_F(ImmediateOverlayTest, KeysGoToTheGameUnlessTheOverlayIsTyping) {
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(Key(SDL_KEYUP, SDLK_ESCAPE));
    Frame();
    EXPECT_EQ(probe->backKeys, 1);
    EXPECT_EQ(overlay->seen, (std::vector<std::string>{"key down 27", "key up 27"})) << "the overlay sees them first";
    EXPECT_FALSE(SDL_IsTextInputActive());

    overlay->wantsText = true;
    // The platform asks WantsTextInput() while stepping, so the change shows only after a frame.
    Frame();
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the system's text input follows the overlay";
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(Key(SDL_KEYUP, SDLK_ESCAPE));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "42");
    Push(text);
    Frame();
    // Still the one from the first half; a second Escape reaching the game would make it 2.
    EXPECT_EQ(probe->backKeys, 1) << "Escape while typing is the overlay's";
    EXPECT_EQ(overlay->seen.back(), "text 42");
    overlay->wantsText = false;
    Frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(ImmediateOverlayTest, ItsTrianglesAreDrawnOverTheInterfaceWithItsPicture) {
    EXPECT_GE(overlay->builds, 1);
    SDL_Surface* shot = Screenshot("immediate_overlay.png");
    ASSERT_NE(shot, nullptr);
    // The square is 200 pixels wide, so x = 120 gives u = 0.1 and x = 280 gives u = 0.9. Both lie
    // well away from the middle, where filtering may blend the two colours.
    EXPECT_TRUE(NearColor(PixelOf(shot, {120, 200}), 255, 0, 0, 40)) << "the picture's left half";
    EXPECT_TRUE(NearColor(PixelOf(shot, {280, 200}), 0, 0, 255, 40)) << "its right half";
    EXPECT_TRUE(NearColor(PixelOf(shot, {600, 400}), 0, 255, 0)) << "the interface around it";
    SDL_FreeSurface(shot);

    platform->SetOverlay(nullptr);
    // A screenshot saves the last frame drawn, so one without the overlay has to be drawn first.
    Frame();
    shot = Screenshot("immediate_overlay_removed.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(NearColor(PixelOf(shot, {200, 200}), 0, 255, 0)) << "a removed overlay is not drawn";
    SDL_FreeSurface(shot);
}

}  // namespace
