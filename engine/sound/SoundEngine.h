#pragma once
// The sound engine: banks, events posted on objects, stop/pause/resume with a transition,
// switches per object, global game parameters, output volume, suspend and wake. It keeps
// the state; a backend makes the sound (none installed: silence).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sound/SoundBackend.h"
#include "engine/sound/SoundBank.h"
#include "engine/sound/SoundCommand.h"
#include "engine/sound/SoundResult.h"

namespace engine {

class SoundEngine {
public:
    static constexpr uint32_t InvalidPlayingID = 0;

    static SoundEngine& Get();
    // Names are compared without case: the same name always gives the same identifier.
    static uint32_t GetIDFromString(std::string_view name);

    // Replaces the backend; none restores silence.
    void SetBackend(std::shared_ptr<SoundBackend> backend);
    SoundBackend& Backend() { return *backend; }

    // Reads "Sound/<bankName>" from the assets.
    SoundResult LoadBank(const std::string& bankName, uint32_t& bankID);
    bool IsBankLoaded(const std::string& bankName) const;

    // The playing instance's identifier, or InvalidPlayingID when no loaded bank has the event.
    uint32_t PostEvent(const std::string& eventName, GameObject* gameObject);
    // Acts on the instances of the event on the object (none: on every object).
    SoundResult ExecuteActionOnEvent(const std::string& eventName, SoundAction action, GameObject* gameObject,
                                     int transitionMs = 0, SoundCurve curve = SoundCurve::Linear);
    SoundResult ExecuteActionOnEvent(uint32_t eventID, SoundAction action, GameObject* gameObject,
                                     int transitionMs = 0, SoundCurve curve = SoundCurve::Linear);
    SoundResult ExecuteActionOnPlayingID(uint32_t playingID, SoundAction action, int transitionMs = 0,
                                         SoundCurve curve = SoundCurve::Linear);
    void StopAll();
    bool IsPlaying(uint32_t playingID) const;

    SoundResult SetSwitch(const std::string& switchGroup, const std::string& switchState, GameObject* gameObject);
    // The object's state of the group; empty when never set.
    std::string GetSwitch(const std::string& switchGroup, const GameObject* gameObject) const;

    // Game parameters are global and keep their last values.
    SoundResult SetRTPCValue(const std::string& rtpcName, float value);
    float GetRTPCValue(const std::string& rtpcName, const GameObject* gameObject = nullptr) const;

    SoundResult SetOutputVolume(float volume);
    float GetOutputVolume() const { return outputVolume; }

    SoundResult Suspend();
    SoundResult WakeupFromSuspend();
    bool IsSuspended() const { return suspended; }

    // Forgets banks, switches, parameters and playing instances; keeps the backend (tests).
    void Reset();

private:
    SoundEngine();

    struct ObjectState {
        Ref<GameObject> object;
        const GameObject* address = nullptr;
        std::map<std::string, std::string> switches;
    };
    struct Playing {
        uint32_t playingID;
        uint32_t eventID;
        Ref<GameObject> object;
        const GameObject* address;
    };

    const SoundBank::Event* FindEvent(const std::string& eventName) const;
    const SoundBank::Event* FindEvent(uint32_t eventID) const;
    ObjectState* StateOf(const GameObject* gameObject);
    const ObjectState* StateOf(const GameObject* gameObject) const;
    void Prune();
    void Act(SoundCommand command, uint32_t eventID, const GameObject* target, bool allObjects);
    float BusGain(const std::string& bus) const;
    void SendBusVolumes(const std::string& changedParameter);
    std::map<std::string, float> Parameters() const;

    std::shared_ptr<SoundBackend> backend;
    std::map<std::string, std::unique_ptr<SoundBank>> banks;
    std::vector<ObjectState> objects;
    std::vector<Playing> playing;
    std::map<std::string, float> parameters;
    std::set<std::string> reportedMissing;
    uint32_t nextPlayingID = 1;
    float outputVolume = 1.0f;
    bool suspended = false;
};

}  // namespace engine
