#pragma once
// A keyed placed sound emitter of a station's sound set.
#include <string>

#include "engine/core/Ref.h"
#include "engine/sound/SoundEmitter.h"

namespace Velmora::Brisola {

struct Sound {
    std::string Key;
    engine::Ref<engine::SoundEmitter> Value;
};

}  // namespace Velmora::Brisola
