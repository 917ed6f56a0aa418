/*
 * Caches its object's image at Awake and resets its colour on enable, dropping a tint left by
 * earlier use.
 */
#include "kitchen/ItemFinder.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(ItemFinder);

void ItemFinder::Awake() { image = GetComponent<engine::Image>(); }

void ItemFinder::OnEnable() {
    if (engine::Image* own = image.Get()) own->color = engine::Color::white();
}
