/*
 * Forwards each call to the one shared sound engine and keeps no state of its own except bankID,
 * which goes along with the bank name when the bank is loaded. Stopping, pausing and resuming
 * share one helper that differs only in the action passed, while posting, game parameters and
 * volume go straight to the engine.
 */
#include "presentation/AudioMaster.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/sound/SoundEngine.h"

using engine::SoundAction;
using engine::SoundCurve;
using engine::SoundEngine;

REGISTER_COMPONENT(AudioMaster);

namespace {
constexpr const char* kBankName = "Food_Game";

// The engine is addressed by numeric ID here, so the name is converted first. A fadeout of 2
// becomes 2000 ms and 0 becomes 0; as an int it cannot express a fade of half a second.
void ExecuteAction(const std::string& eventName, SoundAction action, int fadeout, engine::GameObject* gameObj) {
    SoundEngine::Get().ExecuteActionOnEvent(SoundEngine::GetIDFromString(eventName), action, gameObj, fadeout * 1000,
                                            SoundCurve::Sine);
}
}  // namespace

void AudioMaster::LoadBank() { SoundEngine::Get().LoadBank(kBankName, bankID); }

void AudioMaster::PlayEvent(const std::string& eventName, engine::GameObject* gameObj) {
    SoundEngine::Get().PostEvent(eventName, gameObj);
}

// StopEvent, PauseEvent and ResumeEvent have no such short form: to reach an event posted here,
// pass them this component's object.
void AudioMaster::PlayEvent(const std::string& eventName) { PlayEvent(eventName, &gameObject()); }

void AudioMaster::StopEvent(const std::string& eventName, int fadeout, engine::GameObject* gameObj) {
    ExecuteAction(eventName, SoundAction::Stop, fadeout, gameObj);
}

void AudioMaster::PauseEvent(const std::string& eventName, int fadeout, engine::GameObject* gameObj) {
    ExecuteAction(eventName, SoundAction::Pause, fadeout, gameObj);
}

void AudioMaster::ResumeEvent(const std::string& eventName, int fadeout, engine::GameObject* gameObj) {
    ExecuteAction(eventName, SoundAction::Resume, fadeout, gameObj);
}

void AudioMaster::StopAllEvents() { SoundEngine::Get().StopAll(); }

// Set without naming a game object, whereas GetRTPCValue asks with this component's object.
void AudioMaster::ChangeRTPCValue(const std::string& rtpcName, float value) {
    SoundEngine::Get().SetRTPCValue(rtpcName, value);
}

float AudioMaster::GetRTPCValue(const std::string& rtpcName) {
    return SoundEngine::Get().GetRTPCValue(rtpcName, &gameObject());
}

void AudioMaster::ChangeSound(float volumeDecibel) { SoundEngine::Get().SetOutputVolume(volumeDecibel); }
