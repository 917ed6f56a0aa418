#pragma once
// The tip spot beside a seat: it collects the prices served to the seat's customer, shows the
// tip tier the customer left, and pays prices and tip into the level (and experience into the
// saved state) when tapped. Not a station: it answers only a pointer-down.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/EventInterfaces.h"

class CustomerCell;
class Tip;

class TipCell : public engine::Component, public engine::IPointerDownHandler {
public:
    std::vector<engine::Ref<Tip>> tipTypes;
    bool isActive = false;
    engine::Ref<CustomerCell> linkedCustomerCell;
    int tipEarnings = 0;
    int inGameEarnings = 0;
    int lastActivatedTipId = -1;
    engine::Vector3 coinPosition;
    float baseTipUpgradeIncRatio = 0.14f;
    float tipUpgradeIncRatio = 0.14f;

    bool IsActive() const { return isActive; }
    CustomerCell* LinkedCustomerCell() const { return linkedCustomerCell.Get(); }
    void SetLinkedCustomerCell(CustomerCell* cell) { linkedCustomerCell = cell; }
    int TipEarnings() const { return tipEarnings; }
    void SetTipEarnings(int value) { tipEarnings = value; }
    int InGameEarnings() const { return inGameEarnings; }
    void SetInGameEarnings(int value) { inGameEarnings = value; }

    // Adds the tip of tier tipID (0, 1, 2) for the served prices and shows that tier.
    void SetPriceAndActivate(int tipID);
    // Pays prices and tip into the level, experience into the saved state, frees the seat.
    void TakeTheTip();
    void UpgradeTipIncValue(int tipIncVal);
    void ActivateTheVisual(int tipID);
    void ActivateOnlyVisuals();
    void DeactivateOnlyVisuals();
    // Clears the spot without paying anything.
    void DeactivateTheTip();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    virtual void MakeRaycast(bool condition);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ClearTheSpot();
};
