/*
 * Turns the text values of one remote-configuration section into typed fields. SetConfigValues
 * hands the call to the base class first, then looks up each suffix and overwrites a field when
 * the lookup yields a value, so a missing key leaves the field as it was. The two structured
 * values are JSON and go through ReadJsonText, which turns an exception during reading into a
 * logged error and a null pointer instead of letting it escape.
 */
#include "services/GeneralConfig.h"

#include <cctype>
#include <exception>

#include "engine/util/Log.h"

namespace {

// The match ignores case but not spaces: "Null" counts, while " null" has five characters and does
// not.
bool IsNullText(const std::string& text) {
    if (text.empty()) return true;
    if (text.size() != 4) return false;
    // The cast matters because std::toupper is undefined for a negative char, which a byte above
    // 127 can be.
    for (size_t i = 0; i < 4; ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != "NULL"[i]) return false;
    return true;
}

// The record read from JSON text; none, with the failure logged under `what`, when it is not one.
template <class T>
std::shared_ptr<T> ReadJsonText(const std::string& text, const char* what) {
    // Parsing and conversion share the try, so malformed text and valid JSON of the wrong shape
    // end the same way.
    try {
        const JsonCodec::Json json = JsonCodec::Json::parse(text);
        return std::make_shared<T>(JsonCodec::Read<T>(json));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GeneralConfig: ") + what + " failed with reason: " + e.what());
        return nullptr;
    }
}

}  // namespace

void GeneralConfig::SetConfigValues(const std::string& configKey, const Values& campaignDic,
                                    const std::vector<std::string>& additionalParams) {
    BaseConfig::SetConfigValues(configKey, campaignDic, additionalParams);
    auto read = [&](const char* suffix) { return Value("GeneralConfig", configKey, campaignDic, suffix); };
    if (const std::string* v = read("_test_variant_id")) ABTestVariantId = ConvertInt(*v);
    if (const std::string* v = read("_second_test_variant_id")) ABSecondTestVariantId = ConvertInt(*v);
    if (const std::string* v = read("_daily_bonus_push")) DailyBonusPushEnabled = ConvertBool(*v);
    if (const std::string* v = read("_cloudsave_enabled")) CloudSaveEnabled = ConvertBool(*v);
    if (const std::string* v = read("_menu_tutorial_enabled")) MenuTutorialEnabled = ConvertBool(*v);
    if (const std::string* v = read("_friends_invite_enabled")) FriendsInviteEnabled = ConvertBool(*v);
    if (const std::string* v = read("_time_validator_enabled")) TimeValidatorEnabled = ConvertBool(*v);
    if (const std::string* v = read("_cross_promotion_datas")) {
        engine::Log::Info("GeneralConfig - Promotions data = " + *v);
        // A value that is present but unreadable replaces an earlier list with null; the old
        // promotions are not kept.
        CrossPromotionDatas = ConvertCrossPromotionDatas(*v);
        engine::Log::Info("GeneralConfig - CrossPromotionData count = " +
                          std::to_string(CrossPromotionDatas ? CrossPromotionDatas->size() : 0));
    }
    if (const std::string* v = read("_adconfig_data")) AdConfig = ConvertAdConfiguration(*v);
}

std::shared_ptr<std::vector<CrossPromotionData>> GeneralConfig::ConvertCrossPromotionDatas(const std::string& text) {
    if (IsNullText(text)) return nullptr;
    return ReadJsonText<std::vector<CrossPromotionData>>(text, "ConvertCrossPromotionDatas");
}

std::shared_ptr<AdConfiguration> GeneralConfig::ConvertAdConfiguration(const std::string& text) {
    // There is no IsNullText check here, so empty text fails to parse and is logged.
    return ReadJsonText<AdConfiguration>(text, "ConvertAdConfiguration");
}
