/*
 * Looks up the image on the same object at wake-up and logs an error without one.
 */
#include "presentation/UpgradableImage.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(UpgradableImage);

void UpgradableImage::Awake() {
    image = GetComponent<engine::Image>();
    if (!image) engine::Log::Error("UpgradableImage: " + name() + " has no image");
}
