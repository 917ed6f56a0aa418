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
                                       DrawAlign align, bool inSoftware) {
    if (text.empty() || pixelSize < 1) return nullptr;
    std::string key;
    key.reserve(text.size() + 24);
    key += char('0' + int(face));
    key += char('0' + int(align));
    key += inSoftware ? 's' : 't';
    key += std::to_string(pixelSize);
    key += ':';
    key += std::to_string(wrapWidth);
    key += ':';
    key += text;
    auto it = entries.find(key);
    if (it != entries.end()) {
        it->second.lastUsed = frame;
        return it->second.texture || it->second.picture ? &it->second : nullptr;
    }

    Entry entry;
    entry.lastUsed = frame;
    if (TTF_Font* font = fonts.Get(face, pixelSize)) {
        TTF_SetFontWrappedAlign(font, align == DrawAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == DrawAlign::End  ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
        const std::string lines = wrapWidth > 0 ? RightToLeftWrapped(font, text, wrapWidth) : text;
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapWidth));
        if (!surface) {
            Log::Error("TextCache: \"" + text + "\" does not render: " + TTF_GetError());
        } else {
            entry.width = surface->w;
            entry.height = surface->h;
            if (inSoftware) {
                if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0))
                    entry.picture = std::make_shared<SoftPicture>(SoftPicture::WhiteWithAlpha(argb));
            } else {
                entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
                if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            }
            SDL_FreeSurface(surface);
        }
    }
    auto& stored = entries[key] = entry;
    return stored.texture || stored.picture ? &stored : nullptr;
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
    entry.texture = nullptr;
    entry.picture.reset();
}

}  // namespace engine
