#pragma once
// Disables its menu's components in the wrong kind of scene: with forGameLevels off in any
// scene whose name contains "MainMenu", with it on in every other scene.
#include "engine/core/Component.h"

class ScriptDeactivater : public engine::Component {
public:
    bool forGameLevels = false;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
};
