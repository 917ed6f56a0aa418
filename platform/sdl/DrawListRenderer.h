#pragma once
// Draws a frame's draw list on an SDL renderer: black bars around the letterboxed reference
// area, the background inside it, then every command in order, each clipped to its clip
// rectangle and to the reference area.
//
// Given the picture the renderer draws into (the software renderer's), plain images and
// texts are drawn straight onto it from pictures already scaled, skipping their clear pixels
// and tinting on the way; rotated images and pies still go through the renderer.
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Color.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SpriteSurfaceCache.h"
#include "platform/sdl/TextCache.h"

namespace engine {

class SpriteAtlas;

class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& texts);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // target: the picture the renderer draws into, for the software path; none otherwise.
    void Render(const DrawList& list, const Letterbox& letterbox, Color background, SDL_Surface* target = nullptr);

private:
    void DrawImage(const DrawCommand& c);
    bool BlitImage(const DrawCommand& c, const SpriteAtlas::Region& region, const SDL_FRect& target,
                   const SDL_FRect& part, SDL_Color color);
    void DrawText(const DrawCommand& c);
    // What the text cache is asked for a text command of this frame.
    TextCache::Request TextRequest(const DrawCommand& c) const;
    void DrawParticle(const DrawCommand& c);
    void DrawSliced(SDL_Texture* texture, const SDL_Rect& source, int border, const SDL_FRect& target);
    // Drawn larger than the scaled-picture cache's whole budget.
    static bool Oversized(const SDL_FRect& target);
    void DrawVisiblePart(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, bool flipX);
    void DrawRadial(SDL_Texture* texture, const SDL_Rect* source, const DrawCommand& c, const SDL_FRect& target,
                    SDL_Color color);
    void FillQuad(const SDL_FRect& target, float rotation, SDL_Color color);
    // The window pixels a command may draw on (within area); false when its clip leaves none.
    bool ClipOf(const DrawCommand& c, const SDL_Rect& area, SDL_Rect& clip) const;
    void SetClip(const SDL_Rect& clip);
    // Before drawing through the renderer, or onto the picture: what the other queued lands first.
    void UseRenderer();
    void UsePicture();
    SDL_Texture* Dot();

    SDL_Renderer* renderer;
    SpriteAtlas& atlas;
    std::vector<const std::string*> sprites;  // the frame's, for painting ahead
    std::vector<TextCache::Request> textsAhead;
    TextCache& texts;
    SpriteSurfaceCache scaled;
    const Letterbox* box = nullptr;
    SDL_Surface* picture = nullptr;
    bool rendererPending = false;
    // Going through the images before the draw, noting the scaled pictures they need; nothing is drawn.
    bool planning = false;
    SDL_Rect clipRect{0, 0, 0, 0};
    SDL_Texture* dot = nullptr;
};

}  // namespace engine
