/*
 * Runs the loading pop-up. Enabling it reads the banner setting from the "general" config, asks
 * for the banner and starts a coroutine that moves the bar once per frame. The flag read there is
 * kept, so hiding passes the same value as showing did.
 */
#include "menus/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/util/Mathf.h"
#include "services/AdsManager.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"

REGISTER_COMPONENT(LoadingScreen);

void LoadingScreen::Awake() {
    PopUpMenu::Awake();
    if (engine::GameObject* bar = gameObject().Find("LoadingBarContainer/LoadingBar"))
        loadingBar = bar->GetComponent<engine::Image>();
}

void LoadingScreen::OnEnable() {
    // The first enabling only sets this flag, so no banner is requested and no fill starts until
    // the second one.
    if (!startFirstTime) {
        startFirstTime = true;
        return;
    }
    std::shared_ptr<GeneralConfig> general = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    isBannerActive = general && general->AdConfig && general->AdConfig->isBannerActive;
    AdsManager::ShowBannerAd(AdsManager::ShowAdSourceType::LoadingBanner, isBannerActive);
    StartCoroutine(FillTheBar(FillSeconds));
}

void LoadingScreen::OnDisable() {
    AdsManager::HideBannerAd(AdsManager::ShowAdSourceType::LoadingBanner, isBannerActive);
}

engine::Routine LoadingScreen::FillTheBar(float overTime) {
    const float startTime = engine::Time::time();
    // The screen can be destroyed while the coroutine waits for the next frame; this reference is
    // tested before any member is touched again.
    engine::Ref<LoadingScreen> self(this);
    while (engine::Time::time() - startTime < overTime) {
        FillStep(loadingBar.Get(), engine::Time::time() - startTime, overTime);
        co_await engine::NextFrame();
        if (!self) co_return;
    }
}

void LoadingScreen::FillStep(engine::Image* bar, float elapsed, float overTime) {
    if (!bar) return;
    // With the bar at 0.4 after 0.5 s of 2 s, the step gives 0.4 + 0.6 x 0.25 = 0.55, so the bar
    // runs ahead of a linear fill.
    float fill = bar->fillAmount();
    bar->SetFillAmount(fill + (1.0f - fill) * engine::Mathf::Clamp01(elapsed / overTime));
}
