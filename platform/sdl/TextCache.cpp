#include "platform/sdl/TextCache.h"

#include <SDL2/SDL_ttf.h>

#include "engine/localization/RTLFixer.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Right-to-left lines come in visual order; the font's own wrapping would put their pieces in
// reverse order, so they are broken here, in reading order, by the font's widths.
std::string RightToLeftWrapped(TTF_Font* font, const std::string& text, int wrapWidth) {
    return RTLFixer::WrapVisual(text, float(wrapWidth), [font](const std::string& line) {
        int w = 0;
        return TTF_SizeUTF8(font, line.c_str(), &w, nullptr) == 0 ? float(w) : 0.0f;
    });
}

}  // namespace

const TextCache::Entry* TextCache::Get(const std::string& text, FontLibrary::Face face, int pixelSize, int wrapWidth,
                                       DrawAlign align, const SDL_Color* pictureColor) {
    if (text.empty() || pixelSize < 1) return nullptr;
    std::string key;
    key.reserve(text.size() + 24);
    key += char('0' + int(face));
    key += char('0' + int(align));
    key += std::to_string(pixelSize);
    key += ':';
    key += std::to_string(wrapWidth);
    key += ':';
    if (pictureColor) {
        for (Uint8 v : {pictureColor->r, pictureColor->g, pictureColor->b, pictureColor->a}) key += char(v);
        key += ':';
    }
    key += text;
    auto it = entries.find(key);
    if (it != entries.end()) {
        it->second.lastUsed = frame;
        return it->second.texture || it->second.surface ? &it->second : nullptr;
    }

    Entry entry;
    entry.lastUsed = frame;
    if (TTF_Font* font = fonts.Get(face, pixelSize)) {
        TTF_SetFontWrappedAlign(font, align == DrawAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == DrawAlign::End  ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Color ink = pictureColor ? SDL_Color{pictureColor->r, pictureColor->g, pictureColor->b, 255}
                                     : SDL_Color{255, 255, 255, 255};
        const std::string lines = wrapWidth > 0 ? RightToLeftWrapped(font, text, wrapWidth) : text;
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), ink, Uint32(wrapWidth));
        if (!surface) {
            Log::Error("TextCache: \"" + text + "\" does not render: " + TTF_GetError());
        } else if (pictureColor) {
            entry.surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            if (entry.surface && pictureColor->a != 255) {
                // The alpha goes into the picture, so that it blits without modulation.
                SDL_LockSurface(entry.surface);
                for (int y = 0; y < entry.surface->h; ++y) {
                    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(entry.surface->pixels) +
                                                          y * entry.surface->pitch);
                    for (int x = 0; x < entry.surface->w; ++x) {
                        Uint32 a = ((row[x] >> 24) * pictureColor->a + 127) / 255;
                        row[x] = (a << 24) | (row[x] & 0x00FFFFFFu);
                    }
                }
                SDL_UnlockSurface(entry.surface);
            }
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.surface) {
                SDL_SetSurfaceBlendMode(entry.surface, SDL_BLENDMODE_BLEND);
                SDL_SetSurfaceRLE(entry.surface, 1);
            }
        } else {
            entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
    }
    auto& stored = entries[key] = entry;
    return stored.texture || stored.surface ? &stored : nullptr;
}

void TextCache::EndFrame() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > kKeepFrames) {
            Free(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    ++frame;
}

void TextCache::Clear() {
    for (auto& [key, entry] : entries) Free(entry);
    entries.clear();
}

void TextCache::Free(Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (entry.surface) SDL_FreeSurface(entry.surface);
    entry.texture = nullptr;
    entry.surface = nullptr;
}

}  // namespace engine
