#pragma once
// One thing to draw, in reference space (1920 x 1080, y down): an image (a sprite with a
// colour, a fill and a rotation), a text, or a particle.
#include <string>

#include "engine/core/Color.h"
#include "platform/sdl/ScreenRect.h"

namespace engine {

enum class DrawKind { Image, Text, Particle };
// Horizontal keeps a left (origin 0) or right (1) part; Vertical a bottom (0) or top (1)
// part; Radial a pie from bottom (0), right (1), top (2) or left (3), clockwise or not.
enum class DrawFill { None, Horizontal, Vertical, Radial };
enum class DrawAlign { Start, Center, End };
enum class ParticleShape { Square, Circle };

struct DrawCommand {
    DrawKind kind = DrawKind::Image;
    ScreenRect rect;
    Color color;               // unclamped; clamped when drawn
    float rotation = 0.0f;     // degrees, clockwise on screen, about the rect's centre
    bool flipX = false;        // mirrored left to right before the rotation
    bool clipped = false;
    ScreenRect clip;           // reference space, when clipped

    // Image
    std::string sprite;
    DrawFill fill = DrawFill::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool sliced = false;  // stretched in nine pieces when the sprite has a border

    // Text
    std::string text;
    std::string fontTerm;
    float fontSize = 32.0f;
    DrawAlign alignX = DrawAlign::Start;
    DrawAlign alignY = DrawAlign::Start;
    bool wrap = true;
    bool bold = false;

    // Particle
    ParticleShape shape = ParticleShape::Square;
};

}  // namespace engine
