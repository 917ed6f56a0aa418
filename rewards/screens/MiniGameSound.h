#pragma once
// The mini-game's sound events, posted on the sound service's own object.
#include <string>

#include "engine/core/GameObject.h"
#include "presentation/SoundManagerWwise.h"

namespace MiniGameSound {

inline void Play(const std::string& event) {
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayEvent(event);
}

inline void Stop(const std::string& event) {
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->StopEvent(event, 0, &sound->gameObject());
}

}  // namespace MiniGameSound
