#pragma once
// Fits the reference resolution into a window of any size: the largest uniform scale that
// fits, centred, with black bars on the two free sides. Both spaces have their origin at the
// top left, y down.
#include "engine/core/Vector2.h"
#include "platform/sdl/ScreenRect.h"

namespace engine {

class Letterbox {
public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    Letterbox() { Resize(int(kReferenceWidth), int(kReferenceHeight)); }
    Letterbox(int windowWidth, int windowHeight) { Resize(windowWidth, windowHeight); }

    void Resize(int windowWidth, int windowHeight);

    // Where the reference area lies in the window, in window pixels.
    const ScreenRect& Viewport() const { return viewport; }
    float Scale() const { return scale; }
    int WindowWidth() const { return windowW; }
    int WindowHeight() const { return windowH; }

    // A window point in reference space; points on the bars fall outside 0..1920 x 0..1080.
    Vector2 ToReference(Vector2 windowPoint) const;
    Vector2 ToWindow(Vector2 referencePoint) const;
    ScreenRect ToWindow(const ScreenRect& referenceRect) const;

private:
    int windowW = 0;
    int windowH = 0;
    float scale = 1.0f;
    ScreenRect viewport;
};

}  // namespace engine
