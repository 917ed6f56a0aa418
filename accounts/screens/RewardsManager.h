#pragma once
// The received friend gifts of the signed-in player, by gift key: pulled from the cloud at every
// main-menu load and for every listed friend, kept saved under "rewardsData", pruned of senders
// who are not friends once the social network's friends are known, and claimed one at a time
// (the cloud delete first, then the local copy). OnRewardsDataChange tells the badges.
#include <functional>
#include <string>

#include "data/IStorageService.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

class RewardsManager : public engine::Component {
public:
    using RewardsMap = IStorageService::RewardsMap;
    static constexpr const char* kSavedKey = "rewardsData";

    inline static engine::Ref<RewardsManager> Instance;

    RewardsMap rewardsData;
    engine::Event<const RewardsMap&> OnRewardsDataChange;

    void PullRewardsData();
    void CheckRewards(const RewardsMap& rewardsList);
    void DeleteReward(const std::string& timestamp, std::function<void(bool)> onClaimComplete);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const std::string& sceneName);
    void OnPulled(const std::shared_ptr<RewardsMap>& answer);
    void RaiseChange();
    void Save() const;

    bool subscribed = false;
};
