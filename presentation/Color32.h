/*
 * A small value type that can be built in constant expressions and is compared channel by channel,
 * alpha included.
 */
#pragma once
// An RGBA colour of 8-bit channels.
#include <cstdint>

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    // A default colour is therefore opaque black: 0, 0, 0, 255.
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    constexpr bool operator==(const Color32&) const = default;
};
