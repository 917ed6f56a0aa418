#pragma once
// A station's set of placed sound emitters; remembers the ones it started so that it can
// stop them all.
//   {"type": "SoundEffectHolder", "itemTaken": "Taken", "CustomSounds": [{"Key": "cut", "Value": "Cut"}]}
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sound/SoundEmitter.h"
#include "presentation/Sound.h"

namespace Velmora::Brisola {

class SoundEffectHolder : public engine::Component {
public:
    engine::Ref<engine::SoundEmitter> itemTaken;
    engine::Ref<engine::SoundEmitter> itemPlaced;
    engine::Ref<engine::SoundEmitter> itemPrepared;
    engine::Ref<engine::SoundEmitter> itemPreparationEffect;
    engine::Ref<engine::SoundEmitter> itemBurnedEffect;
    std::vector<Sound> CustomSounds;
    std::vector<engine::Ref<engine::SoundEmitter>> playedSounds;

    void Configure(const engine::FieldReader& fields) override;

    void PlaySound(engine::SoundEmitter* sound);
    // The first entry whose key equals key exactly.
    void PlayCustomSound(const std::string& key);
    void StopSound(engine::SoundEmitter* sound);
    void StopSound(engine::SoundEmitter* sound, int transitionDuration);
    void StopSounds();
};

}  // namespace Velmora::Brisola
