#pragma once
// The fortune wheel screen of the main menu: one button per paid spin (its cost and
// multiplier) and a video spin at most once every delayInMinutes, with the countdown to the
// next one. Every button is locked while the wheel turns.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "menus/MenuScreen.h"
#include "services/AdsManager.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class FortuneWheelRotater;
class RotateButton;

class FortuneWheelMenu : public MenuScreen {
public:
    int delayInMinutes = 45;
    engine::Ref<engine::Text> remaningTimeText;
    engine::Ref<engine::Button> watchVideoButton;
    engine::Ref<FortuneWheelRotater> rotater;
    std::vector<engine::Ref<RotateButton>> rotateButtons;

    void SpinForCoin(int rotationCost, int multiplier);
    void SpinForVideo();
    void OnAdsResult();
    void OnAdsFailAnalytics(const std::string& reason);
    void RefreshVideoButton();
    void StartCountdown(double remaningSeconds);
    void SetAllButtonsInteractable(bool interactable);
    static void SetButtonInteractable(engine::Button* button, bool interactable);

    void Awake() override;
    void OnEnable() override;
    void Configure(const engine::FieldReader& fields) override;

private:
    bool CanSpin() const;
    engine::Routine Countdown(double remaningSeconds);
    void OnVideoClosed(AdsManager::ShowAdsResult result);
    void ShowPopUp(const std::string& name);
    engine::Coroutine countdown;
};
