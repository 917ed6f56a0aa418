#pragma once
// A three-state marker on a tile: its children "Lock", "Unlock" and "Done" (each optional),
// one shown at a time. It starts unlocked each time it is created.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LockHolder : public engine::Component {
public:
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::GameObject> unlockImage;
    engine::Ref<engine::GameObject> doneImage;

    void UnlockTheItem();
    void LockTheItem();
    void SetCompletedTheItem();

    void Awake() override;

private:
    void ShowOnly(const engine::Ref<engine::GameObject>& shown);
};
