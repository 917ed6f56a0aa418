/*
 * Plays the configured frames on its own object's image in a named routine. StopSpriteAnimation
 * ends the loop and hides the image, while SetToInitial shows the first frame without stopping a
 * running loop, which would then overwrite it.
 */
#include "kitchen/LavasAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "kitchen/KitchenFields.h"

REGISTER_COMPONENT(LavasAnimator);

namespace {
// Starting and stopping must use the same name, or the stop would not find the loop.
constexpr const char* kFrameRoutine = "AnimateRoll";
}

void LavasAnimator::Configure(const engine::FieldReader& fields) {
    KitchenFields::ReadSprites(fields, "rollFrames", rollFrames);
    fields.Read("frameRate", frameRate);
}

engine::Image* LavasAnimator::OwnImage() const { return GetComponent<engine::Image>(); }

void LavasAnimator::StartSpriteAnimation() {
    // Ending an earlier run keeps two loops from writing to the same image. The stop also disables
    // the image, so it has to come before the enabling below.
    StopSpriteAnimation();
    if (engine::Image* image = OwnImage()) image->SetEnabled(true);
    StartCoroutine(kFrameRoutine, AnimateRoll());
}

void LavasAnimator::StopSpriteAnimation() {
    StopCoroutine(kFrameRoutine);
    if (engine::Image* image = OwnImage()) image->SetEnabled(false);
}

void LavasAnimator::SetToInitial() {
    engine::Image* image = OwnImage();
    if (!image) return;
    if (!rollFrames.empty()) image->sprite = rollFrames.front();
    image->SetEnabled(true);
}

engine::Routine LavasAnimator::AnimateRoll() {
    engine::Image* image = OwnImage();
    if (!image || rollFrames.empty()) {
        engine::Log::Error("LavasAnimator: " + gameObject().name + " has no frames to show");
        co_return;
    }
    // The negated comparison also catches NaN, besides zero and negative rates.
    if (!(frameRate > 0.0f)) {
        // Without a rate the loop would never move on: the first frame stays.
        engine::Log::Error("LavasAnimator: " + gameObject().name + " has no frame rate; it shows its first frame");
        image->sprite = rollFrames.front();
        co_return;
    }
    // A rate of 10 gives a wait of 0.1 seconds per frame.
    const float wait = 1.0f / frameRate;
    while (true) {
        for (const engine::Sprite& frame : rollFrames) {
            // The image is looked up again after every wait, as it may have gone in the meantime.
            if (engine::Image* shown = OwnImage()) shown->sprite = frame;
            co_await engine::WaitForSecondsRealtime(wait);
        }
    }
}
