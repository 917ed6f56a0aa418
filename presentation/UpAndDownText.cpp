/*
 * Swings a text between its first position and a point 140 units higher while enabled, restarting
 * from the first position each time.
 */
#include "presentation/UpAndDownText.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Mathf.h"

REGISTER_COMPONENT(UpAndDownText);

namespace {
constexpr float kSwingHeight = 140.0f;
constexpr float kSwingTime = 2.0f;
constexpr const char* kSwing = "ObjectSwinger";
}  // namespace

void UpAndDownText::Awake() {
    // The base Awake runs before initialLoc is read for the target.
    FloatingTextAnim::Awake();
    targetLoc = engine::Vector2(initialLoc.x, initialLoc.y + kSwingHeight);
}

void UpAndDownText::OnEnable() {
    if (activeRectTransform) StartCoroutine(kSwing, ObjectSwinger(activeRectTransform.Get(), kSwingTime));
}

void UpAndDownText::OnDisable() { StopCoroutine(kSwing); }

engine::Routine UpAndDownText::ObjectSwinger(engine::RectTransform* myObject, float actionTime) {
    // Held as a reference so that the loop can end once the object is gone.
    engine::Ref<engine::RectTransform> swung = myObject;
    if (!swung) co_return;
    swung->SetAnchoredPosition(initialLoc);
    float elapsed = 0.0f;
    while (swung) {
        if (elapsed >= actionTime) elapsed = 0.0f;
        const engine::Vector2 p = swung->anchoredPosition();
        // Each frame covers a share of the remaining distance, not of the whole path: at 0.5 s a
        // quarter of the way back to initialLoc, at 1.5 s a quarter towards targetLoc.
        if (elapsed < actionTime / 2.0f)
            swung->SetAnchoredPosition(p + (initialLoc - p) * engine::Mathf::Clamp01(elapsed * 0.5f));
        else
            swung->SetAnchoredPosition(p + (targetLoc - p) * engine::Mathf::Clamp01(elapsed / 6.0f));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}
