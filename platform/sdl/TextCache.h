#pragma once
// Texts rendered in white (coloured when drawn) into textures, or for drawing in software into
// soft pictures; kept while they go on being drawn and dropped some frames after their last use.
// The texts a frame is about to draw can be rendered ahead, on a few threads at once.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/sdl/DrawCommand.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SoftPicture.h"

namespace engine {

class TextCache {
public:
    static constexpr long long kKeepFrames = 120;

    struct Entry {
        SDL_Texture* texture = nullptr;
        std::shared_ptr<SoftPicture> picture;
        int width = 0;
        int height = 0;
        long long lastUsed = 0;
    };

    // What Get is asked for.
    struct Request {
        const std::string* text = nullptr;
        FontLibrary::Face face = FontLibrary::Face::Regular;
        int pixelSize = 0;
        int wrapWidth = 0;
        DrawAlign align = DrawAlign::Start;
        bool inSoftware = false;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer(renderer), fonts(fonts) {}
    ~TextCache() { Clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text at pixelSize, lines broken at wrapWidth pixels (0: only at line breaks) and
    // aligned inside the text's own box: a soft picture for drawing in software, else a
    // texture. None for an empty text or when no font opens.
    const Entry* Get(const std::string& text, FontLibrary::Face face, int pixelSize, int wrapWidth, DrawAlign align,
                     bool inSoftware = false);
    const Entry* Get(const Request& r) { return Get(*r.text, r.face, r.pixelSize, r.wrapWidth, r.align, r.inSoftware); }
    // Renders the texts asked for that are not held yet, when there are two or more, on a few
    // threads (PaintingThreads), so that Get finds them as if it had rendered them itself.
    void RenderAhead(const std::vector<Request>& requests);
    // Ends a frame: drops the texts not drawn for kKeepFrames frames.
    void EndFrame();
    void Clear();
    static void Free(Entry& entry);
    size_t size() const { return entries.size(); }

private:
    static std::string Key(const Request& r);
    // The text in white, its lines broken and aligned; none (logged) when it does not render.
    static SDL_Surface* Render(const Request& r, FontLibrary& from);
    // The entry of a rendered text (the surface is taken).
    Entry Made(SDL_Surface* surface, bool inSoftware) const;

    SDL_Renderer* renderer;
    FontLibrary& fonts;
    std::vector<std::unique_ptr<FontLibrary>> helperFonts;  // one for each other rendering thread
    std::unordered_map<std::string, Entry> entries;
    long long frame = 0;
};

}  // namespace engine
