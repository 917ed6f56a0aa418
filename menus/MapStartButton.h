#pragma once
// The start button of the map panel: after a short wait loads the level scene of the map
// shown ("Map{0:D2}").
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "menus/ButtonType.h"

class MapInfoSetter;

class MapStartButton : public ButtonType {
public:
    static constexpr float BaseWait = 1.5f;

    engine::Ref<MapInfoSetter> mapInfoSetter;
    float additionalTime = 1.0f;

    void OnButtonClick() override;
    engine::Routine LoadNewScene();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
};
