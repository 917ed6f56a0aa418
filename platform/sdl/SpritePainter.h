#pragma once
// Paints one catalogue sprite into a new picture: its shape in its colour, anti-aliased,
// then its emoji (from the colour emoji font) scaled into the middle.
#include "platform/sdl/SpriteDefinition.h"

struct SDL_Surface;

namespace engine {

class FontLibrary;

class SpritePainter {
public:
    // A width x height ARGB picture; an emoji that cannot be drawn is logged and left out.
    // None only when the picture cannot be made at all.
    static SDL_Surface* Paint(const SpriteDefinition& sprite, FontLibrary& fonts);
    // A magenta box: what a sprite the catalogue does not name looks like.
    static SDL_Surface* MissingBox(int width, int height);

private:
    static void PaintShape(const SpriteDefinition& sprite, SDL_Surface* target);
    static bool PaintEmoji(const SpriteDefinition& sprite, FontLibrary& fonts, SDL_Surface* target);
    // Copies colour into fully clear pixels from their neighbours, so that scaling does
    // not pull dark edges in from them.
    static void BleedEdges(SDL_Surface* surface);
};

}  // namespace engine
