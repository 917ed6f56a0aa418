#pragma once
// A backend that keeps every call it receives, in order: what tests read.
//   "Play Star on SoundManager", "Stop Ambience on SoundManager 0ms", "Bus Music 0.7"
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/sound/SoundBackend.h"

namespace engine {

class RecordingSoundBackend : public SoundBackend {
public:
    void Play(const SoundVoice& voice) override;
    void Execute(const SoundCommand& command) override;
    void StopAll() override;
    void SetBusVolume(const std::string& bus, float gain) override;
    void SetOutputVolume(float volume) override;
    void Suspend() override;
    void Wake() override;
    bool IsPlaying(uint32_t playingID) const override;

    const std::vector<std::string>& Journal() const { return journal; }
    const std::vector<SoundVoice>& Voices() const { return voices; }
    const std::vector<SoundCommand>& Commands() const { return commands; }
    // The posted event names in order.
    std::vector<std::string> PostedEvents() const;
    // The last voice of the event, or none.
    const SoundVoice* LastVoice(const std::string& eventName) const;
    float BusVolume(const std::string& bus) const;
    float OutputVolume() const { return outputVolume; }
    bool Suspended() const { return suspended; }
    void Clear();

private:
    std::vector<std::string> journal;
    std::vector<SoundVoice> voices;
    std::vector<SoundCommand> commands;
    std::set<uint32_t> live;
    std::set<uint32_t> paused;
    std::map<std::string, float> busVolumes;
    float outputVolume = 1.0f;
    bool suspended = false;
};

}  // namespace engine
