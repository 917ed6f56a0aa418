#pragma once
// The decoration of the first main-menu page: a night look at night and during the
// "special" campaign, which also swaps the set of map buttons.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Campaign;
class CampaignFrameBuyScreen;

class SpecialMenuArrangements : public engine::Component {
public:
    engine::Ref<engine::GameObject> mapNightMode;
    engine::Ref<engine::GameObject> mapButtonParent;
    engine::Ref<CampaignFrameBuyScreen> campaignFrameBuyScreen;
    bool nightMode = false;
    std::shared_ptr<Campaign> special;

    void CheckSpeciality();
    void ChangeNightMode(bool condition);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;
};
