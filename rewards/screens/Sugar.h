#pragma once
// A sugar cube of the mini-game: it waits on the spoon as a kinematic body and flies under
// gravity (scale 1.5) once thrown; a thrown cube that has come to rest leaves its trail behind
// and disappears a second later. Its first child is its trail.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "rewards/screens/MiniGameTypes.h"

namespace engine {
class Canvas;
}

class MiniGameManager;

class Sugar : public engine::Component {
public:
    static constexpr float ThrownGravityScale = 1.5f;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<MiniGameManager> gm;
    bool sugarDestroyed = false;

    SugarState State() const { return state; }
    void SetState(SugarState value) { state = value; }

    void OnThrow();
    engine::Routine DestroyAfter(float seconds);

    void Start() override;
    void FixedUpdate() override;

private:
    SugarState state = SugarState::BeforeThrown;
};
