// The tester panel's immediate-mode drawing without a window: the overlay's frames, its banner
// and frame-rate label, and its buttons pressed through the overlay's pointer input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "devtools/FPSCounter.h"
#include "devtools/screens/DeveloperScenes.h"
#include "devtools/screens/ImGuiOverlay.h"
#include "devtools/screens/TesterPanelWindow.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/game/SavedStateFixture.h"

namespace {

using engine::ImmediateOverlay;

// Draws the tester panel through the overlay without a window, and inspects the resulting meshes
// and item boxes. Overlay frames and game frames are separate: Draw builds overlay frames, while
// Frame advances the game. Pointer and key calls return whether the overlay keeps the input from
// the game, and the tests check that answer as well as the effect on the wallet, the switches or
// the active scene. A Cheater must exist and a frame must have been drawn before an item has a box
// to click.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

class TesterPanelWindowTest : public SavedStateFixture {
protected:
    void SetUp() override {
        SavedStateFixture::SetUp();
        Cheater::IsActive = false;
        Cheater::Instance.Reset();
        window = std::make_shared<TesterPanelWindow>();
        // The callback reads the window through this fixture each time the overlay builds a frame,
        // so the window has to exist for as long as the overlay does.
        overlay = std::make_unique<ImGuiOverlay>([this](ImGuiOverlay& o) { window->Draw(o); });
    }
    void TearDown() override {
        // The overlay goes first, so no frame can be built while the scene and the panel are being
        // taken down.
        overlay.reset();
        SavedStateFixture::TearDown();
        Cheater::IsActive = false;
        Cheater::Instance.Reset();
    }

    Cheater* Panel() {
        Cheater* panel = engine::GameObject::Create("Cheater")->AddComponent<Cheater>();
        Frame();
        return panel;
    }
    void Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) overlay->Build(kWidth, kHeight, 1.0f / 60.0f);
    }
    // A click at the middle of a drawn item, as the window's mouse gives it.
    bool Click(const std::string& label) {
        // The box comes from the last drawn frame, so an item that was not drawn cannot be clicked
        // and gives false. A frame after the move lets the overlay see what lies under the pointer
        // before the press. Press and release are sent together, and the two frames after them let
        // the item react to both.
        const engine::Rect* at = window->ItemRect(label);
        if (!at) return false;
        overlay->PointerMoved(at->center().x, at->center().y);
        Draw();
        const bool kept = overlay->PointerButton(0, true);
        overlay->PointerButton(0, false);
        Draw(2);
        return kept;
    }
    // Whether the last frame has a vertex of this colour inside the box.
    bool Drew(uint8_t r, uint8_t g, uint8_t b, const engine::Rect& box) const {
        // Looks at vertices and not at filled pixels, so a shape that covers the box with all its
        // corners outside would not be found. The box is widened by one pixel on each side for
        // edges that fall just outside.
        for (const ImmediateOverlay::Mesh& mesh : overlay->LastFrame())
            for (const ImmediateOverlay::Vertex& v : mesh.vertices)
                if (v.r == r && v.g == g && v.b == b && v.a > 0 && v.x >= box.x - 1 && v.x <= box.x + box.width + 1 &&
                    v.y >= box.y - 1 && v.y <= box.y + box.height + 1)
                    return true;
        return false;
    }
    size_t Vertices() const {
        size_t count = 0;
        for (const auto& mesh : overlay->LastFrame()) count += mesh.vertices.size();
        return count;
    }

    std::shared_ptr<TesterPanelWindow> window;
    std::unique_ptr<ImGuiOverlay> overlay;
};

TEST_F(TesterPanelWindowTest, WithoutAPanelNothingIsDrawnAndNothingIsKept) {
    Draw(2);
    EXPECT_EQ(Vertices(), 0u);
    EXPECT_EQ(window->ItemRect("Add coins"), nullptr);
    overlay->PointerMoved(kWidth - 100.0f, 50.0f);
    Draw();
    EXPECT_FALSE(overlay->PointerButton(0, true)) << "the game keeps its input";
    // Releases the button, so that the overlay is not left with a press still held.
    overlay->PointerButton(0, false);
}

TEST_F(TesterPanelWindowTest, TheAddCoinsButtonAddsTheAmountAndKeepsTheClickFromTheGame) {
    Panel();
    // Read after the panel exists, because the panel's first-start grant changes the balance too.
    const int before = SaveManager::GetCoinCount();
    Draw(2);
    ASSERT_NE(window->ItemRect("Add coins"), nullptr);
    EXPECT_TRUE(Click("Add coins"));
    EXPECT_EQ(SaveManager::GetCoinCount(), before + 1000);
    EXPECT_TRUE(Logs().Contains("Cheater: 1000 coins added"));

    overlay->PointerMoved(20.0f, kHeight - 80.0f);  // over the game, away from the panel
    Draw();
    EXPECT_FALSE(overlay->PointerButton(0, true));
    overlay->PointerButton(0, false);
    Draw();
    EXPECT_EQ(SaveManager::GetCoinCount(), before + 1000);
}

TEST_F(TesterPanelWindowTest, ThePanelsSwitchesRunTheirValueChange) {
    Cheater* panel = Panel();
    Draw(2);
    // The switch has no box until its section is open, so the heading is clicked first. One click
    // on the switch then changes three options.
    ASSERT_TRUE(Click("Switches"));
    ASSERT_NE(window->ItemRect("EnableDailyBonusCheat"), nullptr) << "the section opened";
    Click("EnableDailyBonusCheat");
    EXPECT_TRUE(panel->CheaterOptions.EnableDailyBonusCheat);
    EXPECT_TRUE(panel->CheaterOptions.MakeDailyBonusCheckLocalTime);
    EXPECT_EQ(panel->CheaterOptions.EarnDailyBonusInMinutes, 5);
    EXPECT_TRUE(Cheater::IsOn(&Cheater::CheaterValues::EnableDailyBonusCheat));
}

TEST_F(TesterPanelWindowTest, TheDeveloperScreensOpenFromThePanel) {
    Panel();
    // A scene without objects stands under the real scene's name, since the test needs the load to
    // happen and not the screen itself.
    Assets().Add(std::string("Scenes/") + DeveloperScenes::EconomyCalculator, R"({"objects": []})");
    Draw(2);
    Click("Upgrade economy");
    Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), DeveloperScenes::EconomyCalculator);
    ASSERT_TRUE(Cheater::Instance) << "the panel survives the load";
    Draw(2);
    EXPECT_NE(window->ItemRect("Level-data checker"), nullptr);
}

TEST_F(TesterPanelWindowTest, TheBannerIsDrawnWhileItIsOnInTheLowerRightHalf) {
    Cheater* panel = Panel();
    // The box is the right half of the bottom 35 pixels: 1920 / 2 = 960 and 1080 - 35 = 1045, so
    // it ends at the screen's corner.
    const engine::Rect banner = TesterPanelWindow::BannerBox(kWidth, kHeight);
    EXPECT_EQ(banner.x, 960.0f);
    EXPECT_EQ(banner.y, 1045.0f);
    EXPECT_EQ(banner.width, 960.0f);
    EXPECT_EQ(banner.height, 35.0f);
    ASSERT_TRUE(panel->onGUIEnabled);
    Draw();
    EXPECT_TRUE(Drew(0, 0, 0, banner)) << "its black box";
    EXPECT_TRUE(Drew(255, 235, 4, banner)) << "its yellow text";
    panel->onGUIEnabled = false;
    Draw();
    EXPECT_FALSE(Drew(255, 235, 4, banner));
}

TEST_F(TesterPanelWindowTest, TheFrameRateLabelIsDrawnInItsColourAtTheTopLeft) {
    Cheater* panel = Panel();
    panel->CheaterOptions.EnableFPSCounter = true;
    // The option alone is just a flag; SetupFPS is called after it is set, and a game frame runs
    // before the label is drawn.
    panel->SetupFPS();
    Frame();
    const engine::Rect label = TesterPanelWindow::FPSLabelBox(kWidth, kHeight);
    EXPECT_EQ(label.x, 10.0f);
    EXPECT_EQ(label.width, 96.0f);
    EXPECT_EQ(label.height, 108.0f);
    Draw();
    // Its text runs past the box; the first glyph starts inside it.
    EXPECT_TRUE(Drew(255, 0, 185, {label.x, label.y, 300.0f, 120.0f}));
}

TEST_F(TesterPanelWindowTest, TypingGoesToAFocusedFieldAndNotToTheGame) {
    Cheater* panel = Panel();
    Draw(2);
    EXPECT_FALSE(overlay->WantsTextInput());
    EXPECT_FALSE(overlay->Key(engine::KeyCode::Escape, true, {})) << "the back key reaches the game";
    overlay->Key(engine::KeyCode::Escape, false, {});
    Draw();

    // In Dear ImGui the part of a label from "##" on identifies the item without being shown, so
    // this is the amount field next to its button.
    ASSERT_TRUE(Click("##coin"));
    EXPECT_TRUE(overlay->WantsTextInput());
    EXPECT_TRUE(overlay->TextInput("250"));
    Draw();
    EXPECT_TRUE(overlay->Key(engine::KeyCode::Return, true, {})) << "keys go to the field";
    Draw();
    overlay->Key(engine::KeyCode::Return, false, {});
    Draw(2);
    // The typed text replaces the old 1000 instead of being added to it, and Return both stores
    // the value and gives up the focus.
    EXPECT_EQ(panel->coin, 250);
    EXPECT_FALSE(overlay->WantsTextInput());
    const int before = SaveManager::GetCoinCount();
    Click("Add coins");
    EXPECT_EQ(SaveManager::GetCoinCount(), before + 250);
}

}  // namespace
