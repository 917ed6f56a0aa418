/*
 * Turns the values of one configuration key into a campaign's switch, dates and picture list. The
 * switch and dates are applied first, each if its value is present, and the first additional
 * parameter then tells LoadSprites how many pictures to collect. Without that parameter the switch
 * and dates stand and the picture list stays as it was.
 */
#include "rewards/Campaign.h"

#include <filesystem>

#include "data/DateTimeText.h"
#include "engine/ui/RuntimePictures.h"
#include "engine/ui/SpriteCatalogue.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "services/RemoteConfigIntegrator.h"

void Campaign::SetConfigValues(const std::string& configKey, const Values& values,
                               const std::vector<std::string>& additionalParams) {
    BaseConfig::SetConfigValues(configKey, values, additionalParams);
    if (const std::string* enabled = Value("Campaign", configKey, values, "_enabled")) Enabled = ConvertBool(*enabled);
    if (const std::string* start = Value("Campaign", configKey, values, "_start_date")) StartDate = ConvertDateTime(*start);
    if (const std::string* end = Value("Campaign", configKey, values, "_end_date")) EndDate = ConvertDateTime(*end);
    if (additionalParams.empty()) {
        engine::Log::Error(engine::Format(
            "Campaign: CampaignConfig requires additional params indicating the imageAmount! ConfigKey: {0}", configKey));
        return;
    }
    LoadSprites(configKey, ConvertInt(additionalParams.front()));
}

// An unreadable start therefore counts as long past, while an unreadable end keeps IsActive false,
// since no date lies before the earliest one.
engine::DateTime Campaign::ConvertDateTime(const std::string& text) {
    return DateTimeText::Parse(text).value_or(engine::DateTime::MinValue());
}

namespace {

bool IsBuiltIn(const std::string& name) {
    const engine::SpriteCatalogue* catalogue = engine::SpriteCatalogue::Main();
    return catalogue && catalogue->Find(name);
}

}  // namespace

// Each pass adds exactly one sprite, so a picture's place in the list equals its number and
// ChangableImage can index it directly. For key "decoration" and amount 2 the names are
// "decoration_image_0" and "decoration_image_1". An amount of 0 or less empties the list.
void Campaign::LoadSprites(const std::string& configKey, int imageAmount) {
    std::vector<engine::Sprite> sprites;
    for (int i = 0; i < imageAmount; ++i) {
        const std::string name = engine::Format("{0}_image_{1}", configKey, i);
        const std::string path = RemoteConfigIntegrator::ImagePath(name);
        std::error_code ec;
        // The error-code overload makes an unreadable path count as no file instead of throwing. A
        // file that yields no sprite falls through to the built-in picture.
        if (!path.empty() && std::filesystem::is_regular_file(path, ec))
            if (engine::Sprite downloaded = engine::RuntimePictures::AddFile("Campaign/" + name, path)) {
                sprites.push_back(downloaded);
                continue;
            }
        const std::string builtIn = "Images/" + name;
        if (IsBuiltIn(builtIn)) {
            sprites.push_back(engine::SpriteCatalogue::Get(builtIn));
            continue;
        }
        engine::Log::Error("Campaign: Image Amount has exceeded the limit of max predefined campaign sprites!");
        sprites.push_back(engine::SpriteCatalogue::Get(engine::Format("Images/{0}_image_0", configKey)));
    }
    spriteList = std::move(sprites);
}
