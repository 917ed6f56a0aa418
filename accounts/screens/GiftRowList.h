#pragma once
// Keeps one filled row per waiting gift from a listed friend, each paying one reward drawn from
// the gift table's row of the gift's type; a claimed row stays, dimmed, until the list is rebuilt.
#include <map>
#include <string>

#include "accounts/screens/RewardsManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldReader;
class GameObject;
}  // namespace engine
class RewardRow;

class GiftRowList : public engine::Component {
public:
    engine::GameObject* rowTemplate = nullptr;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> emptyText;

    void Refresh();

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnRewardsChanged(const RewardsManager::RewardsMap& rewards);

    std::map<std::string, engine::Ref<RewardRow>> rows;
    bool joined = false;
};
