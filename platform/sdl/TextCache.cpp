/*
 * Renders a text once for each combination of face, size, wrap width, alignment and kind of
 * output, and keeps the result under a string key. RenderAhead can fill the cache before a frame
 * draws; Get serves from it and renders what is lacking. Both store failures as empty entries,
 * which Get reports as null. EndFrame ages entries by the frame counter, and textures are released
 * by hand through Free, since an Entry does not destroy its own.
 */
#include "platform/sdl/TextCache.h"

#include <SDL2/SDL_ttf.h>

#include <utility>

#include "engine/localization/RTLFixer.h"
#include "engine/util/Log.h"
#include "platform/sdl/PaintingThreads.h"

namespace engine {

namespace {

// Right-to-left lines come in visual order; the font's own wrapping would put their pieces in
// reverse order, so they are broken here, in reading order, by the font's widths.
std::string RightToLeftWrapped(TTF_Font* font, const std::string& text, int wrapWidth) {
    return RTLFixer::WrapVisual(text, float(wrapWidth), [font](const std::string& line) {
        int w = 0;
        // A line that cannot be measured counts as 0 wide, so it is taken to fit.
        return TTF_SizeUTF8(font, line.c_str(), &w, nullptr) == 0 ? float(w) : 0.0f;
    });
}

// A text's picture for the software renderer, from its rendered surface (left to the caller):
// kept at one byte a pixel where it is white. Null when the surface does not convert.
std::shared_ptr<SoftPicture> SoftText(SDL_Surface* surface) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    return argb ? std::make_shared<SoftPicture>(SoftPicture::WhiteWithAlpha(argb)) : nullptr;
}

}  // namespace

// Face 0, align 0, a texture, size 24, wrap 300 and the text Hi give 00t24:300:Hi. The colons keep
// the two numbers apart, and the text comes last so that colons inside it cannot be confused with
// them.
std::string TextCache::Key(const Request& r) {
    std::string key;
    key.reserve(r.text->size() + 24);
    key += char('0' + int(r.face));
    key += char('0' + int(r.align));
    key += r.inSoftware ? 's' : 't';
    key += std::to_string(r.pixelSize);
    key += ':';
    key += std::to_string(r.wrapWidth);
    key += ':';
    key += *r.text;
    return key;
}

SDL_Surface* TextCache::Render(const Request& r, FontLibrary& from) {
    TTF_Font* font = from.Get(r.face, r.pixelSize);
    if (!font) return nullptr;
    // The alignment is state of the font object, which other requests share, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(font, r.align == DrawAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                  : r.align == DrawAlign::End  ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
    const std::string lines = r.wrapWidth > 0 ? RightToLeftWrapped(font, *r.text, r.wrapWidth) : *r.text;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(r.wrapWidth));
    if (!surface) Log::Error("TextCache: \"" + *r.text + "\" does not render: " + TTF_GetError());
    return surface;
}

// A null surface yields an entry with neither texture nor picture but with the current frame, so
// it ages like any other.
TextCache::Entry TextCache::Made(SDL_Surface* surface, bool inSoftware) const {
    Entry entry;
    entry.lastUsed = frame;
    if (!surface) return entry;
    entry.width = surface->w;
    entry.height = surface->h;
    if (inSoftware) {
        entry.picture = SoftText(surface);
    } else {
        entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surface);
    return entry;
}

const TextCache::Entry* TextCache::Get(const std::string& text, FontLibrary::Face face, int pixelSize, int wrapWidth,
                                       DrawAlign align, bool inSoftware) {
    if (text.empty() || pixelSize < 1) return nullptr;
    const Request request{&text, face, pixelSize, wrapWidth, align, inSoftware};
    const std::string key = Key(request);
    auto it = entries.find(key);
    if (it != entries.end()) {
        it->second.lastUsed = frame;
        // A text that failed before is not tried again while its entry lives, and asking for it
        // keeps that entry alive.
        return it->second.texture || it->second.picture ? &it->second : nullptr;
    }
    auto& stored = entries[key] = Made(Render(request, fonts), inSoftware);
    return stored.texture || stored.picture ? &stored : nullptr;
}

void TextCache::RenderAhead(const std::vector<Request>& requests) {
    struct Job {
        const Request* request;
        std::string key;
        SDL_Surface* surface = nullptr;
        std::shared_ptr<SoftPicture> picture;
    };
    std::vector<Job> jobs;
    std::unordered_map<std::string, size_t> asked;
    for (const Request& r : requests) {
        if (r.text->empty() || r.pixelSize < 1) continue;
        std::string key = Key(r);
        // Skips texts already held and repeats within this list, so no two jobs share a key.
        if (entries.count(key) || asked.count(key)) continue;
        asked.emplace(key, jobs.size());
        Job& job = jobs.emplace_back();
        job.request = &r;
        job.key = std::move(key);
    }
    if (jobs.size() < PaintingThreads::kFewest) return;  // rendered when it is drawn, as without this
    PaintingThreads(fonts, helperFonts).Run(jobs.size(), [&jobs](size_t i, FontLibrary& own) {
        Job& job = jobs[i];
        job.surface = Render(*job.request, own);
        // A soft picture finds its runs (and keeps only the alpha of a text) here too; a texture is
        // made on the main thread below.
        if (job.surface && job.request->inSoftware) {
            // The surface is set to null once freed, so the loop below cannot use or free it
            // again. If the conversion failed, that loop stores an empty entry.
            job.picture = SoftText(job.surface);
            SDL_FreeSurface(std::exchange(job.surface, nullptr));
        }
    });
    for (Job& job : jobs) {
        Entry entry;
        if (job.picture) {
            entry.lastUsed = frame;
            entry.width = job.picture->width();
            entry.height = job.picture->height();
            entry.picture = std::move(job.picture);
        } else {
            entry = Made(job.surface, job.request->inSoftware);
        }
        // Overwriting a held entry would lose its texture without destroying it; the check on
        // entries above ensures that the key is new.
        entries[job.key] = std::move(entry);
    }
}

void TextCache::EndFrame() {
    for (auto it = entries.begin(); it != entries.end();) {
        // A text last drawn in frame 5 goes at the end of frame 126, when the difference is 121.
        if (frame - it->second.lastUsed > kKeepFrames) {
            Free(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    ++frame;
}

// Also run by the destructor, so the renderer must outlive this cache: SDL destroys a renderer's
// textures along with it.
void TextCache::Clear() {
    for (auto& [key, entry] : entries) Free(entry);
    entries.clear();
}

void TextCache::Free(Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
    // Only this share of the picture is given up; another holder of the pointer keeps it alive.
    entry.picture.reset();
}

}  // namespace engine
