/*
 * Joins an SDL window to the engine's Runtime. Open builds the window, the renderer and the
 * drawing helpers; Launch and Step register the two phase callbacks, and Run repeats Step with
 * measured frame times. The input phase drains SDL's events through HandleEvent, which acts on
 * window events itself and offers the rest to the overlay before the PointerFeeder. The render
 * phase collects a draw list and paints it. Both phases depend on the letterbox, which RefreshSize
 * keeps at the renderer's pixel size. Close undoes Open and also cleans up after its failures.
 */
#include "platform/sdl/SdlPlatform.h"

#include "engine/sound/SoundEngine.h"
#include "platform/sdl/SdlSoundBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Vector2.h"
#include "engine/host/Clipboard.h"
#include "engine/host/UrlOpener.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Screen.h"
#include "engine/util/GameVersion.h"
#include "engine/util/Log.h"
#include "platform/sdl/CanvasDrawer.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OverlayDrawer.h"
#include "platform/sdl/PictureLibrary.h"
#include "platform/sdl/PointerFeeder.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/SpriteDefinitions.h"
#include "platform/sdl/TextCache.h"

namespace engine {

namespace {
// Null counts as not offscreen, since both SDL's driver name and the environment variable may be
// null. With SDL_VIDEODRIVER unset, an unseen driver is therefore one nobody asked for, and Open
// refuses it.
bool IsOffscreenDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}  // namespace

SdlPlatform::SdlPlatform() : SdlPlatform(Options{}) {}

SdlPlatform::SdlPlatform(Options options) : options(options) {}

SdlPlatform::~SdlPlatform() { Close(); }

// A second call on an open platform changes nothing. Once SDL has started, each failure goes
// through Close, so Open can be tried again from a clean state.
bool SdlPlatform::Open() {
    if (window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("SdlPlatform: no display to open a window on: ") + SDL_GetError());
        return false;
    }
    sdlStarted = true;
    offscreen = IsOffscreenDriver(SDL_GetCurrentVideoDriver());
    if (offscreen && !IsOffscreenDriver(std::getenv("SDL_VIDEODRIVER"))) {
        // SDL falls back to an unseen display by itself; only tests ask for one.
        Log::Warning("SdlPlatform: no display to open a window on");
        Close();
        return false;
    }
    // A failed font library is logged but does not stop the window from opening; the flag keeps
    // Close from calling TTF_Quit without a matching start.
    ttfStarted = TTF_Init() == 0;
    if (!ttfStarted) Log::Error(std::string("SdlPlatform: the font library does not start: ") + TTF_GetError());
    // Unseen: draw straight into the window's own pixels, not through a GL texture.
    if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Keeps a full-screen window on display when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Stops SDL from repeating touches as mouse events; the handlers also skip any marked as such.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (offscreen ? Uint32(SDL_WINDOW_HIDDEN) : 0u);
    if (options.fullscreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(Title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                              flags);
    if (!window) {
        Log::Error(std::string("SdlPlatform: the window does not open: ") + SDL_GetError());
        Close();
        return false;
    }
    if (!offscreen) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached offscreen, where no accelerated renderer is tried, and on a real display when that
    // one could not be made.
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_RendererInfo info;
    if (!sdlRenderer || SDL_GetRendererInfo(sdlRenderer, &info) != 0) {
        Log::Error(std::string("SdlPlatform: no renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    // Read from the renderer actually obtained, not the one asked for, because DrawFrame chooses
    // its target by it.
    software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    int shownW = 0, shownH = 0;
    SDL_GetWindowSize(window, &shownW, &shownH);
    Log::Info(std::string("SdlPlatform: ") + (IsFullscreen() ? "a full-screen " : "a ") + std::to_string(shownW) +
              " x " + std::to_string(shownH) + " window on the " + SDL_GetCurrentVideoDriver() +
              " display, drawn by the " + info.name + " renderer");
    SDL_SetWindowMinimumSize(window, 320, 180);
    // The unseen display shows no icon: the picture is decoded only for a window a player sees.
    if (!offscreen) SetIcon();

    // The order matters: the text cache is built from the fonts, and the painter from the atlas
    // and the text cache.
    fonts = std::make_unique<FontLibrary>();
    sprites = std::make_unique<SpriteAtlas>();
    texts = std::make_unique<TextCache>(sdlRenderer, *fonts);
    painter = std::make_unique<DrawListRenderer>(sdlRenderer, *sprites, *texts);
    canvases = std::make_unique<CanvasDrawer>();
    pointers = std::make_unique<PointerFeeder>();
    overlayDrawer = std::make_unique<OverlayDrawer>(sdlRenderer);
    // An overlay set before Open got no fonts then, as there were none; SetOverlay serves one that
    // arrives later.
    if (overlay) overlay->UseFonts(fonts->FontFile(FontLibrary::Face::Regular), fonts->FontFile(FontLibrary::Face::Bold));
    sprites->Build(sdlRenderer, SpriteDefinitions::Load(), *fonts);
    RefreshSize();
    // The letterbox scales the reference area: the interface always sees a 1920 x 1080 screen.
    Screen::SetResolution(int(Letterbox::kReferenceWidth), int(Letterbox::kReferenceHeight));
    SDL_StopTextInput();  // started when a text field wants it

    Clipboard::Set(std::make_shared<SdlClipboard>());
    UrlOpener::Set(std::make_shared<SdlUrlOpener>());
    // A real window plays sound; tests on the unseen display keep the recording default.
    if (!offscreen) SoundEngine::Get().SetBackend(std::make_shared<SdlSoundBackend>());
    return true;
}

// Copes with a half-opened platform and with repeated calls: each piece is checked before it is
// released and cleared afterwards.
void SdlPlatform::Close() {
    Runtime& runtime = Runtime::Get();
    // The phase callbacks capture this platform, so they are removed before the objects they use.
    // A platform that never had a window leaves the shared Runtime, clipboard, URL opener and
    // sound as they are.
    if (window) {
        runtime.SetInputPhase(nullptr);
        runtime.SetRenderPhase(nullptr);
        Clipboard::Set(nullptr);
        UrlOpener::Set(nullptr);
        if (!offscreen) SoundEngine::Get().SetBackend(nullptr);
    }
    // Runs against Open's order: helpers go before the renderer they draw with, the renderer
    // before its window, and the fonts before TTF_Quit.
    overlayDrawer.reset();
    pointers.reset();
    canvases.reset();
    painter.reset();
    texts.reset();
    sprites.reset();
    fonts.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    sdlRenderer = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (ttfStarted) TTF_Quit();
    ttfStarted = false;
    // Only what Open started: sound may still be playing through SDL.
    if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted = false;
}

// Called on each Launch and Step, so the Runtime's callbacks belong to the platform being stepped.
// They hold a bare this, which Close must withdraw before the platform goes.
void SdlPlatform::InstallPhases() {
    Runtime::Get().SetInputPhase([this] { InputPhase(); });
    Runtime::Get().SetRenderPhase([this] { RenderPhase(); });
}

void SdlPlatform::Launch(const std::string& firstScene) {
    if (!window) return;
    InstallPhases();
    Runtime::Get().Launch(firstScene);
}

void SdlPlatform::Step(float dt) {
    if (!window) return;
    InstallPhases();
    Runtime::Get().Step(dt);
}

std::string SdlPlatform::Title() { return std::string(kTitle) + " " + GameVersion(); }

// A missing or unreadable picture costs only the icon: it is logged and Open carries on.
void SdlPlatform::SetIcon() {
    const std::string path = Resources::AssetsRoot() + "/" + kIconPath;
    SDL_Surface* icon = PictureLibrary::Shared().Load(path);
    if (!icon) {
        Log::Warning("SdlPlatform: the window has no icon: " + path + " does not load: " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface is still ours to free.
    SDL_FreeSurface(icon);
}

void SdlPlatform::Run(const std::string& firstScene, long long maxFrames) {
    if (!window) return;
    Launch(firstScene);
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    // The first frame has no measured predecessor and is given a nominal sixtieth of a second.
    float dt = float(kFrameCap);
    // The conditions are tested between frames, so a close request lets the current frame finish.
    // A negative maxFrames means no limit, as zero does.
    for (long long frame = 0; !closing && !Runtime::Get().quitRequested() && (maxFrames <= 0 || frame < maxFrames);
         ++frame) {
        Step(dt);
        if (!offscreen) {
            // vsync usually holds the frame already; this caps faster screens at 60.
            double spent = double(SDL_GetPerformanceCounter() - last) / double(frequency);
            // SDL_Delay takes whole milliseconds, and rounding up keeps the rate from passing the
            // cap: after 10 ms of work 6.67 ms remain, so it waits 7.
            if (spent < kFrameCap) SDL_Delay(Uint32(std::ceil((kFrameCap - spent) * 1000.0)));
        }
        // Read after the wait so that dt covers it; the same reading starts the next frame, and no
        // time is lost between the two.
        Uint64 now = SDL_GetPerformanceCounter();
        dt = float(double(now - last) / double(frequency));
        last = now;
    }
    Runtime::Get().SendApplicationQuit();
}

void SdlPlatform::InputPhase() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // Runs once the queue is drained, so the interface handles the whole frame's input together.
    pointers->Dispatch(overlay && overlay->WantsTextInput());
}

void SdlPlatform::SetOverlay(std::shared_ptr<ImmediateOverlay> layer) {
    overlay = std::move(layer);
    if (overlay && fonts)
        overlay->UseFonts(fonts->FontFile(FontLibrary::Face::Regular), fonts->FontFile(FontLibrary::Face::Bold));
}

// Pointer moves and releases reach the game as well, so that nothing it pressed stays pressed.
bool SdlPlatform::OfferToOverlay(const SDL_Event& e, float toPixelsX, float toPixelsY) {
    // The caller has checked that there is an overlay. True means the overlay keeps the event and
    // the game must not see it.
    ImmediateOverlay& layer = *overlay;
    auto modifiers = [](Uint16 mod) {
        return ImmediateOverlay::Modifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0,
                                           (mod & KMOD_GUI) != 0};
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            layer.PointerMoved(float(e.motion.x) * toPixelsX, float(e.motion.y) * toPixelsY);
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            // The overlay numbers buttons 0 left, 1 right and 2 middle, unlike SDL; other buttons
            // count as left, as they do in PointerFeeder.
            int button = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : 0;
            // Moves the pointer first, so the click lands at its own position even if no motion
            // event came before it.
            layer.PointerMoved(float(e.button.x) * toPixelsX, float(e.button.y) * toPixelsY);
            const bool kept = layer.PointerButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            return kept && e.type == SDL_MOUSEBUTTONDOWN;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            return layer.Wheel(e.wheel.preciseX, e.wheel.preciseY);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool kept = layer.Key(PointerFeeder::MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN,
                                        modifiers(e.key.keysym.mod));
            return kept && e.type == SDL_KEYDOWN;
        }
        case SDL_TEXTINPUT: return layer.TextInput(e.text.text);
        default: return false;
    }
}

// Quit, window events and the full-screen keys end here; what remains goes to the overlay and then
// to the pointers.
void SdlPlatform::HandleEvent(const SDL_Event& e) {
    Runtime& runtime = Runtime::Get();
    switch (e.type) {
        case SDL_QUIT: closing = true; return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshSize(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // Sent only when the flag changes, so repeated events notify the game once;
                    // the assignment in the argument updates the flag and passes on its new value.
                    if (!hasFocus) runtime.SendApplicationFocus(hasFocus = true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (hasFocus) runtime.SendApplicationFocus(hasFocus = false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!paused) runtime.SendApplicationPause(paused = true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // Any of these may mark the return from minimising. The first one ends the pause,
                // and those that follow find it already cleared.
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (paused) runtime.SendApplicationPause(paused = false);
                    break;
                default: break;
            }
            return;
        case SDL_KEYDOWN:
            // Takes only the first press, as a held key would otherwise flip the mode back and
            // forth; repeats and the release go on below.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                  (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                SetFullscreen(!IsFullscreen());
                return;
            }
            break;
        default: break;
    }
    int windowW = 1, windowH = 1;
    if (window) SDL_GetWindowSize(window, &windowW, &windowH);
    // On a high-DPI display a window of 1280 points drawn with 2560 pixels gives a scale of 2. The
    // lower bound of 1 prevents a division by zero.
    const Vector2 toPixels{float(box.WindowWidth()) / float(std::max(windowW, 1)),
                           float(box.WindowHeight()) / float(std::max(windowH, 1))};
    if (overlay && OfferToOverlay(e, toPixels.x, toPixels.y)) return;
    pointers->Handle(e, box, toPixels);
}

// The draw list and the overlay's built state stay in place after the frame, which lets
// SaveScreenshot repeat DrawFrame without collecting anew.
void SdlPlatform::RenderPhase() {
    drawList.Clear();
    background = Color::black();
    canvases->Collect(drawList, background);
    RefreshSize();
    if (overlay) overlay->Build(box.WindowWidth(), box.WindowHeight(), Time::unscaledDeltaTime());
    DrawFrame();
    SDL_RenderPresent(sdlRenderer);
}

void SdlPlatform::DrawFrame() {
    RefreshSize();
    // The software renderer draws into the window's own picture: blit onto it directly.
    painter->Render(drawList, box, background, software ? SDL_GetWindowSurface(window) : nullptr);
    if (overlay) overlayDrawer->Draw(*overlay);
}

// Asks for the output size in pixels, which can differ from the window's size in points. Without a
// renderer, or when the query fails, the letterbox keeps its last size.
void SdlPlatform::RefreshSize() {
    int w = 0, h = 0;
    if (sdlRenderer && SDL_GetRendererOutputSize(sdlRenderer, &w, &h) == 0 && (w != box.WindowWidth() || h != box.WindowHeight()))
        box.Resize(w, h);
}

void SdlPlatform::SetFullscreen(bool on) {
    if (!window || on == IsFullscreen()) return;
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Error(std::string("SdlPlatform: full screen does not switch: ") + SDL_GetError());
    RefreshSize();
}

// Asks the window itself instead of a remembered setting, so the answer also holds when the mode
// was changed by other means or a switch failed.
bool SdlPlatform::IsFullscreen() const {
    return window && (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlPlatform::SetWindowSize(int width, int height) {
    if (!window) return;
    SDL_SetWindowSize(window, width, height);
    RefreshSize();
}

bool SdlPlatform::SaveScreenshot(const std::string& pngPath) {
    if (!window) {
        Log::Error("SdlPlatform: no window to take a screenshot of");
        return false;
    }
    // Drawn again because the renderer's contents are not dependable once presented; the pixels
    // are read before any further present. This also refreshes the size used for the surface
    // below.
    DrawFrame();
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, box.WindowWidth(), box.WindowHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
    // A surface that could not be made ends the chain here, and the log then carries SDL's error
    // from whichever step failed.
    bool ok = shot && SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) ok = PictureLibrary::Shared().SavePng(shot, pngPath) == 0;
    if (!ok) Log::Error("SdlPlatform: screenshot " + pngPath + " not written: " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

// Does nothing before Open, which builds the atlas from the shipped catalogue, so another
// catalogue has to be given afterwards.
void SdlPlatform::UseCatalogue(const SpriteDefinitions& catalogue) {
    if (sprites) sprites->Build(sdlRenderer, catalogue, *fonts);
}

}  // namespace engine
