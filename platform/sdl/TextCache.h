#pragma once
// Texts rendered in white (coloured when drawn) into textures, or for drawing in software into
// soft pictures; kept while they go on being drawn and dropped some frames after their last use.
#include <memory>
#include <string>
#include <unordered_map>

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

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer(renderer), fonts(fonts) {}
    ~TextCache() { Clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text at pixelSize, lines broken at wrapWidth pixels (0: only at line breaks) and
    // aligned inside the text's own box: a soft picture for drawing in software, else a
    // texture. None for an empty text or when no font opens.
    const Entry* Get(const std::string& text, FontLibrary::Face face, int pixelSize, int wrapWidth, DrawAlign align,
                     bool inSoftware = false);
    // Ends a frame: drops the texts not drawn for kKeepFrames frames.
    void EndFrame();
    void Clear();
    static void Free(Entry& entry);
    size_t size() const { return entries.size(); }

private:
    SDL_Renderer* renderer;
    FontLibrary& fonts;
    std::unordered_map<std::string, Entry> entries;
    long long frame = 0;
};

}  // namespace engine
