#pragma once
// A seasonal campaign section of the remote configuration: its switch, the period it runs in
// (strictly between its dates, on the local wall clock) and its pictures, each the downloaded
// file when there is one, else the built-in picture of its index, else built-in picture 0.
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/util/DateTime.h"
#include "services/BaseConfig.h"

class Campaign : public BaseConfig {
public:
    engine::DateTime StartDate;
    engine::DateTime EndDate;
    std::vector<engine::Sprite> spriteList;

    Campaign() = default;
    Campaign(const engine::DateTime& start, const engine::DateTime& end, std::vector<engine::Sprite> sprites,
             bool enabled)
        : BaseConfig(enabled), StartDate(start), EndDate(end), spriteList(std::move(sprites)) {}
    Campaign(const Campaign& other) = default;
    Campaign& operator=(const Campaign& other) = default;

    void SetConfigValues(const std::string& configKey, const Values& values,
                         const std::vector<std::string>& additionalParams) override;

    bool IsActive(const engine::DateTime& currentDate) const {
        return Enabled && StartDate < currentDate && currentDate < EndDate;
    }

    // The earliest date for a text that is not a date-time.
    static engine::DateTime ConvertDateTime(const std::string& text);
    void LoadSprites(const std::string& configKey, int imageAmount);
};
