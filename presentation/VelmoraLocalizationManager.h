#pragma once
// Chooses the language once, when created: the saved choice, else the device's language
// when the game has it among its candidates, else English; a new choice is saved.
#include "engine/core/Component.h"

class VelmoraLocalizationManager : public engine::Component {
public:
    void Awake() override;
};
