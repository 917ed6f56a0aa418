/*
 * Feeds SDL events into the platform and checks what the engine side makes of them, along with the
 * window's title, its full-screen mode, the run loop and the desktop services. Most tests follow
 * one pattern: push events, advance a frame so that they are taken from the queue, then read what
 * a Probe component or the platform recorded. Positions are compared in the 1920 x 1080 reference
 * space with y pointing up, while SDL gives them from the top of the window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BuildPaths.h"
#include "engine/host/Clipboard.h"
#include "engine/host/HeadlessClipboard.h"
#include "engine/host/UrlOpener.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "platform/fixtures/PlatformFixture.h"
#include "platform/sdl/PointerFeeder.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlUrlOpener.h"

using namespace engine;

namespace {

// Records what reaches it: clicks with their screen positions, and the application events.
struct Probe : Component, IPointerDownHandler, IPointerClickHandler {
    // In reference units, as the engine hands them over, not in window pixels.
    std::vector<Vector2> presses;
    int clicks = 0;
    std::vector<std::string> app;
    bool sawBackKey = false;

    void OnPointerDown(PointerEventData& e) override { presses.push_back(e.position); }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    // Latches: once seen, it stays true until a test resets it, so a key press lasting one frame
    // is not lost between checks.
    void Update() override { sawBackKey = sawBackKey || Input::GetKeyDown(KeyCode::Escape); }
    void OnApplicationFocus(bool focus) override { app.push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { app.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { app.push_back("quit"); }
};

class SdlPlatformTest : public PlatformFixture {
protected:
    // A 200 x 200 target at reference (800, 400)-(1000, 600), y up.
    Probe* MakeTarget() {
        // The canvas comes first because the target is created as its child. The returned probe
        // belongs to the scene's object, so the tests do not delete it.
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* target = Box("Target", canvas, 800, 400, 200, 200);
        target->AddComponent<Image>();
        return target->AddComponent<Probe>();
    }
    // Events pushed before this call are handled within it.
    void Frame() { platform->Step(1.0f / 60.0f); }
};

// The window scales the reference by 960 / 1920 = 0.5, giving a picture 540 high with bars of 30
// above and below. Reference (900, 500) is therefore x = 450 and y = (1080 - 500) * 0.5 + 30 =
// 320.
TEST_F(SdlPlatformTest, MouseClicksReachTheInterfaceInReferenceSpace) {
    Probe* probe = MakeTarget();
    Frame();
    SDL_Point inside = WindowPixel(900, 500);  // (450, 320) in the 960 x 600 window
    // Press and release arrive in the same frame and must still make one press and one click.
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, inside.x, inside.y));
    Push(MouseButton(SDL_MOUSEBUTTONUP, inside.x, inside.y));
    Frame();
    ASSERT_EQ(probe->presses.size(), 1u);
    // One window pixel covers two reference units here, so rounding to whole pixels can shift the
    // position by that much.
    EXPECT_NEAR(probe->presses[0].x, 900.0f, 2.0f);
    EXPECT_NEAR(probe->presses[0].y, 500.0f, 2.0f);
    EXPECT_EQ(probe->clicks, 1);

    // x = 700 lies left of the target's edge at 800, at the same height.
    SDL_Point outside = WindowPixel(700, 500);
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, outside.x, outside.y));
    Push(MouseButton(SDL_MOUSEBUTTONUP, outside.x, outside.y));
    Frame();
    EXPECT_EQ(probe->presses.size(), 1u) << "a press beside the target misses it";
}

TEST_F(SdlPlatformTest, TheLetterboxFollowsTheWindowSize) {
    Probe* probe = MakeTarget();
    platform->SetWindowSize(1600, 900);  // no bars, scale 5/6
    Frame();
    EXPECT_FLOAT_EQ(platform->letterbox().Scale(), 1600.0f / 1920.0f);
    // Worked out by hand instead of with WindowPixel: x = 750 and y = 580 * 900 / 1080 = 483 after
    // the cut to a whole number. Mapped back, 483 * 1.2 = 579.6, which is 500.4 from the bottom
    // and within the tolerance.
    SDL_Point p{int(900 * 1600 / 1920), int((1080 - 500) * 900 / 1080)};
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, p.x, p.y));
    Frame();
    ASSERT_EQ(probe->presses.size(), 1u);
    EXPECT_NEAR(probe->presses[0].x, 900.0f, 2.0f);
    EXPECT_NEAR(probe->presses[0].y, 500.0f, 2.0f);
}

// SDL finger ids can be any number, so 77 stands for one that is no usable pointer index by
// itself.
TEST_F(SdlPlatformTest, FingersArePointersFromZero) {
    Probe* probe = MakeTarget();
    Frame();
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, not pixels: 450 / 960 is about 0.47
    // and 320 / 600 about 0.53.
    down.tfinger.x = 450.0f / kWindowW;  // reference (900, 500)
    down.tfinger.y = 320.0f / kWindowH;
    Push(down);
    // Copied from the press so that finger id and position match; the pair then counts as a click.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    Push(up);
    Frame();
    ASSERT_EQ(probe->presses.size(), 1u);
    EXPECT_NEAR(probe->presses[0].y, 500.0f, 2.0f);
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(SdlPlatformTest, EscapeIsTheBackKeyForOneFrame) {
    Probe* probe = MakeTarget();
    Frame();
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    EXPECT_TRUE(probe->sawBackKey);
    // Reset by hand because the flag latches; the frame with the release must leave it false.
    probe->sawBackKey = false;
    Push(Key(SDL_KEYUP, SDLK_ESCAPE));
    Frame();
    EXPECT_FALSE(probe->sawBackKey);
}

TEST_F(SdlPlatformTest, KeysMapToTheEngineCodes) {
    // Takes both ends of the letter range and both keypad ends. SDL places keypad 0 after keypad
    // 9, so it does not follow from the code of keypad 1. Caps Lock stands for the keys without an
    // engine code, which give None.
    const std::pair<SDL_Keycode, KeyCode> keys[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_a, KeyCode::A},         {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},      {SDLK_RETURN, KeyCode::Return}, {SDLK_F11, KeyCode::F11},
        {SDLK_KP_1, KeyCode::Keypad1},  {SDLK_KP_0, KeyCode::Keypad0}, {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (auto [sdl, key] : keys) EXPECT_EQ(PointerFeeder::MapKey(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(SdlPlatformTest, WindowFocusAndMinimisingBecomeApplicationEvents) {
    // The probe is created by the scene itself, so it exists in time for the focus event of the
    // launch.
    SceneManager::RegisterScene("ProbeScene", [](Scene&) { GameObject::Create("Probe")->AddComponent<Probe>(); });
    platform->Launch("ProbeScene");
    Frame();
    Probe* probe = FindObjectOfType<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->app, (std::vector<std::string>{"focus"})) << "the launch's focus";
    // Six window events go in and four application events come out: the repeated focus and the
    // second minimise change no state and are dropped. All are handled in one frame, in the order
    // pushed.
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));  // already focused: nothing new
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    Push(Window(SDL_WINDOWEVENT_RESTORED));
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Frame();
    EXPECT_EQ(probe->app, (std::vector<std::string>{"focus", "blur", "pause", "resume", "focus"}));
}

TEST_F(SdlPlatformTest, RunEndsWhenTheWindowClosesAndSendsTheQuit) {
    // A local class cannot capture the test's variables but can reach a static one, so the list is
    // passed through this pointer.
    static std::vector<std::string>* seen = nullptr;
    struct QuitProbe : Component {
        void OnApplicationQuit() override { seen->push_back("quit"); }
    };
    std::vector<std::string> events;
    seen = &events;
    SceneManager::RegisterScene("QuitScene", [](Scene&) { GameObject::Create("Probe")->AddComponent<QuitProbe>(); });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before Run, which has no frame limit here and would otherwise wait for a close that
    // never comes.
    Push(quit);
    platform->Run("QuitScene");
    EXPECT_TRUE(platform->closeRequested());
    EXPECT_EQ(events, (std::vector<std::string>{"quit"}));
    EXPECT_GE(Runtime::Get().FrameCount(), 1);
    // The static pointer outlives the test while the list does not.
    seen = nullptr;
}

TEST_F(SdlPlatformTest, RunStopsAfterItsFramesWhenGivenALimit) {
    SceneManager::RegisterScene("Idle", [](Scene&) { GameObject::Create("Nothing"); });
    // The frame counter belongs to the shared runtime, so the difference is checked and not the
    // absolute value.
    const long long before = Runtime::Get().FrameCount();
    platform->Run("Idle", 5);
    EXPECT_FALSE(platform->closeRequested());
    EXPECT_EQ(Runtime::Get().FrameCount() - before, 5);
}

TEST_F(SdlPlatformTest, TheWindowIsTitledWithTheGamesVersionAndShowsItsIcon) {
    EXPECT_EQ(std::string(SDL_GetWindowTitle(SDL_RenderGetWindow(platform->renderer()))),
              std::string("Brisola Kitchen ") + GAME_VERSION);
    SDL_Surface* icon = IMG_Load((std::string(ASSETS_DIR) + "/" + SdlPlatform::kIconPath).c_str());
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    EXPECT_EQ(icon->w, 256);
    EXPECT_EQ(icon->h, 256);
    std::filesystem::create_directories(TEST_OUTPUT_DIR);
    IMG_SavePNG(icon, TEST_OUTPUT_DIR "/window_icon.png");
    SDL_FreeSurface(icon);
}

TEST_F(SdlPlatformTest, FullScreenTogglesWithF11AndAltEnter) {
    Frame();
    ASSERT_FALSE(platform->IsFullscreen());
    // The state carries over from step to step: F11 switches full screen on and Alt+Enter switches
    // it off, so each shortcut is seen to change the mode.
    Push(Key(SDL_KEYDOWN, SDLK_F11));
    Frame();
    EXPECT_TRUE(platform->IsFullscreen());
    Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    Frame();
    EXPECT_FALSE(platform->IsFullscreen());
    Push(Key(SDL_KEYDOWN, SDLK_RETURN));  // Enter alone is a key for the game
    Frame();
    EXPECT_FALSE(platform->IsFullscreen());
}

TEST_F(SdlPlatformTest, InstallsTheDesktopClipboardAndUrlOpenerWhileOpen) {
    // A dynamic_cast of the address gives null for another type, so this checks which
    // implementation is installed.
    EXPECT_NE(dynamic_cast<SdlClipboard*>(&Clipboard::Current()), nullptr);
    EXPECT_NE(dynamic_cast<SdlUrlOpener*>(&UrlOpener::Current()), nullptr);
    Clipboard::Current().SetText("Çay ve simit");
    EXPECT_EQ(Clipboard::Current().GetText(), "Çay ve simit");
    // Destroying the platform ends its hold on the clipboard; the calls below must then work
    // without a window.
    platform.reset();
    EXPECT_NE(dynamic_cast<HeadlessClipboard*>(&Clipboard::Current()), nullptr) << "back to the in-memory one";
    Clipboard::Current().SetText("copied");
    EXPECT_EQ(Clipboard::Current().GetText(), "copied");
}

}  // namespace
