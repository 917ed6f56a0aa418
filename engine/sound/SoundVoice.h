#pragma once
// One posted event as the backend receives it: the sound picked by the object's switches
// and the game parameters, the bus it plays on and its loudness.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

struct SoundVoice {
    uint32_t playingID = 0;
    uint32_t eventID = 0;
    std::string eventName;
    Ref<GameObject> object;  // none: posted on no object
    std::string objectName;
    std::map<std::string, std::string> switches;  // the object's switches when posted
    std::map<std::string, float> parameters;      // the game parameters when posted
    std::string sound;  // a file below the assets folder; empty: silence
    std::string bus;
    float volume = 1.0f;   // the event's own loudness, 0..1
    float busGain = 1.0f;  // the bus's loudness when posted, 0..1
    bool loop = false;
};

}  // namespace engine
