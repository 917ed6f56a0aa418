#pragma once
// Thin operations on the sound engine: the bank, posting, stopping, pausing and resuming
// events, stopping everything, game parameters and the output volume. Result codes are
// ignored: a name the bank lacks simply plays nothing.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class AudioMaster : public engine::Component {
public:
    uint32_t bankID = 0;

    void LoadBank();
    void PlayEvent(const std::string& eventName, engine::GameObject* gameObj);
    // On the manager's own object.
    void PlayEvent(const std::string& eventName);
    // fadeout in seconds; the transition is fadeout x 1000 ms on a sine curve.
    void StopEvent(const std::string& eventName, int fadeout, engine::GameObject* gameObj);
    void PauseEvent(const std::string& eventName, int fadeout, engine::GameObject* gameObj);
    void ResumeEvent(const std::string& eventName, int fadeout, engine::GameObject* gameObj);
    void StopAllEvents();
    void ChangeRTPCValue(const std::string& rtpcName, float value);
    float GetRTPCValue(const std::string& rtpcName);
    void ChangeSound(float volumeDecibel);
};
