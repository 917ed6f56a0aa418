/*
 * Keeps the sound state and turns calls into voices and commands for a backend. Posting finds the
 * event in the loaded banks, copies the object's switches and the game parameters into a voice,
 * records a playing entry and then stops the events it names. Stop, pause and resume are resolved
 * to playing identifiers from those entries before the backend is called. Entries of finished
 * sounds and destroyed objects are not removed at once but when Prune runs, which posts and
 * actions do before they use the list.
 */
#include "engine/sound/SoundEngine.h"

#include <algorithm>
#include <cctype>

#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"

namespace engine {

SoundEngine& SoundEngine::Get() {
    static SoundEngine engine;
    return engine;
}

SoundEngine::SoundEngine() : backend(std::make_shared<SoundBackend>()) {}

uint32_t SoundEngine::GetIDFromString(std::string_view name) {
    // Unsigned arithmetic wraps at 32 bits by design. Act compares this hash with the identifiers
    // stored in events, so the banks must number their events the same way. "Rain" and "RAIN" give
    // one identifier; an empty name gives the starting value.
    uint32_t hash = 2166136261u;  // FNV-1 over the lower-case bytes
    for (char c : name) {
        hash *= 16777619u;
        // The inner cast matters: tolower is undefined for negative values, which a plain char can
        // hold for bytes above 127.
        hash ^= uint32_t(uint8_t(std::tolower(static_cast<unsigned char>(c))));
    }
    return hash;
}

void SoundEngine::SetBackend(std::shared_ptr<SoundBackend> replacement) {
    // The pointer is never left null, so the other methods call the backend without checking it.
    backend = replacement ? std::move(replacement) : std::make_shared<SoundBackend>();
    // A new backend has seen none of the earlier calls, so the output volume, bus gains and
    // suspension are sent again. Playing entries are not replayed; the next Prune drops those the
    // new backend does not report as playing.
    backend->SetOutputVolume(outputVolume);
    SendBusVolumes("");
    if (suspended) backend->Suspend();
}

void SoundEngine::Reset() {
    banks.clear();
    objects.clear();
    playing.clear();
    parameters.clear();
    reportedMissing.clear();
    nextPlayingID = 1;
    outputVolume = 1.0f;
    suspended = false;
}

// ---------------------------------------------------------------- banks

SoundResult SoundEngine::LoadBank(const std::string& bankName, uint32_t& bankID) {
    // Set before any check, so the caller gets the identifier even when loading fails.
    bankID = GetIDFromString(bankName);
    // A second load succeeds without reading the asset again, which also keeps event pointers into
    // the loaded bank valid.
    if (banks.count(bankName)) return SoundResult::Success;
    const TextAsset* asset = Resources::Load<TextAsset>("Sound/" + bankName);
    if (!asset) {
        Log::Error("SoundEngine: the bank " + bankName + " is missing; its events stay silent");
        return SoundResult::BankNotFound;
    }
    std::string error;
    std::unique_ptr<SoundBank> bank = SoundBank::Parse(bankName, asset->text, error);
    if (!bank) {
        Log::Error("SoundEngine: " + error + "; its events stay silent");
        return SoundResult::Fail;
    }
    banks[bankName] = std::move(bank);
    // The new bank can add buses and starting values that affect buses of other banks, so every
    // bound bus is sent again.
    SendBusVolumes("");
    return SoundResult::Success;
}

bool SoundEngine::IsBankLoaded(const std::string& bankName) const { return banks.count(bankName) > 0; }

const SoundBank::Event* SoundEngine::FindEvent(const std::string& eventName) const {
    // The map is ordered by bank name, so the first bank in that order wins when several hold the
    // event. The returned pointer belongs to the bank and dies with it in Reset.
    for (const auto& [name, bank] : banks)
        if (const SoundBank::Event* event = bank->FindEvent(eventName)) return event;
    return nullptr;
}

const SoundBank::Event* SoundEngine::FindEvent(uint32_t eventID) const {
    for (const auto& [name, bank] : banks)
        if (const SoundBank::Event* event = bank->FindEvent(eventID)) return event;
    return nullptr;
}

// ---------------------------------------------------------------- objects

SoundEngine::ObjectState* SoundEngine::StateOf(const GameObject* gameObject) {
    if (!gameObject) return nullptr;
    // The address alone is not enough: a new object may be allocated where a destroyed one lay,
    // and must not inherit its switches. The reference has to be alive as well.
    for (ObjectState& state : objects)
        if (state.address == gameObject && state.object) return &state;
    return nullptr;
}

const SoundEngine::ObjectState* SoundEngine::StateOf(const GameObject* gameObject) const {
    // The search changes nothing, so the const overload can borrow it and return the result as
    // const.
    return const_cast<SoundEngine*>(this)->StateOf(gameObject);
}

void SoundEngine::Prune() {
    objects.erase(std::remove_if(objects.begin(), objects.end(), [](const ObjectState& s) { return !s.object; }),
                  objects.end());
    // Sounds of destroyed objects end with them.
    std::vector<uint32_t> orphans;
    // A null address marks a sound posted on no object, which has no owner to outlive. Only an
    // address with a dead reference is an orphan.
    for (const Playing& p : playing)
        if (p.address && !p.object) orphans.push_back(p.playingID);
    if (!orphans.empty()) {
        SoundCommand command;
        command.action = SoundAction::Stop;
        command.playingIDs = orphans;
        backend->Execute(command);
    }
    // Runs after the stop command, and also drops entries whose sound the backend reports as over.
    playing.erase(std::remove_if(playing.begin(), playing.end(),
                                 [&](const Playing& p) {
                                     return (p.address && !p.object) || !backend->IsPlaying(p.playingID);
                                 }),
                  playing.end());
}

SoundResult SoundEngine::SetSwitch(const std::string& switchGroup, const std::string& switchState,
                                   GameObject* gameObject) {
    if (!gameObject || !gameObject->IsAlive()) return SoundResult::InvalidObject;
    ObjectState* state = StateOf(gameObject);
    if (!state) {
        // Pruning only when an entry is added keeps the list from growing with dead objects,
        // without the cost on each switch change. It comes before the push because it can move the
        // entries that state points to.
        Prune();
        objects.push_back(ObjectState{Ref<GameObject>(gameObject), gameObject, {}});
        state = &objects.back();
    }
    state->switches[switchGroup] = switchState;
    return SoundResult::Success;
}

std::string SoundEngine::GetSwitch(const std::string& switchGroup, const GameObject* gameObject) const {
    const ObjectState* state = StateOf(gameObject);
    if (!state) return {};
    auto it = state->switches.find(switchGroup);
    return it == state->switches.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------- parameters and volume

std::map<std::string, float> SoundEngine::Parameters() const {
    std::map<std::string, float> all;
    // emplace keeps an existing key, so the first bank by name supplies the starting value, while
    // the assignment below lets a set value win. With starting values 50 and 80 in two banks the
    // result is 50; after setting 30 it is 30.
    for (const auto& [name, bank] : banks)
        for (const auto& [parameter, value] : bank->ParameterDefaults()) all.emplace(parameter, value);
    for (const auto& [parameter, value] : parameters) all[parameter] = value;
    return all;
}

SoundResult SoundEngine::SetRTPCValue(const std::string& rtpcName, float value) {
    // Stored even when no loaded bank uses the parameter, so a bank loaded later starts from this
    // value.
    parameters[rtpcName] = value;
    SendBusVolumes(rtpcName);
    return SoundResult::Success;
}

float SoundEngine::GetRTPCValue(const std::string& rtpcName, const GameObject* gameObject) const {
    (void)gameObject;  // parameters are global
    const auto all = Parameters();
    auto it = all.find(rtpcName);
    return it == all.end() ? 0.0f : it->second;
}

float SoundEngine::BusGain(const std::string& bus) const {
    for (const auto& [name, bank] : banks) {
        // The first bank by name that binds the bus decides; later bindings of the same bus are
        // not consulted. A bus without a binding plays at full gain.
        auto bound = bank->BusParameters().find(bus);
        if (bound == bank->BusParameters().end()) continue;
        const auto all = Parameters();
        auto value = all.find(bound->second);
        if (value == all.end()) return 1.0f;  // never set and no starting value: full
        // Parameters run from 0 to 100: 75 gives 0.75, 150 gives 1 and -5 gives 0.
        return Mathf::Clamp01(value->second / 100.0f);
    }
    return 1.0f;
}

void SoundEngine::SendBusVolumes(const std::string& changedParameter) {
    for (const auto& [name, bank] : banks)
        for (const auto& [bus, parameter] : bank->BusParameters())
            if (changedParameter.empty() || parameter == changedParameter) backend->SetBusVolume(bus, BusGain(bus));
}

SoundResult SoundEngine::SetOutputVolume(float volume) {
    // Only the lower end is limited; a volume above 1 is passed on as it is.
    outputVolume = std::max(0.0f, volume);
    backend->SetOutputVolume(outputVolume);
    return SoundResult::Success;
}

// ---------------------------------------------------------------- events

uint32_t SoundEngine::PostEvent(const std::string& eventName, GameObject* gameObject) {
    // A destroyed object is refused, but null is allowed and plays the event on no object.
    if (gameObject && !gameObject->IsAlive()) return InvalidPlayingID;
    const SoundBank::Event* event = FindEvent(eventName);
    if (!event) {
        // insert reports true only the first time, so each missing event is logged once until
        // Reset.
        if (reportedMissing.insert(eventName).second)
            Log::Warning("SoundEngine: no loaded bank has the event " + eventName);
        return InvalidPlayingID;
    }
    Prune();
    SoundVoice voice;
    voice.playingID = nextPlayingID++;
    // After 4294967295 the counter wraps to 0, which means "not playing", so it moves on to 1.
    if (nextPlayingID == InvalidPlayingID) nextPlayingID = 1;
    voice.eventID = event->id;
    voice.eventName = event->name;
    voice.object = gameObject;
    voice.objectName = gameObject ? gameObject->name : std::string();
    // The voice holds copies, so later switch changes do not alter a sound already posted.
    if (const ObjectState* state = StateOf(gameObject)) voice.switches = state->switches;
    voice.parameters = Parameters();
    voice.sound = SoundBank::PickSound(*event, voice.switches, voice.parameters);
    voice.bus = event->bus;
    voice.volume = event->volume;
    voice.busGain = BusGain(event->bus);
    voice.loop = event->loop;
    playing.push_back(Playing{voice.playingID, voice.eventID, voice.object, gameObject});
    backend->Play(voice);
    // These stops stay on the same object: with allObjects false, a null object matches only
    // sounds posted on none.
    for (const std::string& stopped : event->stops) {
        SoundCommand command;
        command.action = SoundAction::Stop;
        command.eventName = stopped;
        command.object = gameObject;
        command.objectName = voice.objectName;
        Act(std::move(command), GetIDFromString(stopped), gameObject, false);
    }
    return voice.playingID;
}

void SoundEngine::Act(SoundCommand command, uint32_t eventID, const GameObject* target, bool allObjects) {
    for (const Playing& p : playing) {
        if (p.eventID != eventID) continue;
        // The live reference is checked along with the address, so an object placed at a destroyed
        // one's address does not match its old sounds.
        if (!allObjects && (p.address != target || (target && !p.object))) continue;
        command.playingIDs.push_back(p.playingID);
    }
    // Stopped entries go at once, so IsPlaying turns false even while a transition is still
    // fading. Paused entries stay, so that Resume can find them.
    if (command.action == SoundAction::Stop) {
        playing.erase(std::remove_if(playing.begin(), playing.end(),
                                     [&](const Playing& p) {
                                         return std::find(command.playingIDs.begin(), command.playingIDs.end(),
                                                          p.playingID) != command.playingIDs.end();
                                     }),
                      playing.end());
    }
    // Sent even when no instance matched; the backend then gets an empty list.
    backend->Execute(command);
}

SoundResult SoundEngine::ExecuteActionOnEvent(const std::string& eventName, SoundAction action,
                                              GameObject* gameObject, int transitionMs, SoundCurve curve) {
    Prune();
    SoundCommand command;
    command.action = action;
    command.eventName = eventName;
    command.object = gameObject;
    command.objectName = gameObject ? gameObject->name : std::string();
    command.transitionMs = std::max(0, transitionMs);
    command.curve = curve;
    // Here a null object means every object, unlike in the stops of PostEvent.
    Act(std::move(command), GetIDFromString(eventName), gameObject, gameObject == nullptr);
    // Tells whether a loaded bank knows the event, not whether anything was playing.
    return FindEvent(eventName) ? SoundResult::Success : SoundResult::EventNotFound;
}

SoundResult SoundEngine::ExecuteActionOnEvent(uint32_t eventID, SoundAction action, GameObject* gameObject,
                                              int transitionMs, SoundCurve curve) {
    const SoundBank::Event* event = FindEvent(eventID);
    if (!event) {
        Prune();
        // Without a bank the identifier cannot be turned back into a name, so the command goes out
        // with an empty one.
        SoundCommand command;
        command.action = action;
        command.object = gameObject;
        command.objectName = gameObject ? gameObject->name : std::string();
        command.transitionMs = std::max(0, transitionMs);
        command.curve = curve;
        Act(std::move(command), eventID, gameObject, gameObject == nullptr);
        return SoundResult::EventNotFound;
    }
    return ExecuteActionOnEvent(event->name, action, gameObject, transitionMs, curve);
}

SoundResult SoundEngine::ExecuteActionOnPlayingID(uint32_t playingID, SoundAction action, int transitionMs,
                                                  SoundCurve curve) {
    // Must come before the search, since erasing entries invalidates iterators.
    Prune();
    auto it = std::find_if(playing.begin(), playing.end(), [&](const Playing& p) { return p.playingID == playingID; });
    if (it == playing.end()) return SoundResult::Fail;
    SoundCommand command;
    command.action = action;
    const SoundBank::Event* event = FindEvent(it->eventID);
    if (event) command.eventName = event->name;
    command.object = it->object;
    command.objectName = it->object ? it->object->name : std::string();
    command.transitionMs = std::max(0, transitionMs);
    command.curve = curve;
    command.playingIDs.push_back(playingID);
    // Erased only after the event and object have been copied from the entry.
    if (action == SoundAction::Stop) playing.erase(it);
    backend->Execute(command);
    return SoundResult::Success;
}

void SoundEngine::StopAll() {
    playing.clear();
    backend->StopAll();
}

bool SoundEngine::IsPlaying(uint32_t playingID) const {
    // Both must agree: the list forgets stopped sounds at once, while the backend knows which ones
    // have ended since the last Prune.
    return std::any_of(playing.begin(), playing.end(), [&](const Playing& p) { return p.playingID == playingID; }) &&
           backend->IsPlaying(playingID);
}

// ---------------------------------------------------------------- suspend

SoundResult SoundEngine::Suspend() {
    // Remembered so that SetBackend can suspend a replacement too.
    suspended = true;
    backend->Suspend();
    return SoundResult::Success;
}

SoundResult SoundEngine::WakeupFromSuspend() {
    suspended = false;
    backend->Wake();
    return SoundResult::Success;
}

}  // namespace engine
