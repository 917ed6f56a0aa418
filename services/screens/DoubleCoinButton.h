#pragma once
// The double-coin offer on the level result: while its bar drains the player may press it once
// to watch a rewarded video; a watched video pays the level's coins a second time, counts the
// result's total up to double and stamps "x2" on the screen. The press (or the empty bar) ends
// the offer, except when the player closes the video before its end: the offer comes back with
// the time its bar had left.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "services/AdsManager.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class RestartMenu;

class DoubleCoinButton : public engine::Component {
public:
    static constexpr float StampFromSize = 220.0f;
    static constexpr float StampToSize = 130.0f;
    static constexpr float ConsumedOpacity = 0.7f;

    float consumeDurationSeconds = 5.0f;
    float coinAddDurationSeconds = 1.0f;
    float coinAddDelaySeconds = 0.2f;
    float stampDurationSeconds = 0.3f;
    engine::Ref<engine::Image> barFillImage;
    engine::Ref<engine::GameObject> times2Text;  // the "x2" stamp
    engine::Ref<engine::Text> totalEarnText;
    engine::Ref<RestartMenu> restartMenu;
    engine::Coroutine consumeRoutine;

    // The press.
    void ClaimReward();
    // The rewarded video's result.
    void OnAdsResult(AdsManager::ShowAdsResult result);
    void Reset();
    // Drains the bar from its fill to empty, in the part of consumeDurationSeconds it has left.
    void ConsumeBar();
    void GiveCoinReward();
    void LogVideoAdsFailure(const std::string& reason);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EndOffer();
    void ShowPopUp(const std::string& popUp);
    engine::Routine CountToDouble(int earnings);
    void Stamp();

    engine::Ref<engine::Button> button;
    float fillAtPress = 0.0f;
};
