#pragma once
// Runs the game without a window: frames are stepped with a chosen delta (tests, bots, benchmarks).
#include <functional>
#include <string>

namespace engine {

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(float frameDelta = 1.0f / 60.0f) : frameDelta(frameDelta) {}

    void Launch(const std::string& firstScene);
    void Step() { Step(frameDelta); }
    void Step(float dt);
    void RunFrames(int count);
    // Steps until the game clock has advanced by at least seconds of real frames.
    void RunFor(float seconds);
    // Steps until the predicate holds; false when it still did not after maxFrames.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);

    float FrameDelta() const { return frameDelta; }
    void SetFrameDelta(float dt) { frameDelta = dt; }

private:
    float frameDelta;
};

}  // namespace engine
