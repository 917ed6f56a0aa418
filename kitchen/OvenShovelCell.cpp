/*
 * Moves the shovel's root between its resting place and a point further along the x axis, with a
 * sound for each direction. The state runs in a ring: StartDeactive, StartActive while sliding in,
 * EndDeactive at rest inside, EndActive while sliding out, then StartDeactive again. Each slide
 * sets the next resting state when it finishes. The position stored in Awake is the base for both
 * slides and for the return after a flush.
 */
#include "kitchen/OvenShovelCell.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "kitchen/DragAndDropItem.h"
#include "presentation/SoundManagerWwise.h"
#include "presentation/VelmoraLerpLikePro.h"

REGISTER_COMPONENT(OvenShovelCell);

void OvenShovelCell::Configure(const engine::FieldReader& fields) {
    BurnableItemCell::Configure(fields);
    fields.Read("amountToMoveXAxis", amountToMoveXAxis);
}

void OvenShovelCell::Awake() {
    BurnableItemCell::Awake();
    // Must be read before any slide moves the root, or the resting place would be wrong from then
    // on.
    if (engine::GameObject* root = RootTransform()) initialPos = root->transform().localPosition;
}

void OvenShovelCell::OnEnable() { BurnableItemCell::OnEnable(); }

void OvenShovelCell::OnDisable() { BurnableItemCell::OnDisable(); }

void OvenShovelCell::ArrangeTransformSettings(engine::GameObject* draggedItemTransform,
                                              engine::GameObject* parentTransform) {
    BurnableItemCell::ArrangeTransformSettings(draggedItemTransform, parentTransform);
    MakeRaycast(false);
    DragAndDropItem* main = DragAndDropItem::GetMainItem(draggedItemTransform);
    if (!main || !parentTransform) return;
    engine::RectTransform* parentRect = engine::RectTransform::Of(*parentTransform);
    engine::RectTransform* itemRect = engine::RectTransform::Of(main->gameObject());
    // A zero width would make the division below meaningless, so the item then keeps its scale.
    if (!parentRect || !itemRect || itemRect->rect().width == 0.0f) return;
    // The item is scaled to the parent's width: a parent 120 wide and an item 80 wide give 1.5.
    main->SetInitialScale(std::fabs(parentRect->rect().width / itemRect->rect().width));
}

void OvenShovelCell::Slide(engine::Vector3 from, engine::Vector3 to, CellAnimState whenDone) {
    engine::Ref<engine::GameObject> root(RootTransform());
    if (!root || !gameObject().activeInHierarchy()) return;
    // Two slides at once would both write the root's position, so the earlier one is stopped
    // first.
    if (slideRoutine) StopCoroutine(slideRoutine);
    slideRoutine = StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        0.4f, from, to,
        [root](engine::Vector3 position) {
            if (engine::GameObject* moved = root.Get()) moved->transform().localPosition = position;
        },
        [this, whenDone] { cellAnimState = whenDone; }));
}

void OvenShovelCell::CellAnimationForPreparedItem(bool isStart) {
    SoundManagerWwise* sound = SoundManagerWwise::Instance.Get();
    // With a resting x of 20 and the default 170, the inner position is x 190. Only x changes.
    const engine::Vector3 inside = initialPos + engine::Vector3(static_cast<float>(amountToMoveXAxis), 0.0f, 0.0f);
    // A start counts only at rest outside and an end only at rest inside. A repeated call during a
    // slide therefore neither restarts it nor plays the sound again.
    if (isStart && cellAnimState == CellAnimState::StartDeactive) {
        cellAnimState = CellAnimState::StartActive;
        if (sound) sound->PlayEvent(SoundManagerWwise::shovel_in, &gameObject());
        Slide(initialPos, inside, CellAnimState::EndDeactive);
    } else if (!isStart && cellAnimState == CellAnimState::EndDeactive) {
        cellAnimState = CellAnimState::EndActive;
        if (sound) sound->PlayEvent(SoundManagerWwise::shovel_out, &gameObject());
        Slide(inside, initialPos, CellAnimState::StartDeactive);
    }
}

void OvenShovelCell::Flushed() {
    // A slide still under way would move the shovel again after the flush.
    if (slideRoutine) StopCoroutine(slideRoutine);
    slideRoutine = engine::Coroutine();
    BurnableItemCell::Flushed();
    // A slide stopped half way leaves the root between its two ends, so it is put back without
    // animation.
    ResetToBaseTransform();
}

void OvenShovelCell::ResetToBaseTransform() {
    if (engine::GameObject* root = RootTransform()) root->transform().localPosition = initialPos;
}
