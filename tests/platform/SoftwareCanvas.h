#pragma once
// A window-less software renderer over a picture of a chosen size, with the platform's
// fonts, atlas and draw-list renderer, for checking drawn pixels.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/SpriteDefinitions.h"
#include "platform/sdl/TextCache.h"

namespace engine::testing {

class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height, const std::string& catalogueJson = R"({"sprites": []})",
                   const std::string& fontsRoot = "/usr/share/fonts")
        : box(width, height) {
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        EXPECT_NE(renderer, nullptr) << SDL_GetError();
        fonts = std::make_unique<FontLibrary>(fontsRoot);
        atlas = std::make_unique<SpriteAtlas>();
        atlas->Build(renderer, SpriteDefinitions::Parse(catalogueJson, "test catalogue"), *fonts);
        texts = std::make_unique<TextCache>(renderer, *fonts);
        painter = std::make_unique<DrawListRenderer>(renderer, *atlas, *texts);
    }
    ~SoftwareCanvas() {
        painter.reset();
        texts.reset();
        atlas.reset();
        fonts.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }

    void Render(const DrawList& list, Color background = Color::black()) {
        painter->Render(list, box, background, software ? surface : nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_Color Pixel(int x, int y) const {
        Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(p, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // Written under the test output folder for a person to look at.
    void Save(const std::string& name) const {
        std::filesystem::create_directories(TEST_OUTPUT_DIR);
        IMG_SavePNG(surface, (std::string(TEST_OUTPUT_DIR) + "/" + name).c_str());
    }

    Letterbox box;
    bool software = true;  // blit plain images straight onto the picture, as the platform does
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<SpriteAtlas> atlas;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<DrawListRenderer> painter;
};

// Colours compared with a little room for rounding and filtering.
inline ::testing::AssertionResult Near(SDL_Color got, int r, int g, int b, int tolerance = 3) {
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << "), expected (" << r << ", " << g << ", " << b << ")";
}

}  // namespace engine::testing
