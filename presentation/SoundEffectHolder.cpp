/*
 * Reads a station's emitters from scene data and plays or stops them on request. PlaySound is the
 * one place that starts an emitter, also for custom sounds, and it records each start in
 * playedSounds. StopSound takes an entry off that list again, and StopSounds uses what is left of
 * it to silence the rest.
 */
#include "presentation/SoundEffectHolder.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Log.h"

namespace Velmora::Brisola {

REGISTER_COMPONENT(SoundEffectHolder);

void SoundEffectHolder::Configure(const engine::FieldReader& fields) {
    // A field missing from the scene data leaves its emitter reference untouched.
    auto emitter = [&](const char* key, engine::Ref<engine::SoundEmitter>& out) {
        if (fields.Has(key)) out = fields.ReadComponent<engine::SoundEmitter>(key);
    };
    emitter("itemTaken", itemTaken);
    emitter("itemPlaced", itemPlaced);
    emitter("itemPrepared", itemPrepared);
    emitter("itemPreparationEffect", itemPreparationEffect);
    emitter("itemBurnedEffect", itemBurnedEffect);
    if (!fields.Has("CustomSounds")) return;
    const auto& list = fields.Raw()["CustomSounds"];
    if (!list.is_array()) {
        engine::Log::Error("SoundEffectHolder: CustomSounds of " + fields.Source() + " is not a list");
        return;
    }
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("Key") || !entry["Key"].is_string() || !entry.contains("Value") ||
            !entry["Value"].is_string()) {
            engine::Log::Error("SoundEffectHolder: an entry of CustomSounds of " + fields.Source() +
                               " needs a Key and a Value");
            continue;
        }
        engine::GameObject* target = fields.Resolve(entry["Value"].get<std::string>());
        Sound sound;
        sound.Key = entry["Key"].get<std::string>();
        // An unresolved target still adds an entry, with a null emitter; PlaySound later ignores
        // it, so that key is silent.
        sound.Value = target ? target->GetComponent<engine::SoundEmitter>() : nullptr;
        CustomSounds.push_back(std::move(sound));
    }
}

void SoundEffectHolder::PlaySound(engine::SoundEmitter* sound) {
    if (!sound) return;
    sound->Post(&gameObject());
    // Each start adds an entry, so an emitter started twice is listed twice.
    playedSounds.emplace_back(sound);
}

void SoundEffectHolder::PlayCustomSound(const std::string& key) {
    auto it = std::find_if(CustomSounds.begin(), CustomSounds.end(), [&](const Sound& s) { return s.Key == key; });
    if (it != CustomSounds.end()) PlaySound(it->Value.Get());
}

void SoundEffectHolder::StopSound(engine::SoundEmitter* sound) { StopSound(sound, 0); }

void SoundEffectHolder::StopSound(engine::SoundEmitter* sound, int transitionDuration) {
    if (!sound) return;
    // The emitter is stopped even when this holder has no record of starting it.
    sound->Stop(transitionDuration);
    auto it = std::find_if(playedSounds.begin(), playedSounds.end(),
                           [&](const engine::Ref<engine::SoundEmitter>& s) { return s.Get() == sound; });
    if (it != playedSounds.end()) playedSounds.erase(it);
}

void SoundEffectHolder::StopSounds() {
    // Loops over a copy, so a change to playedSounds during a Stop call can't upset the iteration.
    const auto started = playedSounds;
    for (const auto& sound : started)
        if (sound) sound->Stop(0);
    playedSounds.clear();
}

}  // namespace Velmora::Brisola
