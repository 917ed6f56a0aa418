/*
 * Moves the pot's lid between a rest pose and a raised pose. Awake finds the lid and stores its
 * rest pose, from which the raised position is derived. CellAnimationForPreparedItem picks the
 * direction and MoveLid runs position and rotation as two parallel coroutines. cellAnimState makes
 * starts and ends alternate, while Flushed stops the movement and restores the stored pose.
 */
#include "kitchen/TeaPotCell.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "presentation/Orientation.h"
#include "presentation/VelmoraLerpLikePro.h"

REGISTER_COMPONENT(TeaPotCell);

namespace {
constexpr float kLidTime = 0.01f;
}

void TeaPotCell::Configure(const engine::FieldReader& fields) {
    PreparedItemCell::Configure(fields);
    fields.Read("TeaPotObjectName", TeaPotObjectName);
    fields.Read("amountToMoveXAxis", amountToMoveXAxis);
    fields.Read("amountToMoveYAxis", amountToMoveYAxis);
    fields.Read("rotationVal", rotationVal);
}

void TeaPotCell::Awake() {
    PreparedItemCell::Awake();
    teaTopTransform = nullptr;
    if (engine::GameObject* root = RootTransform()) {
        // Searches the root's direct children and takes the first with the configured name. If
        // none has it, the pot works without lid movement.
        for (const auto& child : root->Children()) {
            if (child->name != TeaPotObjectName) continue;
            teaTopTransform = child.get();
            break;
        }
    }
    if (engine::GameObject* lid = teaTopTransform.Get()) {
        initialPos = lid->transform().localPosition;
        initialRot = lid->transform().localRotationZ;
    }
}

void TeaPotCell::MoveLid(engine::Vector3 from, engine::Vector3 to, float fromRotation, float turn) {
    engine::Ref<engine::GameObject> lid = teaTopTransform;
    if (!lid || !gameObject().activeInHierarchy()) return;
    // Earlier movements are stopped first, since two coroutines writing to the same lid would
    // fight over its pose.
    if (moveRoutine) StopCoroutine(moveRoutine);
    if (turnRoutine) StopCoroutine(turnRoutine);
    moveRoutine = StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(kLidTime, from, to, [lid](engine::Vector3 position) {
        if (engine::GameObject* moved = lid.Get()) moved->transform().localPosition = position;
    }));
    turnRoutine = StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        kLidTime, Orientation::Euler(0.0f, 0.0f, fromRotation), engine::Vector3(0.0f, 0.0f, turn),
        [lid](Orientation orientation) {
            if (engine::GameObject* turned = lid.Get()) turned->transform().localRotationZ = orientation.eulerAngles.z;
        }));
}

// Repeated calls are harmless: a start counts in StartDeactive and an end in EndDeactive, so a
// second start in a row moves nothing.
void TeaPotCell::CellAnimationForPreparedItem(bool isStart) {
    engine::GameObject* lid = teaTopTransform.Get();
    if (!lid) return;
    // The raised place is an offset from the rest position: with the default amounts 110 and 0, a
    // lid resting at (10, 20) goes to (120, 20).
    const engine::Vector3 raised = initialPos + engine::Vector3(static_cast<float>(amountToMoveXAxis),
                                                                static_cast<float>(amountToMoveYAxis), 0.0f);
    if (isStart && cellAnimState == CellAnimState::StartDeactive) {
        MoveLid(initialPos, raised, initialRot, -rotationVal);
        cellAnimState = CellAnimState::EndDeactive;
    } else if (!isStart && cellAnimState == CellAnimState::EndDeactive) {
        // The way back begins at the lid's present rotation and turns by rotationVal, the opposite
        // sign of the start.
        MoveLid(raised, initialPos, lid->transform().localRotationZ, rotationVal);
        cellAnimState = CellAnimState::StartDeactive;
    }
}

void TeaPotCell::Flushed() {
    // The coroutines must stop before the reset at the end, or their next step would overwrite the
    // restored pose.
    if (moveRoutine) StopCoroutine(moveRoutine);
    if (turnRoutine) StopCoroutine(turnRoutine);
    PreparedItemCell::Flushed();
    ResetToBaseTransform();
}

void TeaPotCell::ResetToBaseTransform() {
    if (engine::GameObject* lid = teaTopTransform.Get()) {
        lid->transform().localPosition = initialPos;
        lid->transform().localRotationZ = initialRot;
    }
}
