#pragma once
// Pays the daily bonus once per calendar day when a main-menu scene starts: opens the
// "DailyBonusMenu" pop-up with yesterday's, today's and the coming days' tiles and claims
// today's tile one second later. A missed calendar day starts the ladder again at day 1; a
// clock standing before the day after the last claim finds nothing due.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/util/DateTime.h"

class DailyBonus;
class GeneralConfig;

class DailyBonusManager : public engine::Component {
public:
    engine::DateTime prevTime;
    std::vector<engine::Ref<DailyBonus>> dailyBonusses;  // [0] yesterday, [1] today, then coming days
    std::shared_ptr<GeneralConfig> generalConfig;

    bool CheckBonusSuitability(const engine::DateTime& currentTime);
    engine::Routine InitializeBonusses();
    void ActivateAvailableBonus(int index);
    void ScheduleDailyBonusNotification(const engine::DateTime&) {}
    void DeletePreviousDailyNotification(const std::string&) {}

    void Awake() override;
    void Start() override;

private:
    bool TesterRuleIsOn() const;
    bool CheckTesterWindow(const engine::DateTime& currentTime);
    DailyBonus* Tile(size_t index) const;
};
