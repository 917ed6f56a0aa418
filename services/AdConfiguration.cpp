/*
 * Converts the ad settings to and from JSON, each nested record handling its own fields and the
 * outer one combining them. Reading and writing use the same keys, so a new field has to be added
 * on both sides.
 */
#include "services/AdConfiguration.h"

// Fields are overwritten in place, so reading a second JSON value into the same record lays it
// over the first.
void AdConfiguration::InterstitialSetup::ReadJson(const JsonCodec::Json& json) {
    JsonCodec::ReadField(json, "ratio", ratio);
    JsonCodec::ReadField(json, "levelCount", levelCount);
    JsonCodec::ReadField(json, "timeCap", timeCap);
    JsonCodec::ReadField(json, "activationLevel", activationLevel);
}

JsonCodec::Json AdConfiguration::InterstitialSetup::ToJson() const {
    return {{"ratio", ratio}, {"levelCount", levelCount}, {"timeCap", timeCap}, {"activationLevel", activationLevel}};
}

void AdConfiguration::AdProviderSetup::ReadJson(const JsonCodec::Json& json) {
    JsonCodec::ReadField(json, "adProviders", adProviders);
}

JsonCodec::Json AdConfiguration::AdProviderSetup::ToJson() const {
    return {{"adProviders", JsonCodec::Write(adProviders)}};
}

void AdConfiguration::ReadJson(const JsonCodec::Json& json) {
    JsonCodec::ReadField(json, "interstitialSetup", interstitialSetup);
    JsonCodec::ReadField(json, "adProviderSetup", adProviderSetup);
    JsonCodec::ReadField(json, "isBannerActive", isBannerActive);
}

JsonCodec::Json AdConfiguration::ToJson() const {
    JsonCodec::Json json = JsonCodec::Json::object();
    // A setup that is none writes no key at all, which keeps "none" apart from a setup holding
    // default values.
    if (interstitialSetup) json["interstitialSetup"] = interstitialSetup->ToJson();
    if (adProviderSetup) json["adProviderSetup"] = adProviderSetup->ToJson();
    json["isBannerActive"] = isBannerActive;
    return json;
}

std::string AdConfiguration::ToString() const { return "AdConfiguration\n" + ToJson().dump(); }
