#pragma once
// One scale kick of an object through the tween runner: out to the end scale in the first
// 30 % of the time and back to the start by its end; the scale is then set to (1, 1, 1).
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "presentation/SimpleTween/Delegates.h"

class ScaleKick {
public:
    // then runs once the kick has ended and the scale is back at (1, 1, 1).
    static void Kick(engine::GameObject& target, engine::Vector3 endScale, float time,
                     SimpleTween::Callback then = nullptr);
};
