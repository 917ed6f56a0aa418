/*
 * Pulses a white overlay by running one named routine that changes only the image's alpha.
 * Starting and stopping also show and hide the image's object, and both do nothing when Awake
 * found no image.
 */
#include "kitchen/CookingSpriteAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "presentation/VelmoraLerpLikePro.h"

REGISTER_COMPONENT(CookingSpriteAnimator);

namespace {
constexpr const char* kPulseRoutine = "CookingTheFoodAnim";
constexpr Color32 kOpaqueWhite{255, 255, 255, 255};
}  // namespace

void CookingSpriteAnimator::SetColor(Color32 color) {
    // Bytes become fractions: 255 gives 1.0 and 0 gives 0.0.
    if (engine::Image* image = imageOfTheItem.Get())
        image->color = engine::Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

void CookingSpriteAnimator::Awake() {
    imageOfTheItem = GetComponent<engine::Image>();
    SetColor(alphaZeroColor);
    gameObject().SetActive(false);
}

void CookingSpriteAnimator::StartSpriteAnimation() {
    if (!imageOfTheItem) return;
    // Stopping first keeps a second start from running two pulses on one image, and makes the fade
    // begin from transparent.
    StopSpriteAnimation();
    imageOfTheItem->gameObject().SetActive(true);
    StartCoroutine(kPulseRoutine, CookingTheFoodAnim());
}

void CookingSpriteAnimator::StopSpriteAnimation() {
    if (!imageOfTheItem) return;
    StopCoroutine(kPulseRoutine);
    SetColor(alphaZeroColor);
    imageOfTheItem->gameObject().SetActive(false);
}

engine::Routine CookingSpriteAnimator::CookingTheFoodAnim() {
    co_await engine::NextFrame{};
    // One round lasts 0.6 + 0.2 + 0.6 + 0.2 = 1.6 s and the condition is tested once a round; a
    // stop in mid-fade works through StopCoroutine instead.
    while (isActiveAndEnabled() && imageOfTheItem && imageOfTheItem->isActiveAndEnabled()) {
        co_await VelmoraLerpLikePro::LerpIEnumerator(0.6f, alphaZeroColor, kOpaqueWhite,
                                                     [this](Color32 c) { SetColor(c); });
        co_await engine::WaitForSeconds(0.2f);
        co_await VelmoraLerpLikePro::LerpIEnumerator(0.6f, kOpaqueWhite, alphaZeroColor,
                                                     [this](Color32 c) { SetColor(c); });
        co_await engine::WaitForSeconds(0.2f);
    }
}
