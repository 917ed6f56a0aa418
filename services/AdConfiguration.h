#pragma once
// The ad settings of the "general" section: for now only the interstitial rules the level-end
// buttons read.
#include <memory>

class AdConfiguration {
public:
    class InterstitialSetup {
    public:
        float ratio = 1.0f;  // chance that a qualifying call shows an interstitial
        int levelCount = 1;
        int timeCap = 60;  // seconds since the last ad
        int activationLevel = 10;
    };

    std::shared_ptr<InterstitialSetup> interstitialSetup;  // none: no interstitials
};
