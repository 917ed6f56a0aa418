/*
 * Keeps a star rating on screen by switching star objects on and off, so the active flags are the
 * only record of the count. Awake must collect the stars before other calls have an effect. The
 * two animation routines change one star per step and have to be run as coroutines by the caller.
 */
#include "presentation/StarManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Log.h"
#include "presentation/SimpleTween/SimpleTweener.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(StarManager);

using engine::Vector3;

namespace {
constexpr float kStarStep = 0.5f;
constexpr float kBarLength = 315.0f;
}  // namespace

void StarManager::Awake() {
    auto found = GetComponentsInChildren<StarFull>();
    // The order in which the children are found fixes each star's index, and so the order of
    // lighting.
    fullStarArray.assign(found.begin(), found.end());
}

// Returns null for an index out of range or an empty reference, which lets the loops skip such
// stars.
engine::GameObject* StarManager::Star(size_t index) const {
    if (index >= fullStarArray.size() || !fullStarArray[index]) return nullptr;
    return &fullStarArray[index]->gameObject();
}

void StarManager::ResetStars() {
    for (size_t i = 0; i < fullStarArray.size(); ++i)
        if (auto* star = Star(i)) star->SetActive(false);
}

void StarManager::SetStars(int starCount) {
    // A count of 2 lights indexes 0 and 1; zero or less clears all stars, and a count above the
    // array size lights all.
    for (size_t i = 0; i < fullStarArray.size(); ++i)
        if (auto* star = Star(i)) star->SetActive(int(i) < starCount);
}

int StarManager::GetActiveStarNumber() const {
    int active = 0;
    for (size_t i = 0; i < fullStarArray.size(); ++i)
        if (auto* star = Star(i); star && star->activeSelf()) ++active;
    return active;
}

engine::Routine StarManager::StarAnimationInGame(int starIndex, std::function<void()> callback) {
    for (int i = 0; i <= starIndex; ++i) {
        engine::GameObject* star = Star(size_t(i));
        if (star && !star->activeSelf()) {
            if (auto* sound = SoundManagerWwise::Instance.Get()) {
                // Set before the event is posted, so the sound starts with the right star number.
                sound->ChangeStarValue(float(i + 1));
                sound->PlayEvent(SoundManagerWwise::star_sound);
            }
            star->SetActive(true);
            KickItem(star->transform(), 1.1f, 1.0f, 0.0f);
        }
        // Stars already lit use up a step too, so the callback for starIndex 2 comes after 1.5 s
        // in any case.
        co_await engine::WaitForSeconds(kStarStep);
    }
    if (callback) callback();
}

// The star at starIndex is cleared as well: of three stars, 1 clears index 2, then 1, and leaves
// 0.
engine::Routine StarManager::StarAnimationDecrease(int starIndex) {
    for (int i = int(fullStarArray.size()) - 1; i >= starIndex; --i) {
        if (auto* star = Star(size_t(i))) star->SetActive(false);
        co_await engine::WaitForSeconds(kStarStep);
    }
}

void StarManager::SetStarPosition(float secondStarMultiplier, float thirdStarMultiplier) {
    if (fullStarArray.size() < 3) {
        engine::Log::Error("StarManager: SetStarPosition needs three stars");
        return;
    }
    // Multipliers 1.5 and 2 give 157.5, 236.25 and 315. The third multiplier is a divisor and must
    // not be zero.
    const float xs[3] = {kBarLength / thirdStarMultiplier, kBarLength / thirdStarMultiplier * secondStarMultiplier,
                         kBarLength};
    for (size_t i = 0; i < 3; ++i) {
        engine::GameObject* star = Star(i);
        if (!star || !star->parent()) continue;
        // Moves the holder, not the star, so everything under the holder moves along.
        star->parent()->transform().localPosition = Vector3(xs[i], 0.0f, 0.0f);
    }
}

void StarManager::KickItem(engine::Transform& item, float amount, float time, float delayTime) {
    engine::Transform* target = &item;
    // The end scale is relative to the present one: 1.1 on a scale of 2 gives 2.2.
    SimpleTween::SimpleTweener::AddTween<Vector3>(
        [target] { return target->localScale; }, [target](Vector3 v) { target->localScale = v; },
        item.localScale * amount, time, &item.gameObject())
        ->Ease(SimpleTween::Easing::EaseKick)
        .Delay(delayTime);
}
