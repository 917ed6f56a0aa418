#pragma once
// Moves an object's world position to a point with the tween runner; the tween is dropped when
// the object goes. None when the runner refuses it.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "presentation/SimpleTween/SimpleTweener.h"

namespace MiniGameMove {

inline std::shared_ptr<SimpleTween::Tween> To(engine::GameObject& object, engine::Vector3 to, float seconds) {
    engine::Ref<engine::GameObject> moved(&object);
    return SimpleTween::SimpleTweener::AddTween<engine::Vector3>(
        [moved] { return moved ? moved->transform().position() : engine::Vector3{}; },
        [moved](engine::Vector3 v) {
            if (moved) moved->transform().SetPosition(v);
        },
        to, seconds, &object);
}

}  // namespace MiniGameMove
