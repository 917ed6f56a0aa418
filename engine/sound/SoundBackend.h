#pragma once
// Where posted sounds go. This base plays nothing (silence); the recording backend keeps
// every call for tests and the platform's backend plays the files.
#include <cstdint>
#include <string>

#include "engine/sound/SoundCommand.h"
#include "engine/sound/SoundVoice.h"

namespace engine {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    virtual void Play(const SoundVoice& voice) { (void)voice; }
    virtual void Execute(const SoundCommand& command) { (void)command; }
    virtual void StopAll() {}
    // gain 0..1 of every voice of the bus.
    virtual void SetBusVolume(const std::string& bus, float gain) { (void)bus, (void)gain; }
    virtual void SetOutputVolume(float volume) { (void)volume; }
    virtual void Suspend() {}
    virtual void Wake() {}
    virtual bool IsPlaying(uint32_t playingID) const {
        (void)playingID;
        return false;
    }
};

}  // namespace engine
