#include "platform/sdl/SpritePainter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "platform/sdl/FontLibrary.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// std::lround for a value of 0 or more, without the call: the part after the point of a
// float is exact, so the half is found exactly.
inline long RoundUp(float v) {
    const long whole = long(v);
    return whole + (v - float(whole) >= 0.5f ? 1 : 0);
}

Uint8 ToByte(float v) { return Uint8(RoundUp(engine::Mathf::Clamp01(v) * 255.0f)); }

// The length of (x, y) for x, y of 0 or more; exact without the square root when one is 0.
inline float Length(float x, float y) {
    if (x == 0.0f) return y;
    if (y == 0.0f) return x;
    return std::hypot(x, y);
}

float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    float qx = std::fabs(px) - halfW + radius;
    float qy = std::fabs(py) - halfH + radius;
    float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

struct Star {
    float xs[10], ys[10];
    Star(float outer, float inner) {
        for (int i = 0; i < 10; ++i) {
            float r = (i % 2 == 0) ? outer : inner;
            float a = -kPi / 2.0f + float(i) * kPi / 5.0f;  // first point up
            xs[i] = r * std::cos(a);
            ys[i] = r * std::sin(a);
        }
    }
    // Even-odd test against the ten corners.
    bool Inside(float px, float py) const {
        bool inside = false;
        for (int i = 0, j = 9; i < 10; j = i++) {
            if ((ys[i] > py) != (ys[j] > py) && px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i])
                inside = !inside;
        }
        return inside;
    }
    // The distance to the nearest of the ten edges.
    float EdgeDistance(float px, float py) const {
        float nearest = std::numeric_limits<float>::max();
        for (int i = 0, j = 9; i < 10; j = i++) {
            const float ex = xs[i] - xs[j], ey = ys[i] - ys[j];
            const float t = engine::Mathf::Clamp01(((px - xs[j]) * ex + (py - ys[j]) * ey) / (ex * ex + ey * ey));
            nearest = std::min(nearest, std::hypot(px - xs[j] - t * ex, py - ys[j] - t * ey));
        }
        return nearest;
    }
};

// How much of the pixel centred on (px, py) (relative to the picture's middle) is covered.
float Coverage(const SpriteDefinition& s, const Star& star, float px, float py) {
    float halfW = s.width / 2.0f, halfH = s.height / 2.0f;
    float shortHalf = std::min(halfW, halfH);
    auto fromDistance = [](float d) { return engine::Mathf::Clamp01(0.5f - d); };
    switch (s.shape) {
        case SpriteShape::Rect: return 1.0f;
        case SpriteShape::RoundedRect:
            return fromDistance(RoundedBoxDistance(px, py, halfW, halfH, std::min(s.radius, shortHalf)));
        case SpriteShape::Bar: return fromDistance(RoundedBoxDistance(px, py, halfW, halfH, shortHalf));
        case SpriteShape::Circle: return fromDistance(std::hypot(px, py) - shortHalf);
        case SpriteShape::Ring: {
            float thickness = s.thickness > 0.0f ? std::min(s.thickness, shortHalf) : shortHalf * 0.25f;
            float d = std::hypot(px, py);
            return std::min(fromDistance(d - shortHalf), fromDistance(shortHalf - thickness - d));
        }
        case SpriteShape::Star: {
            // Sixteen samples a pixel; lowered a little so that the star sits in the middle. The
            // samples lie within 0.53 of the pixel's middle: farther than that from every edge,
            // they all fall on its side.
            const float cy = py + shortHalf * 0.08f;
            if (star.EdgeDistance(px, cy) > 0.54f) return star.Inside(px, cy) ? 1.0f : 0.0f;
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += star.Inside(px - 0.375f + sx * 0.25f, py - 0.375f + sy * 0.25f + shortHalf * 0.08f);
            return hits / 16.0f;
        }
        case SpriteShape::None: break;
    }
    return 0.0f;
}

SDL_Surface* NewPicture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

// Bilinear scaling from src to a w x h picture, halving first while the step is large.
SDL_Surface* Scaled(SDL_Surface* src, int w, int h) {
    SDL_Surface* current = src;
    while (current->w / 2 >= w * 2 && current->h / 2 >= h * 2) {
        SDL_Surface* half = NewPicture(current->w / 2, current->h / 2);
        if (!half) break;
        SDL_SoftStretchLinear(current, nullptr, half, nullptr);
        if (current != src) SDL_FreeSurface(current);
        current = half;
    }
    SDL_Surface* out = NewPicture(w, h);
    if (out) SDL_SoftStretchLinear(current, nullptr, out, nullptr);
    if (current != src) SDL_FreeSurface(current);
    return out;
}

// Straight-alpha "over" of src onto dst at (left, top); both ARGB.
void CompositeOver(SDL_Surface* src, SDL_Surface* dst, int left, int top) {
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int y = 0; y < src->h; ++y) {
        int ty = top + y;
        if (ty < 0 || ty >= dst->h) continue;
        auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int tx = left + x;
            if (tx < 0 || tx >= dst->w) continue;
            Uint32 s = from[x], d = to[tx];
            float sa = (s >> 24) / 255.0f, da = (d >> 24) / 255.0f;
            float oa = sa + da * (1.0f - sa);
            if (oa <= 0.0f) continue;
            auto channel = [&](int shift) {
                float sc = ((s >> shift) & 0xFF), dc = ((d >> shift) & 0xFF);
                return Uint32(RoundUp((sc * sa + dc * da * (1.0f - sa)) / oa)) << shift;
            };
            to[tx] = (Uint32(RoundUp(oa * 255.0f)) << 24) | channel(16) | channel(8) | channel(0);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
}

// Marks the clear pixels of row that have something coloured among the pixels around them
// (above and below are the rows next to it, or row itself at an edge); column has w + 2
// places. False when none is marked.
bool FindChanges(const Uint32* above, const Uint32* row, const Uint32* below, int w, Uint32* column,
                 Uint32* changes) {
    Uint32* inner = column + 1;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4) {
        const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(above + x)),
                                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x))),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(inner + x), any);
    }
#endif
    for (; x < w; ++x) inner[x] = above[x] | row[x] | below[x];
    Uint32 marked = 0;
    x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(int(0xFF000000u));
    __m128i seen = zero;
    for (; x + 4 <= w; x += 4) {
        const __m128i nearby =
            _mm_or_si128(_mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(column + x)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + x + 1))),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + x + 2)));
        const __m128i clear = _mm_cmpeq_epi32(
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), alpha), zero);
        const __m128i change = _mm_andnot_si128(_mm_cmpeq_epi32(nearby, zero), clear);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(changes + x), change);
        seen = _mm_or_si128(seen, change);
    }
    marked = Uint32(_mm_movemask_epi8(seen));
#endif
    for (; x < w; ++x) {
        const Uint32 nearby = column[x] | column[x + 1] | column[x + 2];
        changes[x] = (row[x] & 0xFF000000u) == 0 && nearby != 0 ? 1u : 0u;
        marked |= changes[x];
    }
    return marked != 0;
}

}  // namespace

SDL_Surface* SpritePainter::Paint(const SpriteDefinition& sprite, FontLibrary& fonts) {
    SDL_Surface* target = NewPicture(sprite.width, sprite.height);
    if (!target) {
        Log::Error("SpritePainter: no picture of " + std::to_string(sprite.width) + "x" +
                   std::to_string(sprite.height) + " for \"" + sprite.name + "\": " + SDL_GetError());
        return nullptr;
    }
    if (sprite.shape != SpriteShape::None) PaintShape(sprite, target);
    if (!sprite.emoji.empty() && !PaintEmoji(sprite, fonts, target) && sprite.shape == SpriteShape::None) {
        SDL_FreeSurface(target);
        return MissingBox(sprite.width, sprite.height);
    }
    BleedEdges(target);
    return target;
}

SDL_Surface* SpritePainter::MissingBox(int width, int height) {
    SDL_Surface* s = NewPicture(std::max(width, 1), std::max(height, 1));
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    return s;
}

void SpritePainter::PaintShape(const SpriteDefinition& s, SDL_Surface* target) {
    Uint8 r = ToByte(s.color.r), g = ToByte(s.color.g), b = ToByte(s.color.b);
    float alpha = engine::Mathf::Clamp01(s.color.a);
    float shortHalf = std::min(s.width, s.height) / 2.0f;
    const Star star(shortHalf, shortHalf * 0.48f);
    // The colour at each of the 256 alphas, as the picture's format holds it.
    Uint32 shades[256];
    for (int a = 0; a < 256; ++a) shades[a] = SDL_MapRGBA(target->format, r, g, b, Uint8(a));
    SDL_LockSurface(target);
    for (int y = 0; y < s.height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        for (int x = 0; x < s.width; ++x) {
            float c = Coverage(s, star, x + 0.5f - s.width / 2.0f, y + 0.5f - s.height / 2.0f);
            if (c <= 0.0f) continue;
            row[x] = shades[ToByte(c * alpha)];
        }
    }
    SDL_UnlockSurface(target);
}

bool SpritePainter::PaintEmoji(const SpriteDefinition& s, FontLibrary& fonts, SDL_Surface* target) {
    TTF_Font* font = fonts.Emoji();
    if (!font) return false;
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, s.emoji.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyph) {
        Log::Error("SpritePainter: emoji of \"" + s.name + "\" does not render: " + TTF_GetError());
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyph);
    if (!argb) return false;
    BleedEdges(argb);
    float boxW = s.width * s.emojiScale, boxH = s.height * s.emojiScale;
    float fit = std::min(boxW / argb->w, boxH / argb->h);
    int w = std::max(1, int(std::lround(argb->w * fit))), h = std::max(1, int(std::lround(argb->h * fit)));
    SDL_Surface* scaled = Scaled(argb, w, h);
    SDL_FreeSurface(argb);
    if (!scaled) return false;
    CompositeOver(scaled, target, (s.width - w) / 2, (s.height - h) / 2);
    SDL_FreeSurface(scaled);
    return true;
}

void SpritePainter::BleedEdges(SDL_Surface* surface) {
    const int w = surface->w, h = surface->h;
    if (w <= 0 || h <= 0) return;
    SDL_LockSurface(surface);
    auto* base = static_cast<Uint8*>(surface->pixels);
    std::vector<Uint32> cur(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) std::memcpy(&cur[size_t(y) * size_t(w)], base + y * surface->pitch, size_t(w) * 4);
    std::vector<Uint32> next(cur);
    // What is coloured in each column of the three rows, with a clear column at either side.
    std::vector<Uint32> column(size_t(w) + 2, 0);
    // The clear pixels of the row with something coloured around them: the only ones that change.
    std::vector<Uint32> changes(static_cast<size_t>(w));
    // Two passes: each clear pixel takes the mean colour of its coloured neighbours (alpha stays 0).
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            const int y0 = std::max(0, y - 1), y1 = std::min(h - 1, y + 1);
            const Uint32* above = &cur[size_t(y0) * size_t(w)];
            const Uint32* row = &cur[size_t(y) * size_t(w)];
            const Uint32* below = &cur[size_t(y1) * size_t(w)];
            if (!FindChanges(above, row, below, w, column.data(), changes.data())) continue;
            for (int x = 0; x < w; ++x) {
                if (!changes[size_t(x)]) continue;
                const int x0 = std::max(0, x - 1), x1 = std::min(w - 1, x + 1);
                unsigned sr = 0, sg = 0, sb = 0, n = 0;
                for (int ny = y0; ny <= y1; ++ny) {
                    const Uint32* around = &cur[size_t(ny) * size_t(w)];
                    for (int nx = x0; nx <= x1; ++nx) {
                        const Uint32 p = around[nx];
                        if (p == 0) continue;
                        sr += (p >> 16) & 0xFF;
                        sg += (p >> 8) & 0xFF;
                        sb += p & 0xFF;
                        ++n;
                    }
                }
                next[size_t(y) * size_t(w) + size_t(x)] = ((sr / n) << 16) | ((sg / n) << 8) | (sb / n);
            }
        }
        cur = next;
    }
    for (int y = 0; y < h; ++y) std::memcpy(base + y * surface->pitch, &cur[size_t(y) * size_t(w)], size_t(w) * 4);
    SDL_UnlockSurface(surface);
}

}  // namespace engine
