/*
 * Swaps an image's sprite in a named coroutine loop, going back to the sprite remembered in Awake.
 */
#include "presentation/SpriteAnimator.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/SpriteCatalogue.h"

REGISTER_COMPONENT(SpriteAnimator);

namespace {
constexpr const char* kLoop = "ChangeBetweenSprites";
constexpr float kBlink = 0.25f;
}  // namespace

void SpriteAnimator::Configure(const engine::FieldReader& fields) {
    std::string name;
    if (fields.Read("changeWithThis", name)) changeWithThis = engine::SpriteCatalogue::Get(name);
}

void SpriteAnimator::Awake() {
    imageOfTheItem = GetComponent<engine::Image>();
    if (imageOfTheItem) initialSprite = imageOfTheItem->sprite;
}

void SpriteAnimator::StartSpriteAnimation() {
    // Ends a running loop first, so that two never alternate on one image, and begins from the
    // first picture.
    StopSpriteAnimation();
    StartCoroutine(kLoop, ChangeBetweenSprites());
}

void SpriteAnimator::StopSpriteAnimation() {
    StopCoroutine(kLoop);
    if (imageOfTheItem) imageOfTheItem->sprite = initialSprite;
}

engine::Routine SpriteAnimator::ChangeBetweenSprites() {
    while (imageOfTheItem) {
        co_await engine::WaitForSeconds(kBlink);
        // The image is tested again after each wait, since it can disappear meanwhile. The swaps
        // fall at 0.25 s, 0.5 s and so on.
        if (imageOfTheItem) imageOfTheItem->sprite = changeWithThis;
        co_await engine::WaitForSeconds(kBlink);
        if (imageOfTheItem) imageOfTheItem->sprite = initialSprite;
    }
}
