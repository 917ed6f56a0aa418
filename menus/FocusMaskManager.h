#pragma once
// The main-menu focus tutorial as the screen stack sees it: its mask object and whether the
// tutorial can show in this scene. The tutorial itself comes later; until then it never shows.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class FocusMaskManager : public engine::Component {
public:
    // The scene's manager: the first one created while none is alive.
    inline static engine::Ref<FocusMaskManager> instance;

    engine::Ref<engine::GameObject> focusMaskObject;

    virtual bool CanShow() { return false; }
    bool IsMaskShown() const { return focusMaskObject && focusMaskObject->activeInHierarchy(); }

    void Awake() override {
        if (!instance) instance = this;
    }
};
