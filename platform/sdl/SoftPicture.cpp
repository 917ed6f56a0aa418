#include "platform/sdl/SoftPicture.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace engine {

namespace {

// a * b / 255, rounded, for bytes.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
    uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

// One pixel: the source modulated by the tint, then over the destination. The destination's
// alpha becomes a + d * (1 - a).
inline uint32_t BlendPixel(uint32_t s, uint32_t d, uint32_t tr, uint32_t tg, uint32_t tb, uint32_t ta) {
    const uint32_t a = Mul255(s >> 24, ta);
    if (a == 0) return d;
    const uint32_t r = Mul255((s >> 16) & 0xFF, tr), g = Mul255((s >> 8) & 0xFF, tg), b = Mul255(s & 0xFF, tb);
    const uint32_t na = 255 - a;
    auto mix = [&](uint32_t sc, uint32_t dc) {
        uint32_t x = sc * a + dc * na + 128;
        return (x + (x >> 8)) >> 8;
    };
    const uint32_t outA = Mul255(d >> 24, na) + a;
    return (outA << 24) | (mix(r, (d >> 16) & 0xFF) << 16) | (mix(g, (d >> 8) & 0xFF) << 8) | mix(b, d & 0xFF);
}

#if defined(__SSE2__)
inline __m128i Div255(__m128i x) {  // x + 128 already added
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels in 16-bit lanes [b g r a b g r a].
inline __m128i BlendTwo(__m128i s, __m128i d, __m128i tint, bool tinted) {
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    if (tinted) s = Div255(_mm_add_epi16(_mm_mullo_epi16(s, tint), c128));
    // Each pixel's alpha in all four of its lanes.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i sourceWeight = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, c255));
    const __m128i destinationWeight = _mm_sub_epi16(c255, a);
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, sourceWeight), _mm_mullo_epi16(d, destinationWeight));
    return Div255(_mm_add_epi16(sum, c128));
}
#endif

// Opaque source pixels under an opaque tint: the colour times the tint, whatever lies beneath.
void TintSpan(const uint32_t* src, uint32_t* dst, int n, SDL_Color tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i t = _mm_set_epi16(255, tint.r, tint.g, tint.b, 255, tint.r, tint.g, tint.b);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i lo = Div255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), t), c128));
        const __m128i hi = Div255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), t), c128));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = src[i];
        dst[i] = 0xFF000000u | (Mul255((s >> 16) & 0xFF, tint.r) << 16) | (Mul255((s >> 8) & 0xFF, tint.g) << 8) |
                 Mul255(s & 0xFF, tint.b);
    }
}

// Opaque source pixels under a see-through tint: one alpha for the whole run, so the weights are
// worked out once (the tint's colour folded into the source's weight).
void FadeSpan(const uint32_t* src, uint32_t* dst, int n, SDL_Color tint) {
    const uint32_t a = tint.a, na = 255 - a;
    const uint32_t wr = Mul255(tint.r, a), wg = Mul255(tint.g, a), wb = Mul255(tint.b, a);
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i ws = _mm_set_epi16(255, short(wr), short(wg), short(wb), 255, short(wr), short(wg), short(wb));
    const __m128i wd = _mm_set_epi16(short(na), short(na), short(na), short(na), short(na), short(na), short(na),
                                     short(na));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // The alpha lane takes a * 255 + d * (255 - a) through the source lane's weight of 255
        // and the source's alpha of 255 scaled down to a.
        const __m128i sa = _mm_set_epi16(short(a), 0, 0, 0, short(a), 0, 0, 0);
        const __m128i mask = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
        slo = _mm_or_si128(_mm_andnot_si128(mask, slo), sa);
        shi = _mm_or_si128(_mm_andnot_si128(mask, shi), sa);
        const __m128i lo = Div255(_mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(slo, ws), _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), wd)), c128));
        const __m128i hi = Div255(_mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(shi, ws), _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), wd)), c128));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    auto mix = [na](uint32_t s, uint32_t w, uint32_t d) {
        uint32_t x = s * w + d * na + 128;
        return (x + (x >> 8)) >> 8;
    };
    for (; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        dst[i] = ((Mul255(d >> 24, na) + a) << 24) | (mix((s >> 16) & 0xFF, wr, (d >> 16) & 0xFF) << 16) |
                 (mix((s >> 8) & 0xFF, wg, (d >> 8) & 0xFF) << 8) | mix(s & 0xFF, wb, d & 0xFF);
    }
}


#if defined(__SSE2__)
// What memcpy would do for a short run, without the call: sixteen bytes at a time, the last
// sixteen overlapping the ones before.
inline void CopyShort(const uint32_t* src, uint32_t* dst, int n) {
    if (n < 4) {
        for (int i = 0; i < n; ++i) dst[i] = src[i];
        return;
    }
    for (int i = 0; i + 4 < n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 4), _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + n - 4)));
}
#endif

void BlendSpan(const uint32_t* src, uint32_t* dst, int n, SDL_Color tint) {
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i t = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    auto four = [&](const uint32_t* s4, uint32_t* d4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s4));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d4));
        const __m128i lo = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), t, tinted);
        const __m128i hi = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), t, tinted);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d4), _mm_packus_epi16(lo, hi));
    };
    for (; i + 4 <= n; i += 4) four(src + i, dst + i);
#endif
    for (; i < n; ++i) dst[i] = BlendPixel(src[i], dst[i], tint.r, tint.g, tint.b, tint.a);
}

// Where a picture lands: rows top..bottom of the target, from the source's row firstRow on, and
// the source's columns sx0..sx1 at the target's column left.
struct Placement {
    const uint8_t* from;
    int fromPitch;
    int firstRow;
    uint8_t* to;
    int toPitch, toWidth;
    int left, top, bottom, sx0, sx1;
};

// Walks the rows and their runs, handing each run's part inside the placement to the spans:
// opaque runs to Opaque, the rest to Blend, with the room left in the target's row. The
// target's rows lie far apart: for narrow pictures the pixels of the rows up to kRowsAhead on
// are asked for ahead, the first ones before anything is drawn (wide ones read on in step).
template <class Pixel, class Spans, class RunT>
inline void DrawRuns(const Placement& p, const RunT* runs, const uint32_t* rowStarts, const Spans& spans) {
    constexpr int kRowsAhead = 8;
    constexpr size_t kNarrow = 2048;
    const size_t span = size_t(p.sx1 - p.sx0) * 4;
    const bool askAhead = span <= kNarrow;
    int asked = p.top;
    for (int ty = p.top; ty < p.bottom; ++ty) {
        for (const int until = std::min(p.bottom, ty + kRowsAhead + 1); askAhead && asked < until; ++asked) {
            const uint8_t* ahead = p.to + asked * p.toPitch + p.left * 4;
            for (size_t at = 0; at < span; at += 64) __builtin_prefetch(ahead + at, 1);
        }
        const int sy = p.firstRow + (ty - p.top);
        const auto* srcRow = reinterpret_cast<const Pixel*>(p.from + sy * p.fromPitch);
        auto* dstRow = reinterpret_cast<uint32_t*>(p.to + ty * p.toPitch);
        for (uint32_t r = rowStarts[sy]; r < rowStarts[sy + 1]; ++r) {
            const RunT& run = runs[r];
            const int a = std::max(int(run.start), p.sx0), b = std::min(int(run.start) + int(run.length), p.sx1);
            if (a >= b) continue;
            const int at = p.left + (a - p.sx0);
            if (run.opaque) spans.Opaque(srcRow + a, dstRow + at, b - a, p.toWidth - at);
            else spans.Blend(srcRow + a, dstRow + at, b - a, p.toWidth - at);
        }
    }
}

// Four pixels at a time (SSE2), as on processors without AVX2.
struct FourSpans {
    SDL_Color tint;
    bool plain, opaqueTint;

    void Opaque(const uint32_t* src, uint32_t* dst, int n, int) const {
        if (plain) {
#if defined(__SSE2__)
            constexpr int kShortCopy = 64;
            if (n <= kShortCopy) {
                CopyShort(src, dst, n);
                return;
            }
#endif
            std::memcpy(dst, src, size_t(n) * 4);
        } else if (opaqueTint) {
            TintSpan(src, dst, n, tint);
        } else {
            FadeSpan(src, dst, n, tint);
        }
    }
    void Blend(const uint32_t* src, uint32_t* dst, int n, int) const { BlendSpan(src, dst, n, tint); }

    // Alpha alone: made white pixels a stretch at a time, drawn as those.
    static constexpr int kStretch = 64;
    static void White(const uint8_t* alpha, uint32_t* out, int n) {
        for (int i = 0; i < n; ++i) out[i] = uint32_t(alpha[i]) << 24 | 0xFFFFFFu;
    }
    template <class Draw>
    static void AsWhite(const uint8_t* alpha, uint32_t* dst, int n, int room, Draw draw) {
        uint32_t white[kStretch];
        for (int i = 0; i < n; i += kStretch) {
            const int m = std::min(kStretch, n - i);
            White(alpha + i, white, m);
            draw(white, dst + i, m, room - i);
        }
    }
    void Opaque(const uint8_t* alpha, uint32_t* dst, int n, int room) const {
        AsWhite(alpha, dst, n, room, [this](const uint32_t* s, uint32_t* d, int m, int r) { Opaque(s, d, m, r); });
    }
    void Blend(const uint8_t* alpha, uint32_t* dst, int n, int room) const {
        AsWhite(alpha, dst, n, room, [this](const uint32_t* s, uint32_t* d, int m, int r) { Blend(s, d, m, r); });
    }
};

#if defined(__x86_64__)
// Eight pixels at a time where the processor has AVX2: the same steps, each pixel in lanes of its
// own, so that a run's last pixels, taken under a mask, come out as one by one.
#define WIDE __attribute__((target("avx2"), always_inline)) inline
#define WIDE_SPAN __attribute__((target("avx2"))) inline
WIDE __m256i Div255Wide(__m256i x) { return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8); }

WIDE __m256i BlendWide(__m256i s, __m256i d, __m256i tint, bool tinted) {
    const __m256i c128 = _mm256_set1_epi16(128);
    const __m256i c255 = _mm256_set1_epi16(255);
    if (tinted) s = Div255Wide(_mm256_add_epi16(_mm256_mullo_epi16(s, tint), c128));
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    // The colour lanes weighed by the alpha, the alpha lane (every fourth) by 255.
    const __m256i sourceWeight = _mm256_blend_epi16(a, c255, 0x88);
    const __m256i destinationWeight = _mm256_sub_epi16(c255, a);
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(s, sourceWeight), _mm256_mullo_epi16(d, destinationWeight));
    return Div255Wide(_mm256_add_epi16(sum, c128));
}

// Lanes 0..n-1 of eight.
WIDE __m256i FirstLanes(int n) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
WIDE __m256i Load8(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
WIDE void Store8(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
WIDE __m256i LoadFirst(const uint32_t* p, __m256i lanes) { return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), lanes); }
// Eight white pixels from eight alphas (the picture keeps room to read eight past any pixel).
WIDE __m256i Load8(const uint8_t* alpha) {
    const __m256i a = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha)));
    return _mm256_or_si256(_mm256_slli_epi32(a, 24), _mm256_set1_epi32(0xFFFFFF));
}
WIDE __m256i LoadFirst(const uint8_t* alpha, __m256i) { return Load8(alpha); }
// A run's last pixels, fewer than eight: the first lanes of the target, and of what goes there.
// With room for all eight in the row, the target is read and written whole, the other lanes
// written back as they were (masked loads and stores cost more).
struct Tail {
    __m256i lanes;
    uint32_t* at;
    bool room;
    WIDE Tail(uint32_t* dst, int n, int roomInRow) : lanes(FirstLanes(n)), at(dst), room(roomInRow >= 8) {}
    WIDE __m256i Target() const { return room ? Load8(at) : LoadFirst(at, lanes); }
    WIDE void Store(__m256i v, __m256i target) const {
        if (room) Store8(at, _mm256_blendv_epi8(target, v, lanes));
        else _mm256_maskstore_epi32(reinterpret_cast<int*>(at), lanes, v);
    }
};

// Each byte of the pixels times its lane's weight, rounded, in 16-bit steps.
WIDE __m256i Scale8(__m256i s, __m256i weights) {
    const __m256i zero = _mm256_setzero_si256(), c128 = _mm256_set1_epi16(128);
    const __m256i lo = Div255Wide(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), weights), c128));
    const __m256i hi = Div255Wide(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), weights), c128));
    return _mm256_packus_epi16(lo, hi);
}

template <bool Tinted>
struct WideSpans {
    __m256i tint;        // a r g b per pixel, for blending
    __m256i opaqueTint;  // 255 r g b, for tinting opaque pixels
    __m256i fadeSource, fadeTarget;
    bool plain, opaque;

    WIDE_SPAN explicit WideSpans(SDL_Color t) {
        const uint32_t a = t.a;
        const short wr = short(Mul255(t.r, a)), wg = short(Mul255(t.g, a)), wb = short(Mul255(t.b, a));
        tint = _mm256_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
        opaqueTint = _mm256_set_epi16(255, t.r, t.g, t.b, 255, t.r, t.g, t.b, 255, t.r, t.g, t.b, 255, t.r, t.g, t.b);
        // The source's alpha is 255: weighed by the tint's alpha it gives a * 255, as FadeSpan's
        // alpha of a weighed by 255 does.
        const short sa = short(a);
        fadeSource = _mm256_set_epi16(sa, wr, wg, wb, sa, wr, wg, wb, sa, wr, wg, wb, sa, wr, wg, wb);
        fadeTarget = _mm256_set1_epi16(short(255 - a));
        plain = !Tinted;
        opaque = t.a == 255;
    }

    WIDE __m256i Blend8(__m256i s, __m256i d) const {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i lo = BlendWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), tint, Tinted);
        const __m256i hi = BlendWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), tint, Tinted);
        return _mm256_packus_epi16(lo, hi);
    }
    // As FadeSpan: opaque source pixels, their colour weighed by the tint.
    WIDE __m256i FadeHalf(__m256i s, __m256i d) const {
        const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(s, fadeSource), _mm256_mullo_epi16(d, fadeTarget));
        return Div255Wide(_mm256_add_epi16(sum, _mm256_set1_epi16(128)));
    }
    WIDE __m256i Fade8(__m256i s, __m256i d) const {
        const __m256i zero = _mm256_setzero_si256();
        return _mm256_packus_epi16(FadeHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                                   FadeHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
    }
    // Opaque pixels under an opaque tint: the source alone decides.
    WIDE __m256i Solid8(__m256i s) const { return plain ? s : Scale8(s, opaqueTint); }

    // Eight pixels at a time through a step of the source and the target, the last ones as a tail.
    template <__m256i (WideSpans::*Step)(__m256i, __m256i) const, class Pixel>
    WIDE void OverTarget(const Pixel* src, uint32_t* dst, int n, int room) const {
        int i = 0;
        for (; i + 8 <= n; i += 8) Store8(dst + i, (this->*Step)(Load8(src + i), Load8(dst + i)));
        if (i < n) {
            const Tail tail(dst + i, n - i, room - i);
            const __m256i d = tail.Target();
            tail.Store((this->*Step)(LoadFirst(src + i, tail.lanes), d), d);
        }
    }

    template <class Pixel>
    WIDE_SPAN void Blend(const Pixel* src, uint32_t* dst, int n, int room) const {
        OverTarget<&WideSpans::Blend8>(src, dst, n, room);
    }

    template <class Pixel>
    WIDE_SPAN void Opaque(const Pixel* src, uint32_t* dst, int n, int room) const {
        if (plain || opaque) {
            // The last eight may overlap the ones before: they come out the same.
            if (n >= 8) {
                for (int i = 0; i + 8 < n; i += 8) Store8(dst + i, Solid8(Load8(src + i)));
                Store8(dst + n - 8, Solid8(Load8(src + n - 8)));
                return;
            }
            const Tail tail(dst, n, room);
            tail.Store(Solid8(LoadFirst(src, tail.lanes)), tail.Target());
            return;
        }
        OverTarget<&WideSpans::Fade8>(src, dst, n, room);
    }
};
#undef WIDE_SPAN
#undef WIDE

template <bool Tinted, class Pixel, class RunT>
__attribute__((target("avx2"), flatten)) void DrawRunsWide(const Placement& p, const RunT* runs, const uint32_t* rowStarts,
                                                           SDL_Color tint) {
    const WideSpans<Tinted> spans(tint);
    DrawRuns<Pixel>(p, runs, rowStarts, spans);
}

bool hasAvx2 = __builtin_cpu_supports("avx2");
#endif

template <class Pixel, class RunT>
void DrawAll(const Placement& place, const RunT* runs, const uint32_t* rowStarts, SDL_Color tint, bool plain) {
#if defined(__x86_64__)
    if (hasAvx2) {
        if (plain) DrawRunsWide<false, Pixel>(place, runs, rowStarts, tint);
        else DrawRunsWide<true, Pixel>(place, runs, rowStarts, tint);
        return;
    }
#endif
    DrawRuns<Pixel>(place, runs, rowStarts, FourSpans{tint, plain, tint.a == 255});
}

// Targets whose pixels have the picture's layout (8 bits each, alpha or nothing on top).
bool SameLayout(const SDL_Surface* target) {
    const SDL_PixelFormat* f = target->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
}

}  // namespace

namespace {

uint32_t PixelAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}

}  // namespace

SoftPicture::SoftPicture(SDL_Surface* pixels) : surface(pixels) {
    if (!surface) return;
    w = surface->w;
    h = surface->h;
    SDL_LockSurface(surface);
    FindRuns([this](int x, int y) { return PixelAt(surface, x, y) >> 24; });
    SDL_UnlockSurface(surface);
}

SoftPicture SoftPicture::WhiteWithAlpha(SDL_Surface* pixels) {
    if (!pixels) return SoftPicture();
    SDL_LockSurface(pixels);
    bool white = true;
    for (int y = 0; white && y < pixels->h; ++y)
        for (int x = 0; x < pixels->w; ++x)
            if (const uint32_t p = PixelAt(pixels, x, y); p >> 24 != 0 && (p & 0xFFFFFFu) != 0xFFFFFFu) {
                white = false;
                break;
            }
    SoftPicture picture;
    if (white) {
        picture.w = pixels->w;
        picture.h = pixels->h;
        picture.coverage.assign(size_t(pixels->w) * size_t(pixels->h) + 8, 0);
        for (int y = 0; y < pixels->h; ++y)
            for (int x = 0; x < pixels->w; ++x)
                picture.coverage[size_t(y) * size_t(pixels->w) + size_t(x)] = uint8_t(PixelAt(pixels, x, y) >> 24);
    }
    SDL_UnlockSurface(pixels);
    if (!white) return SoftPicture(pixels);
    SDL_FreeSurface(pixels);
    const uint8_t* alpha = picture.coverage.data();
    const int width = picture.w;
    picture.FindRuns([alpha, width](int x, int y) { return uint32_t(alpha[size_t(y) * size_t(width) + size_t(x)]); });
    return picture;
}

SoftPicture::~SoftPicture() {
    if (surface) SDL_FreeSurface(surface);
}

SoftPicture::SoftPicture(SoftPicture&& other) noexcept
    : surface(std::exchange(other.surface, nullptr)),
      coverage(std::move(other.coverage)),
      w(std::exchange(other.w, 0)),
      h(std::exchange(other.h, 0)),
      runs(std::move(other.runs)),
      rowStarts(std::move(other.rowStarts)) {}

SoftPicture& SoftPicture::operator=(SoftPicture&& other) noexcept {
    if (this != &other) {
        if (surface) SDL_FreeSurface(surface);
        surface = std::exchange(other.surface, nullptr);
        coverage = std::move(other.coverage);
        w = std::exchange(other.w, 0);
        h = std::exchange(other.h, 0);
        runs = std::move(other.runs);
        rowStarts = std::move(other.rowStarts);
    }
    return *this;
}

template <class Alpha>
void SoftPicture::FindRuns(Alpha alphaAt) {
    // Short gaps and short opaque stretches stay inside a blended run: blending a clear pixel
    // leaves the target as it is, and long runs blend four pixels at a time. A blended run is
    // made a whole number of fours where the row allows, taking the first pixels of the opaque
    // run after it or of the clear gap (blending them gives what copying them would).
    constexpr int kGap = 8, kOpaque = 16;
    auto fours = [](int from, int to) { return from + (to - from + 3) / 4 * 4; };
    runs.clear();
    rowStarts.assign(size_t(h) + 1, 0);
    for (int y = 0; y < h; ++y) {
        rowStarts[size_t(y)] = uint32_t(runs.size());
        auto alpha = [&alphaAt, y](int x) { return alphaAt(x, y); };
        int x = 0;
        while (x < w) {
            while (x < w && alpha(x) == 0) ++x;
            if (x == w) break;
            // A stretch without a long clear gap...
            const int start = x;
            int end = x;
            while (end < w) {
                while (end < w && alpha(end) != 0) ++end;
                int gap = end;
                while (gap < w && alpha(gap) == 0) ++gap;
                if (gap - end >= kGap || gap == w) break;
                end = gap;
            }
            // ...cut into long opaque runs and blended runs between them.
            int blendFrom = start;
            for (int i = start; i < end;) {
                if (alpha(i) != 255) {
                    ++i;
                    continue;
                }
                int j = i;
                while (j < end && alpha(j) == 255) ++j;
                const int opaqueFrom = i > blendFrom ? fours(blendFrom, i) : i;
                if (j - opaqueFrom >= kOpaque) {
                    if (opaqueFrom > blendFrom) runs.push_back({uint16_t(blendFrom), uint16_t(opaqueFrom - blendFrom), false});
                    runs.push_back({uint16_t(opaqueFrom), uint16_t(j - opaqueFrom), true});
                    blendFrom = j;
                }
                i = j;
            }
            if (end > blendFrom) {
                end = std::min(w, fours(blendFrom, end));
                runs.push_back({uint16_t(blendFrom), uint16_t(end - blendFrom), false});
            }
            x = end;
        }
    }
    rowStarts[size_t(h)] = uint32_t(runs.size());
}

void SoftPicture::Draw(const SDL_Rect& from, SDL_Surface* target, int x, int y, SDL_Color tint) const {
    if (!valid() || !target || tint.a == 0) return;
    if (!SameLayout(target)) {
        DrawBySdl(from, target, x, y, tint);
        return;
    }
    // The part of the picture that lands inside the target's clip.
    SDL_Rect src = from;
    SDL_Rect clip;
    SDL_GetClipRect(target, &clip);
    const int left = std::max({clip.x, x, x - src.x}), top = std::max({clip.y, y, y - src.y});
    const int right = std::min({clip.x + clip.w, x + src.w, x - src.x + w});
    const int bottom = std::min({clip.y + clip.h, y + src.h, y - src.y + h});
    if (right <= left || bottom <= top) return;
    const int sx0 = src.x + (left - x), sx1 = sx0 + (right - left);
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const bool alphaOnly = !coverage.empty();
    const Placement place{alphaOnly ? coverage.data() : static_cast<const uint8_t*>(surface->pixels),
                          alphaOnly ? w : surface->pitch,
                          src.y + (top - y),
                          static_cast<uint8_t*>(target->pixels),
                          target->pitch,
                          target->w,
                          left,
                          top,
                          bottom,
                          sx0,
                          sx1};
    if (alphaOnly) DrawAll<uint8_t>(place, runs.data(), rowStarts.data(), tint, plain);
    else DrawAll<uint32_t>(place, runs.data(), rowStarts.data(), tint, plain);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

bool SoftPicture::UseWideBlend(bool on) {
#if defined(__x86_64__)
    hasAvx2 = on && __builtin_cpu_supports("avx2");
    return hasAvx2;
#else
    (void)on;
    return false;
#endif
}

void SoftPicture::DrawBySdl(const SDL_Rect& from, SDL_Surface* target, int x, int y, SDL_Color tint) const {
    // A picture of alpha alone is made whole for the blit.
    SDL_Surface* whole = surface;
    if (!whole) {
        whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!whole) return;
        for (int row = 0; row < h; ++row)
            FourSpans::White(coverage.data() + size_t(row) * size_t(w),
                             reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(whole->pixels) + row * whole->pitch), w);
    }
    SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(whole, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(whole, tint.a);
    SDL_Rect src = from;
    SDL_Rect at{x, y, from.w, from.h};
    SDL_BlitSurface(whole, &src, target, &at);
    if (whole != surface) SDL_FreeSurface(whole);
}

}  // namespace engine
