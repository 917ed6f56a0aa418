/*
 * Sets the alpha hit threshold of the image beside it once, at start, and logs an error when the
 * object carries no image.
 */
#include "presentation/AlphaHit.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(AlphaHit);

void AlphaHit::Start() {
    if (auto* image = GetComponent<engine::Image>()) image->alphaHitTestMinimumThreshold = 0.5f;
    else engine::Log::Error("AlphaHit: " + name() + " has no image");
}
