// The game in a window on a real X server (Xvfb), drawn by SDL's OpenGL renderer on Mesa as a
// player's window is, not by the offscreen driver's software path, and played with pointer
// events that come from the X server (xdotool moves and presses its mouse): the story skipped,
// Map 1 opened, level 1 started and a customer served. The window's picture is kept in the test
// output folder.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/ui/PointerInput.h"
#include "engine/util/LogCapture.h"
#include "kitchen/GamePlayController.h"
#include "platform/fixtures/GameWindowFixture.h"
#include "support/XvfbServer.h"
#include "support/game/KitchenBot.h"

namespace {

class X11WindowPlayTest : public GameWindowFixture {
protected:
    bool ChooseDisplay() override {
        logs = std::make_unique<engine::LogCapture>();  // from the window's opening on
        x = std::make_unique<XvfbServer>(1920, 1080);
        EXPECT_TRUE(x->Running()) << x->Problem();
        setenv("DISPLAY", x->Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "opengl", 1);
        return false;
    }
    void SetUp() override {
        GameWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        const std::optional<std::string> found = x->Xdotool({"search", "--sync", "--name", "^Brisola Kitchen"});
        ASSERT_TRUE(found) << x->Problem();
        windowId = found->substr(0, found->find('\n'));
    }
    void TearDown() override {
        logs.reset();
        GameWindowFixture::TearDown();
        x.reset();
    }

    // The X server's mouse, at a pixel of the game's window.
    void MoveMouse(int wx, int wy) {
        ASSERT_TRUE(x->Xdotool({"mousemove", "--window", windowId, std::to_string(wx), std::to_string(wy)}))
            << x->Problem();
    }
    void MouseButton(bool down, int wx, int wy) override {
        MoveMouse(wx, wy);
        ASSERT_TRUE(x->Xdotool({down ? "mousedown" : "mouseup", "1"})) << x->Problem();
    }
    // The headless player's taps and drags, made with the X server's mouse.
    void SendPointer(const engine::PointerInput& input) {
        const engine::Vector2 window = WindowPoint(input.position);
        if (input.kind == engine::PointerInput::Kind::Move)
            MoveMouse(int(window.x), int(window.y));
        else
            MouseButton(input.kind == engine::PointerInput::Kind::Down, int(window.x), int(window.y));
    }
    std::string Errors() const {
        std::string lines;
        for (const auto& entry : logs->Entries())
            if (entry.level == engine::LogLevel::Error) lines += entry.line + "\n";
        return lines;
    }

    std::unique_ptr<XvfbServer> x;
    std::string windowId;
    std::unique_ptr<engine::LogCapture> logs;
};

TEST_F(X11WindowPlayTest, ThePointerOfTheXServerPlaysAFirstCustomerThroughTheOpenGLWindow) {
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(platform->renderer(), &info), 0);
    EXPECT_STREQ(info.name, "opengl");
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    EXPECT_EQ(std::string(SDL_GetWindowTitle(SDL_RenderGetWindow(platform->renderer()))),
              std::string("Brisola Kitchen ") + GAME_VERSION);

    PlayToLevelOne(false);
    ASSERT_FALSE(HasFatalFailure());
    GamePlayController* level = GamePlayController::Instance.Get();

    KitchenBot bot([&] { platform->Step(kFrame); });
    bot.SendPointerThrough([&](const engine::PointerInput& input) { SendPointer(input); });
    auto servedAndPaid = [&] { return level->customersServed >= 1 && level->inGameEarnings > 0; };
    for (int look = 0; look < 2000 && !servedAndPaid() && !HasFatalFailure(); ++look) bot.Think();
    EXPECT_GE(level->customersServed, 1) << "a customer was served";
    EXPECT_GT(level->inGameEarnings, 0) << "and the tip taken";
    const KitchenBot::Stats& played = bot.GetStats();
    EXPECT_GT(played.taps + played.drags + played.tutorialActions, 0) << "all with the X server's pointer";

    Until([] { return false; }, 1.0f);  // the head-up display counts the coins up
    SDL_Surface* shot = Screenshot("x11_opengl_customer_served.png");
    ASSERT_NE(shot, nullptr);
    std::set<Uint32> colours;
    for (int y = 0; y < shot->h; y += 8)
        for (int x = 0; x < shot->w; x += 8)
            colours.insert(static_cast<Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x]);
    SDL_FreeSurface(shot);
    EXPECT_GT(colours.size(), 50u) << "the window shows the kitchen, not a blank picture";
    EXPECT_EQ(Errors(), "");
    EXPECT_FALSE(logs->Contains("SdlPlatform: the window has no icon"));
}

}  // namespace
