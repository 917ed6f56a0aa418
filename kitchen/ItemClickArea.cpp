/*
 * Looks up its own object's image at Awake and keeps it for ClickImage.
 */
#include "kitchen/ItemClickArea.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(ItemClickArea);

void ItemClickArea::Awake() { clickImage = GetComponent<engine::Image>(); }
