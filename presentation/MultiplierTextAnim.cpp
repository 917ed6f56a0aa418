/*
 * Lets the base find the label first, then keeps that label's colour as the start colour.
 */
#include "presentation/MultiplierTextAnim.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(MultiplierTextAnim);

void MultiplierTextAnim::Awake() {
    FloatingTextAnim::Awake();
    if (activeText) tempColor = activeText->color;
}
