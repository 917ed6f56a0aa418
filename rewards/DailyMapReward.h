#pragma once
// The daily coin reward of one owned map on its information panel: claimable once per calendar
// day and map, from the midnight after the map's last claim; until then the panel counts down
// to that midnight. The amount is handed over by the map's button (0: no reward).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/DateTime.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CountDownTimer;

class DailyMapReward : public engine::Component {
public:
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<CountDownTimer> countDownTimer;
    int rewardValue = 0;
    std::string mapID;  // "Map05"
    engine::DateTime prevDate;

    virtual void SetReward(const std::string& forMap, int reward);
    void UpdateUI();
    void ClaimReward();
    // The midnight after the map's last claim.
    engine::DateTime NextClaimDate() const { return prevDate.Date().AddDays(1); }

    void Awake() override;
    void Configure(const engine::FieldReader& fields) override;
};
