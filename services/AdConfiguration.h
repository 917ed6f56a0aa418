#pragma once
// The ad settings of the "general" section, read from its JSON value: the interstitial rules
// (only ratio and timeCap have readers), the ad providers to start and the banner switch.
// Members absent from the JSON keep the values given here.
#include <memory>
#include <string>

#include "data/JsonCodec.h"
#include "data/SerializableDictionary.h"

class AdConfiguration {
public:
    class InterstitialSetup {
    public:
        float ratio = 1.0f;  // chance that a qualifying call shows an interstitial (used clamped to 0..1)
        int levelCount = 1;
        int timeCap = 60;  // seconds since the last ad
        int activationLevel = 10;

        void ReadJson(const JsonCodec::Json& json);
        JsonCodec::Json ToJson() const;
    };

    class AdProviderSetup {
    public:
        // Provider name (as AdsManager spells it) to a weight that has no effect.
        SerializableDictionary<std::string, int> adProviders;

        void ReadJson(const JsonCodec::Json& json);
        JsonCodec::Json ToJson() const;
    };

    std::shared_ptr<InterstitialSetup> interstitialSetup;  // none: no interstitials
    std::shared_ptr<AdProviderSetup> adProviderSetup;      // none: no providers named
    bool isBannerActive = false;

    void ReadJson(const JsonCodec::Json& json);
    JsonCodec::Json ToJson() const;
    // The class name, a line feed and the record's JSON text.
    std::string ToString() const;
};
