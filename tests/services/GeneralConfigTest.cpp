// The "general" section read from its shipped defaults, every key and its conversion, and the
// two JSON records of the section.
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "data/JsonCodec.h"
#include "engine/util/LogCapture.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigInfo.h"

namespace {

// The shipped defaults of the section as its value table.
BaseConfig::Values ShippedGeneral() {
    // Reads the real asset of the source tree, so a change to the shipped file can change the
    // outcome of the tests that build on this table.
    std::ifstream in(std::string(ASSETS_DIR) + "/Data/Common/general_values.json");
    std::stringstream text;
    text << in.rdbuf();
    RemoteConfigInfo info;
    info.ReadJson(JsonCodec::Json::parse(text.str()));
    BaseConfig::Values values;
    // Add's result is checked, so an entry the table refuses fails the calling test instead of
    // going missing unnoticed.
    for (const RemoteConfigValue& value : info.RemoteValues) EXPECT_TRUE(values.Add(value.itemKey, value.itemValue));
    return values;
}

// Ties the asset file to the code that reads it: a key the section reads but the file lacks would
// log an error here. The values below are those of the shipped file, so editing it on purpose
// means editing them too.
TEST(GeneralConfigTest, TheShippedDefaultsHoldEveryKeyTheSectionReads) {
    // Created before the section is filled, so that the lines logged during the reading are
    // caught.
    engine::LogCapture logs;
    GeneralConfig config;
    config.SetConfigValues("general", ShippedGeneral(), {});
    EXPECT_EQ(logs.ErrorCount(), 0) << "no key is missing and every JSON value parses";
    EXPECT_TRUE(config.Enabled);
    EXPECT_EQ(config.ABTestVariantId, 0) << "no test content by default";
    EXPECT_EQ(config.ABSecondTestVariantId, 0);
    EXPECT_TRUE(config.DailyBonusPushEnabled);
    EXPECT_TRUE(config.CloudSaveEnabled);
    EXPECT_TRUE(config.MenuTutorialEnabled);
    EXPECT_TRUE(config.FriendsInviteEnabled);
    EXPECT_TRUE(config.TimeValidatorEnabled);
    // The pointers are asserted before they are followed, because a value that is empty or does
    // not parse leaves its pointer null.
    ASSERT_NE(config.CrossPromotionDatas, nullptr);
    ASSERT_EQ(config.CrossPromotionDatas->size(), 1u);
    const CrossPromotionData& promotion = config.CrossPromotionDatas->front();
    EXPECT_EQ(promotion.promotionID, "VelmoraPideHouse");
    EXPECT_EQ(promotion.imageName, "VelmoraPideHouse");
    EXPECT_EQ(promotion.showAdExpInterval, 5);
    EXPECT_EQ(promotion.showAdMaxRepetition, 3);
    ASSERT_NE(config.AdConfig, nullptr);
    ASSERT_NE(config.AdConfig->interstitialSetup, nullptr);
    EXPECT_FLOAT_EQ(config.AdConfig->interstitialSetup->ratio, 1.0f);
    EXPECT_EQ(config.AdConfig->interstitialSetup->levelCount, 1);
    EXPECT_EQ(config.AdConfig->interstitialSetup->timeCap, 60);
    EXPECT_EQ(config.AdConfig->interstitialSetup->activationLevel, 10);
    ASSERT_NE(config.AdConfig->adProviderSetup, nullptr);
    EXPECT_EQ(config.AdConfig->adProviderSetup->adProviders.Count(), 1u);
    EXPECT_NE(config.AdConfig->adProviderSetup->adProviders.Find("ApplovinMax"), nullptr);
    EXPECT_TRUE(config.AdConfig->isBannerActive);
}

// One key with a replacement text and the condition the filled section must then meet. A predicate
// is used because the fields differ in type: flags, numbers and parsed JSON objects.
struct KeyCase {
    const char* name;
    const char* key;
    const char* text;
    std::function<bool(const GeneralConfig&)> holds;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class GeneralConfigKeyTest : public ::testing::TestWithParam<KeyCase> {};

// Starts from the complete shipped table and replaces a single value, so the other keys are read
// as usual and a case's outcome comes from its own text.
TEST_P(GeneralConfigKeyTest, EachKeyFillsItsField) {
    BaseConfig::Values values = ShippedGeneral();
    // Makes sure the assignment below replaces a shipped value. A misspelt key in the case table
    // stops here.
    ASSERT_NE(values.Find(GetParam().key), nullptr) << "the shipped defaults hold " << GetParam().key;
    values[GetParam().key] = GetParam().text;
    engine::LogCapture logs;
    GeneralConfig config;
    config.SetConfigValues("general", values, {});
    EXPECT_TRUE(GetParam().holds(config));
}

// The cases cover the conversions. Flags ignore case and surrounding blanks, so "FALSE" is off and
// " TRUE " is on, and "no" is off as well. Numbers may be negative, and letters give 0. For the
// promotions an empty text, "NULL" and broken JSON all leave a null pointer, and the ad
// configuration is still read. In the last case one wrong type inside the ad configuration drops
// that whole object and not just the field.
const KeyCase kKeys[] = {
    {"Enabled", "general_enabled", "false", [](const GeneralConfig& c) { return !c.Enabled; }},
    {"TestVariant", "general_test_variant_id", "1", [](const GeneralConfig& c) { return c.ABTestVariantId == 1; }},
    {"TestVariantOfLetters", "general_test_variant_id", "abc",
     [](const GeneralConfig& c) { return c.ABTestVariantId == 0; }},
    {"SecondTestVariant", "general_second_test_variant_id", "-3",
     [](const GeneralConfig& c) { return c.ABSecondTestVariantId == -3; }},
    {"DailyBonusPush", "general_daily_bonus_push", "FALSE", [](const GeneralConfig& c) { return !c.DailyBonusPushEnabled; }},
    {"CloudSave", "general_cloudsave_enabled", "False", [](const GeneralConfig& c) { return !c.CloudSaveEnabled; }},
    {"MenuTutorial", "general_menu_tutorial_enabled", "no", [](const GeneralConfig& c) { return !c.MenuTutorialEnabled; }},
    {"FriendsInvite", "general_friends_invite_enabled", "false",
     [](const GeneralConfig& c) { return !c.FriendsInviteEnabled; }},
    {"TimeValidator", "general_time_validator_enabled", " TRUE ",
     [](const GeneralConfig& c) { return c.TimeValidatorEnabled; }},
    {"TwoPromotions", "general_cross_promotion_datas",
     R"([{"promotionID":"a","linkUrl":"https://a.example"},{"promotionID":"b","showAdExpInterval":2}])",
     [](const GeneralConfig& c) {
         // The pointer and the size are tested first, so that at() is not reached on a missing or
         // short list. The second promotion names no image and reads as an empty text.
         return c.CrossPromotionDatas && c.CrossPromotionDatas->size() == 2 &&
                c.CrossPromotionDatas->at(0).linkUrl == "https://a.example" &&
                c.CrossPromotionDatas->at(1).showAdExpInterval == 2 && c.CrossPromotionDatas->at(1).imageName.empty();
     }},
    {"PromotionsEmpty", "general_cross_promotion_datas", "",
     [](const GeneralConfig& c) { return !c.CrossPromotionDatas && c.AdConfig; }},
    {"PromotionsNull", "general_cross_promotion_datas", "NULL",
     [](const GeneralConfig& c) { return !c.CrossPromotionDatas && c.AdConfig; }},
    {"PromotionsNotJson", "general_cross_promotion_datas", "{oops",
     [](const GeneralConfig& c) { return !c.CrossPromotionDatas && c.AdConfig; }},
    {"AdConfigTimeCap", "general_adconfig_data", R"({"interstitialSetup":{"timeCap":45}})",
     [](const GeneralConfig& c) {
         // The text replaces the shipped configuration and is not merged with it: the provider
         // setup is null and the banner is off, though the shipped file sets both. Inside the
         // given interstitial object, the ratio that is left out reads as 1.0.
         return c.AdConfig && c.AdConfig->interstitialSetup && c.AdConfig->interstitialSetup->timeCap == 45 &&
                c.AdConfig->interstitialSetup->ratio == 1.0f && !c.AdConfig->adProviderSetup &&
                !c.AdConfig->isBannerActive;
     }},
    {"AdConfigWithoutInterstitials", "general_adconfig_data", "{}",
     [](const GeneralConfig& c) { return c.AdConfig && !c.AdConfig->interstitialSetup; }},
    {"AdConfigOfTheWrongType", "general_adconfig_data", R"({"interstitialSetup":{"timeCap":"soon"}})",
     [](const GeneralConfig& c) { return !c.AdConfig && c.CrossPromotionDatas; }},
};

// gtest builds the test names from this function's result, so the names in the table must be
// unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Keys, GeneralConfigKeyTest, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// The text "NULL" is a valid way to say there are no promotions. It is logged as it came, with a
// count of 0, and must not count as an error.
TEST(GeneralConfigTest, TheCrossPromotionsAreLoggedWithTheirCount) {
    BaseConfig::Values values = ShippedGeneral();
    values["general_cross_promotion_datas"] = "NULL";
    engine::LogCapture logs;
    GeneralConfig config;
    config.SetConfigValues("general", values, {});
    EXPECT_TRUE(logs.Contains("GeneralConfig - Promotions data = NULL"));
    EXPECT_TRUE(logs.Contains("GeneralConfig - CrossPromotionData count = 0"));
    EXPECT_EQ(logs.ErrorCount(), 0) << "no promotions is not a failure";
}

TEST(GeneralConfigTest, AValueThatDoesNotParseIsLoggedAndTheOtherKeysAreStillRead) {
    BaseConfig::Values values = ShippedGeneral();
    // Valid JSON with a text where a number belongs, while the ad configuration below is not JSON
    // at all. Both kinds of fault are logged under the name of their conversion and end in a null
    // pointer.
    values["general_cross_promotion_datas"] = "[{\"showAdExpInterval\":\"three\"}]";
    values["general_adconfig_data"] = "not json";
    engine::LogCapture logs;
    GeneralConfig config;
    config.SetConfigValues("general", values, {});
    EXPECT_TRUE(logs.Contains("GeneralConfig: ConvertCrossPromotionDatas failed with reason: "));
    EXPECT_TRUE(logs.Contains("GeneralConfig: ConvertAdConfiguration failed with reason: "));
    EXPECT_EQ(config.CrossPromotionDatas, nullptr);
    EXPECT_EQ(config.AdConfig, nullptr);
    EXPECT_TRUE(config.CloudSaveEnabled);
}

// Two keys are changed to show two things: the missing one leaves its field alone, and the reading
// goes on to the others.
TEST(GeneralConfigTest, AKeyTheTableLacksIsLoggedAndItsFieldKept) {
    BaseConfig::Values values = ShippedGeneral();
    values.Remove("general_cloudsave_enabled");
    values["general_friends_invite_enabled"] = "false";
    engine::LogCapture logs;
    GeneralConfig config;
    // Set to the opposite of the shipped value, which is true. Finding false afterwards shows that
    // the field was left as it was and not filled from some default.
    config.CloudSaveEnabled = false;
    config.SetConfigValues("general", values, {});
    EXPECT_FALSE(config.CloudSaveEnabled);
    EXPECT_FALSE(config.FriendsInviteEnabled);
    EXPECT_TRUE(logs.Contains("GeneralConfig: the section general has no value general_cloudsave_enabled"));
}

TEST(AdConfigurationTest, ItsTextIsTheClassNameAndItsJson) {
    // The input names isBannerActive first and the expected text has it last, so the output order
    // does not follow the input. The interstitial setup was not given and is left out of the text
    // instead of being written as null.
    auto config = GeneralConfig::ConvertAdConfiguration(R"({"isBannerActive":true,"adProviderSetup":{"adProviders":{"ApplovinMax":2}}})");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->ToString(),
              "AdConfiguration\n{\"adProviderSetup\":{\"adProviders\":{\"ApplovinMax\":2}},\"isBannerActive\":true}");
}

}  // namespace
