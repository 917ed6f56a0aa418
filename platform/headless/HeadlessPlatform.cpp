/*
 * Steps the engine runtime by hand, bounded by a frame count, a time or a predicate.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/core/Runtime.h"

namespace engine {

void HeadlessPlatform::Launch(const std::string& firstScene) { Runtime::Get().Launch(firstScene); }

void HeadlessPlatform::Step(float dt) { Runtime::Get().Step(dt); }

void HeadlessPlatform::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Step(frameDelta);
}

void HeadlessPlatform::RunFor(float seconds) {
    double elapsed = 0.0;
    // The tolerance keeps a tiny rounding shortfall in the sum from costing an extra step.
    while (elapsed + 1e-9 < seconds) {
        Step(frameDelta);
        elapsed += frameDelta;
    }
}

bool HeadlessPlatform::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(frameDelta);
    }
    // Tested once more, since the last step may have made it true.
    return predicate();
}

}  // namespace engine
