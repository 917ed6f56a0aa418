#pragma once
// A tea pot: its lid lifts and tilts while the tea brews and comes back when it is done.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "kitchen/PreparedItemCell.h"

class TeaPotCell : public PreparedItemCell {
public:
    std::string TeaPotObjectName = "TeaTop";
    int amountToMoveXAxis = 110;
    int amountToMoveYAxis = 0;
    float rotationVal = 0.0f;
    engine::Ref<engine::GameObject> teaTopTransform;
    engine::Vector3 initialPos;
    float initialRot = 0.0f;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Flushed() override;
    void CellAnimationForPreparedItem(bool isStart) override;

    // The lid back to its place and rotation at once.
    void ResetToBaseTransform();

private:
    void MoveLid(engine::Vector3 from, engine::Vector3 to, float fromRotation, float turn);

    engine::Coroutine moveRoutine;
    engine::Coroutine turnRoutine;
};
