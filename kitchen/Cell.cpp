/*
 * Sets up what the stations share: the parent as root, the image for pointer hits and the slot
 * kind from the scene. The lock is decided once in Awake from the image's starting flag, and
 * MakeRaycast obeys it from then on.
 */
#include "kitchen/Cell.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFields.h"
#include "engine/util/Log.h"

void Cell::Awake() {
    rootTransform = gameObject().parent();
    imageOfTheCell = GetComponent<engine::Image>();
    if (!imageOfTheCell) {
        engine::Log::Error("Cell: No image found on cell " + gameObject().name);
        return;
    }
    raycastLock = !imageOfTheCell->raycastTarget;
}

void Cell::MakeRaycast(bool condition) {
    if (raycastLock) return;
    if (engine::Image* image = imageOfTheCell.Get()) image->raycastTarget = condition;
}

void Cell::Configure(const engine::FieldReader& fields) {
    int slot = int(slotType);
    if (fields.Has("slotType")) {
        const engine::Json& value = fields.Raw()["slotType"];
        // The slot may be given by name or by number; a name that matches no entry leaves slotType
        // as it was.
        if (value.is_string()) {
            for (const auto& [type, name] : EnumNames<SlotType>::entries)
                if (name == value.get<std::string>()) slot = int(type);
        } else {
            fields.Read("slotType", slot);
        }
    }
    slotType = SlotType(slot);
}
