#pragma once
// An action on the playing instances of an event: stop, pause or resume with a transition.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

enum class SoundAction { Stop, Pause, Resume };
enum class SoundCurve { Linear, Sine };

struct SoundCommand {
    SoundAction action = SoundAction::Stop;
    std::string eventName;         // empty when the action names a playing instance only
    Ref<GameObject> object;        // none: every object
    std::string objectName;
    int transitionMs = 0;
    SoundCurve curve = SoundCurve::Linear;
    std::vector<uint32_t> playingIDs;  // the instances it acts on (may be none)
};

}  // namespace engine
