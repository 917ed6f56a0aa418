#pragma once
// How one sprite of the catalogue is drawn: a shape with a colour, an emoji, or an emoji on
// a shape, at a size in pixels.
#include <string>

#include "engine/core/Color.h"

namespace engine {

enum class SpriteShape { None, Rect, RoundedRect, Circle, Ring, Bar, Star };

struct SpriteDefinition {
    std::string name;
    int width = 64;
    int height = 64;
    SpriteShape shape = SpriteShape::None;
    Color color = Color::white();
    float radius = 0.0f;      // corner radius of a rounded rect, in pixels
    float thickness = 0.0f;   // width of a ring, in pixels
    std::string emoji;        // UTF-8; drawn over the shape when both are given
    float emojiScale = 1.0f;  // the emoji's box as a part of the sprite's size
    int border = 0;           // corners kept unscaled when stretched (nine pieces), in pixels
};

}  // namespace engine
