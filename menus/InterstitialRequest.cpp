/*
 * Reads a ratio and a time cap from the "general" remote configuration and passes them to the ads
 * manager as one interstitial request.
 */
#include "menus/InterstitialRequest.h"

#include "services/AdsManager.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"

void InterstitialRequest::Send() {
    float ratio = 0.0f;
    int timeCap = 0;
    std::shared_ptr<GeneralConfig> config = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    // Each of these links may be null; both values then stay 0 and the request still goes out.
    if (config && config->AdConfig && config->AdConfig->interstitialSetup) {
        ratio = config->AdConfig->interstitialSetup->ratio;
        timeCap = config->AdConfig->interstitialSetup->timeCap;
    }
    // The level count is always 1 here; the section's own levelCount has no reader.
    AdsManager::ShowInterstitialAd(AdsManager::ShowAdSourceType::Interstitial, ratio, timeCap, 1, nullptr, nullptr,
                                   nullptr);
}
