#pragma once
// A picture for drawing in software: its pixels (ARGB, straight alpha) and, per row, the runs
// to draw: long opaque ones, and blended ones (which may hold short clear gaps). Drawing one
// skips what lies between runs, copies the opaque runs when nothing tints it, and blends the rest
// with the tint (colour times the picture's colour, alpha times its alpha) applied on the way, so
// that one picture serves every colour and every step of a fade.
#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>

namespace engine {

class SoftPicture {
public:
    SoftPicture() = default;
    // Takes the pixels of an ARGB8888 surface (owned from then on).
    explicit SoftPicture(SDL_Surface* pixels);
    // A picture white wherever it shows (a text, coloured when drawn): only its alpha is kept,
    // one byte a pixel, and the surface is freed. One with any other colour is kept whole.
    static SoftPicture WhiteWithAlpha(SDL_Surface* pixels);
    ~SoftPicture();
    SoftPicture(const SoftPicture&) = delete;
    SoftPicture& operator=(const SoftPicture&) = delete;
    SoftPicture(SoftPicture&& other) noexcept;
    SoftPicture& operator=(SoftPicture&& other) noexcept;

    bool valid() const { return surface != nullptr || !coverage.empty(); }
    int width() const { return w; }
    int height() const { return h; }
    // The colours, unless only the alpha is kept.
    const SDL_Surface* pixels() const { return surface; }
    bool alphaOnly() const { return !coverage.empty(); }

    // Draws the part `from` of the picture with its top-left corner at (x, y) of target, inside
    // the target's clip rectangle.
    void Draw(const SDL_Rect& from, SDL_Surface* target, int x, int y, SDL_Color tint) const;

    // Blends eight pixels at a time where the processor has AVX2 (on: the default), or four at
    // a time as on one without. Returns whether eight at a time is in use.
    static bool UseWideBlend(bool on);

private:
    struct Run {
        uint16_t start;
        uint16_t length;
        bool opaque;
    };
    template <class Alpha>
    void FindRuns(Alpha alpha);
    void DrawBySdl(const SDL_Rect& from, SDL_Surface* target, int x, int y, SDL_Color tint) const;

    SDL_Surface* surface = nullptr;
    std::vector<uint8_t> coverage;  // alpha only, row after row, with room to read eight on
    int w = 0, h = 0;
    std::vector<Run> runs;
    std::vector<uint32_t> rowStarts;  // the first run of each row, then the end
};

}  // namespace engine
