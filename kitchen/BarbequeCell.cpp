/*
 * Adjusts how an item lies on the grill after the base cell has placed it: it tilts and shrinks
 * the item, then mirrors it, and hands the result to the item as its initial scale.
 */
#include "kitchen/BarbequeCell.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "kitchen/DragAndDropItem.h"

REGISTER_COMPONENT(BarbequeCell);

void BarbequeCell::Configure(const engine::FieldReader& fields) {
    BurnableItemCell::Configure(fields);
    fields.Read("isOnRight", isOnRight);
    fields.Read("rotationVal", rotationVal);
}

void BarbequeCell::ArrangeTransformSettings(engine::GameObject* draggedItemTransform,
                                            engine::GameObject* parentTransform) {
    BurnableItemCell::ArrangeTransformSettings(draggedItemTransform, parentTransform);
    if (!draggedItemTransform) return;
    engine::Transform& root = draggedItemTransform->transform();
    engine::Vector3 scale = root.localScale;
    if (rotationVal > 0.0f) {
        // The tilt adds to the rotation already there: a rotationVal of 15 gives +15 on the right
        // side and -15 on the left.
        root.localRotationZ += isOnRight ? rotationVal : -rotationVal;
        scale = scale * 0.95f;
    }
    if (isOnRight) scale.x = -scale.x;
    // scale is a copy of localScale, so the shrink and the mirroring take effect only through this
    // call.
    if (DragAndDropItem* main = DragAndDropItem::GetMainItem(draggedItemTransform)) main->SetInitialScale(scale);
}
