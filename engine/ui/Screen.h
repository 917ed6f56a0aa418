#pragma once
// The size of the game's window (or of the headless screen) in pixels. The platform sets it;
// headless runs keep 1920 x 1080, the interface's reference resolution.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    // Back to 1920 x 1080 at 96 dpi (tests).
    static void Reset();
};

}  // namespace engine
