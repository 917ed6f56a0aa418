#pragma once
// One loading dot: kicked to 1.3 over 0.3 s on request.
#include "engine/core/Component.h"

class LoadingKickEffect : public engine::Component {
public:
    void KickEffect();
};
