/*
 * Static helpers that write colours straight into the images and texts found below an object.
 * SetOpacity replaces the whole colour, so earlier tints are lost, while SetAlphaInChildren
 * changes alpha alone.
 */
#include "presentation/OpacitySetter.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void OpacitySetter::SetOpacity(engine::Transform* objTransform, float opacity) {
    if (!objTransform) return;
    engine::GameObject& root = objTransform->gameObject();
    // Stored in the shared static colour, so the last alpha used stays there after the call.
    halfOpacity.a = opacity;
    const auto images = root.GetComponentsInChildren<engine::Image>(true);
    // Starting at 1 passes over the first image; with one image or none the loop does not run.
    for (size_t i = 1; i < images.size(); ++i) images[i]->color = halfOpacity;
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) text->color = halfOpacity;
}

void OpacitySetter::SetAlphaInChildren(engine::GameObject* parent, float alpha) {
    if (!parent) return;
    for (engine::Image* image : parent->GetComponentsInChildren<engine::Image>(true)) image->color.a = alpha;
    for (engine::Text* text : parent->GetComponentsInChildren<engine::Text>()) text->color.a = alpha;
}
