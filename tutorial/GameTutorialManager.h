#pragma once
// The in-level tutorial of a map scene: runs a taught level's step list behind the kitchen's
// tutorial hooks (ITutorialManager).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/TutorialEvent.h"

class GameTutorialManager : public engine::Component, public ITutorialManager {
public:
    void UpdateState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) override;
    void Init() override;
    void StartTutorial(engine::GameObject* source) override;
};
