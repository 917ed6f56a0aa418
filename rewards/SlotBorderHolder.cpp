/*
 * Gathers the images below this object, leaving out its own, in the order that gives each mark its
 * index.
 */
#include "rewards/SlotBorderHolder.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(SlotBorderHolder);

void SlotBorderHolder::Awake() {
    borders.clear();
    for (engine::Image* image : GetComponentsInChildren<engine::Image>(true))
        if (&image->gameObject() != &gameObject()) borders.emplace_back(image);
}
