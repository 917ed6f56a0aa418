#include "engine/sound/RecordingSoundBackend.h"

#include "engine/util/Format.h"

namespace engine {

namespace {

const char* ActionName(SoundAction action) {
    switch (action) {
        case SoundAction::Stop:
            return "Stop";
        case SoundAction::Pause:
            return "Pause";
        case SoundAction::Resume:
            return "Resume";
    }
    return "?";
}

std::string OnWhat(const std::string& objectName) { return objectName.empty() ? "" : " on " + objectName; }

}  // namespace

void RecordingSoundBackend::Play(const SoundVoice& voice) {
    voices.push_back(voice);
    live.insert(voice.playingID);
    journal.push_back("Play " + voice.eventName + OnWhat(voice.objectName));
}

void RecordingSoundBackend::Execute(const SoundCommand& command) {
    commands.push_back(command);
    for (uint32_t id : command.playingIDs) {
        if (command.action == SoundAction::Stop) {
            live.erase(id);
            paused.erase(id);
        } else if (command.action == SoundAction::Pause) {
            paused.insert(id);
        } else {
            paused.erase(id);
        }
    }
    std::string line = std::string(ActionName(command.action)) + " " +
                       (command.eventName.empty() ? Format("#{0}", command.playingIDs.size()) : command.eventName) +
                       OnWhat(command.objectName) + Format(" {0}ms", command.transitionMs);
    journal.push_back(line);
}

void RecordingSoundBackend::StopAll() {
    live.clear();
    paused.clear();
    journal.push_back("StopAll");
}

void RecordingSoundBackend::SetBusVolume(const std::string& bus, float gain) {
    busVolumes[bus] = gain;
    journal.push_back("Bus " + bus + " " + Format("{0}", gain));
}

void RecordingSoundBackend::SetOutputVolume(float volume) {
    outputVolume = volume;
    journal.push_back("Output " + Format("{0}", volume));
}

void RecordingSoundBackend::Suspend() {
    suspended = true;
    journal.push_back("Suspend");
}

void RecordingSoundBackend::Wake() {
    suspended = false;
    journal.push_back("Wake");
}

bool RecordingSoundBackend::IsPlaying(uint32_t playingID) const { return live.count(playingID) > 0; }

std::vector<std::string> RecordingSoundBackend::PostedEvents() const {
    std::vector<std::string> names;
    for (const SoundVoice& v : voices) names.push_back(v.eventName);
    return names;
}

const SoundVoice* RecordingSoundBackend::LastVoice(const std::string& eventName) const {
    for (auto it = voices.rbegin(); it != voices.rend(); ++it)
        if (it->eventName == eventName) return &*it;
    return nullptr;
}

float RecordingSoundBackend::BusVolume(const std::string& bus) const {
    auto it = busVolumes.find(bus);
    return it == busVolumes.end() ? 1.0f : it->second;
}

void RecordingSoundBackend::Clear() {
    journal.clear();
    voices.clear();
    commands.clear();
}

}  // namespace engine
