#pragma once
// A headless runtime with the desktop platform opened on the offscreen video driver, the
// shipped sprite catalogue in memory, and helpers to build interface objects in code.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "RuntimeFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteCatalogue.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SpriteDefinitions.h"

class PlatformFixture : public RuntimeFixture {
protected:
    // 960 x 600: the reference area at half size with bars of 30 px above and below.
    static constexpr int kWindowW = 960;
    static constexpr int kWindowH = 600;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RuntimeFixture::SetUp();
        engine::EventSystem::Get().Reset();
        engine::Screen::Reset();
        std::ifstream in(std::string(ASSETS_DIR) + "/Sprites/Catalogue.json");
        std::stringstream text;
        text << in.rdbuf();
        Assets().Add(engine::SpriteDefinitions::kPath, text.str());
        platform = std::make_unique<engine::SdlPlatform>(engine::SdlPlatform::Options{kWindowW, kWindowH, false});
        ASSERT_TRUE(platform->Open());
        ASSERT_TRUE(platform->IsOffscreen());
    }
    void TearDown() override {
        platform.reset();
        engine::EventSystem::Get().Reset();
        RuntimeFixture::TearDown();
    }

    // A child laid out from the parent's bottom-left corner, in reference pixels (y up).
    static engine::GameObject* Box(const char* name, engine::GameObject* parent, float x, float y, float w, float h) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        engine::RectTransform& rt = engine::RectTransform::Ensure(*go);
        rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
        rt.pivot = {0.0f, 0.0f};
        rt.sizeDelta = {w, h};
        rt.SetAnchoredPosition({x, y});
        return go;
    }
    // The window pixel of a reference point (x, y up).
    static SDL_Point WindowPixel(float x, float yUp) { return {int(x / 2), 30 + int((1080.0f - yUp) / 2)}; }

    // Pushes an SDL event for the next frame's input phase.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event MouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        e.button.clicks = 1;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // Saves the last frame as a PNG in the test output folder and reads it back.
    SDL_Surface* Screenshot(const std::string& name) {
        std::filesystem::create_directories(TEST_OUTPUT_DIR);
        const std::string path = std::string(TEST_OUTPUT_DIR) + "/" + name;
        if (!platform->SaveScreenshot(path)) return nullptr;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return nullptr;
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return shot;
    }
    static SDL_Color PixelOf(SDL_Surface* shot, SDL_Point p) {
        Uint32 v = static_cast<Uint32*>(shot->pixels)[p.y * (shot->pitch / 4) + p.x];
        SDL_Color c;
        SDL_GetRGBA(v, shot->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    std::unique_ptr<engine::SdlPlatform> platform;
};

// Colours compared with a little room for rounding and filtering.
inline ::testing::AssertionResult NearColor(SDL_Color got, int r, int g, int b, int tolerance = 4) {
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << "), expected (" << r << ", " << g << ", " << b << ")";
}
