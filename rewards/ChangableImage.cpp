/*
 * Swaps the sprite of the image on the same object for the one at its index. A null list, an index
 * outside the list or a missing image component changes nothing.
 */
#include "rewards/ChangableImage.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(ChangableImage);

void ChangableImage::Configure(const engine::FieldReader& fields) { fields.Read("remoteIndex", remoteIndex); }

void ChangableImage::ChangeImage(const std::vector<engine::Sprite>* sprites) {
    if (!sprites || remoteIndex < 0 || remoteIndex >= static_cast<int>(sprites->size())) return;
    if (auto* image = GetComponent<engine::Image>()) image->sprite = (*sprites)[remoteIndex];
}
