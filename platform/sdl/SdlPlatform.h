#pragma once
// The desktop platform: a resizable window that letterboxes the 1920 x 1080 reference area,
// mouse, touch and keys fed to the interface in the input phase, the interface drawn in the
// render phase, vsync and a 60 fps cap, F11 / Alt+Enter for full screen, and the window's
// focus and minimising passed on as application focus and pause.
//
// Under the "offscreen" or "dummy" video driver it draws with the software renderer into an
// unseen window and runs uncapped (tests, screenshots).
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/ImmediateOverlay.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class CanvasDrawer;
class DrawListRenderer;
class FontLibrary;
class OverlayDrawer;
class PointerFeeder;
class SpriteAtlas;
class SpriteDefinitions;
class TextCache;

class SdlPlatform {
public:
    static constexpr const char* kTitle = "Brisola Kitchen";
    static constexpr double kFrameCap = 1.0 / 60.0;
    // The window's icon, below the assets folder (the desktop entry's icon too).
    static constexpr const char* kIconPath = "Icons/BrisolaKitchen.svg";

    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
    };

    SdlPlatform();
    explicit SdlPlatform(Options options);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Starts SDL, the window (titled with the game's version, with its icon), the renderer, the
    // fonts and the sprite atlas (from the shipped catalogue) and installs the desktop clipboard
    // and URL opener. False (logged) when there is no display to open a window on.
    bool Open();
    bool IsOpen() const { return window != nullptr; }
    bool IsOffscreen() const { return offscreen; }

    // Launches firstScene and runs frames until the window is closed, the game asks to quit or
    // maxFrames frames have run (0: no limit); then sends the application quit.
    void Run(const std::string& firstScene, long long maxFrames = 0);
    static std::string Title();
    // The pieces of Run, for tests that step frames by hand.
    void Launch(const std::string& firstScene);
    void Step(float dt);
    bool closeRequested() const { return closing; }

    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void SetWindowSize(int width, int height);

    // Draws the last frame again and writes it as a PNG; false (logged) on failure.
    bool SaveScreenshot(const std::string& pngPath);
    // Repaints the atlas from another catalogue (tests).
    void UseCatalogue(const SpriteDefinitions& catalogue);

    const Letterbox& letterbox() const { return box; }
    const DrawList& LastDrawList() const { return drawList; }
    SpriteAtlas& atlas() { return *sprites; }
    SDL_Renderer* renderer() const { return sdlRenderer; }
    // Runs SDL events through the platform, as if they came from the system (tests).
    void HandleEvent(const SDL_Event& event);
    // An immediate-mode layer over the interface (none to remove it): it sees the input first
    // and is drawn last in every frame.
    void SetOverlay(std::shared_ptr<ImmediateOverlay> overlay);

private:
    void InstallPhases();
    void InputPhase();
    void RenderPhase();
    void DrawFrame();
    void RefreshSize();
    void SetIcon();
    void Close();
    bool OfferToOverlay(const SDL_Event& event, float toPixelsX, float toPixelsY);

    Options options;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    bool sdlStarted = false;
    bool ttfStarted = false;
    bool offscreen = false;
    bool software = false;
    bool closing = false;
    bool hasFocus = true;
    bool paused = false;
    Letterbox box;
    DrawList drawList;
    Color background = Color::black();
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<SpriteAtlas> sprites;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<DrawListRenderer> painter;
    std::unique_ptr<CanvasDrawer> canvases;
    std::unique_ptr<PointerFeeder> pointers;
    std::shared_ptr<ImmediateOverlay> overlay;
    std::unique_ptr<OverlayDrawer> overlayDrawer;
};

}  // namespace engine
