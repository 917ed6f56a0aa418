#pragma once
// The game and real clocks of the running frame.

namespace engine {

class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime();          // scaled delta of this frame
    static float unscaledDeltaTime();  // real delta of this frame
    static float time();               // game time since start
    static double timeAsDouble();
    static float unscaledTime();       // real time since start
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
};

}  // namespace engine
