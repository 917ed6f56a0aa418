// The picture library opened on its first use: pictures saved and loaded through it, and without
// it each call fails with SDL's error naming it, a source it owns is still closed, and the one
// error line is logged once.
#include "platform/sdl/PictureLibrary.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "engine/util/LogCapture.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Exercises the picture library in both of its states: opened, with a PNG written and read back by
// path and by stream, and unavailable, with every call expected to fail softly. The second test
// counts stream closes through a hand-made SDL source to check who owns it.
TEST(PictureLibraryTest, APictureSavedThroughItLoadsBackWithItsPixels) {
    testing::TempFolder folder{"picture_library"};
    PictureLibrary& pictures = PictureLibrary::Shared();
    ASSERT_TRUE(pictures.IsOpen()) << pictures.Error();
    EXPECT_EQ(pictures.Error(), "");
    // Width and height differ, so swapping them would be noticed.
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(drawn, nullptr);
    SDL_FillRect(drawn, nullptr, 0xFF2080C0u);
    const std::string path = folder.Path("drawn.png");
    ASSERT_EQ(pictures.SavePng(drawn, path), 0) << SDL_GetError();
    SDL_FreeSurface(drawn);

    SDL_Surface* loaded = pictures.Load(path);
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    EXPECT_EQ(loaded->w, 3);
    EXPECT_EQ(loaded->h, 2);
    // The loader may pick another pixel layout for a PNG; converting first makes the raw 32-bit
    // comparison valid.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(static_cast<const Uint32*>(argb->pixels)[0], 0xFF2080C0u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);

    SDL_RWops* bytes = SDL_RWFromFile(path.c_str(), "rb");
    ASSERT_NE(bytes, nullptr);
    // True hands the stream over, so the test doesn't close it itself.
    SDL_Surface* fromBytes = pictures.Load(bytes, true);
    ASSERT_NE(fromBytes, nullptr) << SDL_GetError();
    EXPECT_EQ(fromBytes->w, 3);
    SDL_FreeSurface(fromBytes);
}

// A global, because SDL passes the close callback nothing but the source.
int closedSources = 0;
int CountClose(SDL_RWops* source) {
    ++closedSources;
    // A replaced close callback has to release the SDL_RWops itself.
    SDL_FreeRW(source);
    return 0;
}

TEST(PictureLibraryTest, WithoutTheLibraryEveryCallFailsNamingItAndTheGameGoesOn) {
    // Created before the library, so an error logged while opening is captured too.
    LogCapture log;
    PictureLibrary none("libbrisola-no-such-picture-library.so.0");
    EXPECT_FALSE(none.IsOpen());
    EXPECT_NE(none.Error().find("libbrisola-no-such-picture-library.so.0"), std::string::npos) << none.Error();

    EXPECT_EQ(none.Load("/nowhere/picture.png"), nullptr);
    EXPECT_NE(std::string(SDL_GetError()).find("no picture library"), std::string::npos) << SDL_GetError();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(none.SavePng(surface, "/nowhere/picture.png"), -1);
    SDL_FreeSurface(surface);

    closedSources = 0;
    for (bool owned : {true, false}) {
        SDL_RWops* source = SDL_AllocRW();
        ASSERT_NE(source, nullptr);
        source->close = CountClose;
        EXPECT_EQ(none.Load(source, owned), nullptr);
        // Both rounds expect 1: the owned source raises the count from 0, and the lent one must
        // leave it there.
        EXPECT_EQ(closedSources, 1) << (owned ? "an owned source is closed" : "a lent source is left open");
        // Closes the lent source to free it, after the count was checked.
        if (!owned) SDL_RWclose(source);
    }
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("PictureLibrary: no picture library (")) << log.Entries().size();
}

}  // namespace
}  // namespace engine
