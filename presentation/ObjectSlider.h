#pragma once
// A ticker: while enabled it slides its moving object from (0, 0, 0) to the end point in
// 10 s, then again and again from the right edge of its own area in 20 s. Disabling puts
// the object back at its start.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/ui/RectTransform.h"

class ObjectSlider : public engine::Component {
public:
    engine::Ref<engine::RectTransform> slidingObject;
    bool firstRound = true;
    engine::Vector3 initialStartPoint;
    engine::Vector3 secondStartPoint;
    engine::Vector3 endPoint;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine MoveObject();
};
