#pragma once
// Plays the sound engine's voices with SDL2_mixer: one mixer channel per playing voice, its
// loudness the event's times its bus's. The audio device opens with the first sound; without
// one the game stays silent and says so in one log line.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/sound/SoundBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlSoundBackend : public SoundBackend {
public:
    // Sound files are looked up below root (the assets folder by default).
    explicit SdlSoundBackend(std::string root = {});
    ~SdlSoundBackend() override;
    SdlSoundBackend(const SdlSoundBackend&) = delete;
    SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

    void Play(const SoundVoice& voice) override;
    void Execute(const SoundCommand& command) override;
    void StopAll() override;
    void SetBusVolume(const std::string& bus, float gain) override;
    void SetOutputVolume(float volume) override;
    void Suspend() override;
    void Wake() override;
    bool IsPlaying(uint32_t playingID) const override;

    // Whether the device is open; false before the first sound and when there is none.
    bool DeviceOpen() const { return state == State::Open; }
    bool DeviceMissing() const { return state == State::Missing; }

private:
    enum class State { Closed, Open, Missing };
    struct Voice {
        int channel;
        std::string bus;
        float volume;
    };

    bool Open();
    Mix_Chunk* Chunk(const std::string& file);
    int ChannelOf(uint32_t playingID) const;
    void ApplyVolume(uint32_t playingID);
    void Forget(int channel);

    std::string root;
    State state = State::Closed;
    std::map<std::string, Mix_Chunk*> chunks;
    std::set<std::string> unreadable;
    std::map<uint32_t, Voice> voices;         // by playing id
    std::map<int, uint32_t> channelVoices;    // the voice each channel last started
    std::set<uint32_t> paused;
    std::map<std::string, float> busGains;
    float outputVolume = 1.0f;
    bool suspended = false;
};

}  // namespace engine
