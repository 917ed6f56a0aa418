/*
 * Keeps the payment and tip left at a seat until the player touches them. SetPriceAndActivate
 * works out the tip from inGameEarnings, which must be set before, and shows the matching picture.
 * A touch stores the coins' starting point and runs TakeTheTip, which books coins and experience
 * with the controller, empties the spot and then informs the tutorial and the linked seat.
 * isActive guards against taking the same tip twice.
 */
#include "kitchen/TipCell.h"

#include <cmath>

#include "data/CommonDataManager.h"
#include "data/MapRequirementsInfo.h"
#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/util/Log.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/DragAndDropCell.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/Tip.h"

REGISTER_COMPONENT(TipCell);

void TipCell::Configure(const engine::FieldReader& fields) {
    fields.Read("baseTipUpgradeIncRatio", baseTipUpgradeIncRatio);
    tipUpgradeIncRatio = baseTipUpgradeIncRatio;
}

void TipCell::Awake() {
    tipTypes.clear();
    // The order in which the children are found fixes the tip ids: the first one is id 0.
    for (Tip* tip : GetComponentsInChildren<Tip>()) tipTypes.emplace_back(tip);
    ClearTheSpot();
}

void TipCell::OnEnable() { GamePlayController::OnResetGameMechanics += engine::Bind(this, &TipCell::DeactivateTheTip); }

// The event is static and can outlive the station, so the handler must be removed here. Until then
// a reset also reaches a station that is switched off.
void TipCell::OnDestroy() { GamePlayController::OnResetGameMechanics -= engine::Bind(this, &TipCell::DeactivateTheTip); }

void TipCell::SetPriceAndActivate(int tipID) {
    // The tip is earnings times id times ratio, rounded up: 7 * 3 = 21 at ratio 0.25 gives 5.25,
    // so 6 is added. Id 0 adds nothing.
    const int product = inGameEarnings * tipID;
    tipEarnings += static_cast<int>(std::ceil(tipUpgradeIncRatio * static_cast<float>(product)));
    ActivateTheVisual(tipID);
}

void TipCell::UpgradeTipIncValue(int tipIncVal) {
    // Percent are added to the base ratio and not to the current one, so repeated upgrades do not
    // pile up: base 0.5 with value 20 gives 0.7.
    tipUpgradeIncRatio = static_cast<float>(tipIncVal) / 100.0f + baseTipUpgradeIncRatio;
}

void TipCell::ActivateTheVisual(int tipID) {
    if (tipID < 0 || tipID >= static_cast<int>(tipTypes.size())) return;
    lastActivatedTipId = tipID;
    isActive = true;
    if (Tip* visual = tipTypes[static_cast<size_t>(tipID)].Get()) visual->gameObject().SetActive(true);
    MakeRaycast(true);
}

// Brings back the picture hidden by DeactivateOnlyVisuals, which leaves the earnings and isActive
// alone; an empty spot stays empty.
void TipCell::ActivateOnlyVisuals() {
    if (!isActive) return;
    if (lastActivatedTipId < 0 || lastActivatedTipId >= static_cast<int>(tipTypes.size())) return;
    if (Tip* visual = tipTypes[static_cast<size_t>(lastActivatedTipId)].Get()) visual->gameObject().SetActive(true);
}

void TipCell::DeactivateOnlyVisuals() {
    for (const auto& entry : tipTypes)
        if (Tip* visual = entry.Get()) visual->gameObject().SetActive(false);
}

void TipCell::DeactivateTheTip() { ClearTheSpot(); }

void TipCell::ClearTheSpot() {
    tipEarnings = 0;
    inGameEarnings = 0;
    isActive = false;
    lastActivatedTipId = -1;
    MakeRaycast(false);
    DeactivateOnlyVisuals();
}

void TipCell::MakeRaycast(bool condition) {
    if (engine::Image* image = GetComponent<engine::Image>()) image->raycastTarget = condition;
}

void TipCell::OnPointerDown(engine::PointerEventData& eventData) {
    const engine::Vector3 screen(eventData.position.x, eventData.position.y, 0.0f);
    if (engine::Camera* camera = engine::Camera::main()) coinPosition = camera->ScreenToWorldPoint(screen);
    else coinPosition = screen;  // no camera: world units are screen pixels
    TakeTheTip();
}

void TipCell::TakeTheTip() {
    if (!isActive) return;
    GamePlayController* controller = GamePlayController::Instance.Get();
    if (controller && controller->noCustomerLeft && Cheater::IsOn(&Cheater::CheaterValues::EnableEarnMore)) {
        // Both amounts are multiplied before they are summed, so the coins and the experience
        // below grow alike.
        tipEarnings *= 10;
        inGameEarnings *= 10;
    }

    if (controller) {
        const int current = controller->totalEarnings;
        const int updated = current + tipEarnings + inGameEarnings;
        controller->totalEarnings = updated;
        controller->inGameEarnings += inGameEarnings;
        controller->tipEarnings += tipEarnings;
        controller->SetTotalInGameCoin(current, updated, coinPosition);

        std::shared_ptr<MapRequirementsInfo> requirements = MapRequirementsInfo::Instance();
        const float modifier = requirements ? requirements->GetModifierByMapID(controller->mapID) : 1.0f;
        // The division by 3 is done in whole numbers, before the modifier: 20 coins give 6, and a
        // modifier of 1.5 makes that 9. A fractional product is rounded up.
        const int gained =
            static_cast<int>(std::ceil(modifier * static_cast<float>((tipEarnings + inGameEarnings) / 3)));
        const int experience = SaveManager::GetExperiencePoints();
        const CommonDataManager* common = CommonDataManager::Instance.Get();
        if (!common) engine::Log::Error("TipCell: There is no CommonDataManager; no level-up is checked");
        const int threshold = common ? common->GetExperienceValue(SaveManager::GetExperienceLevel()) : 0;
        // The level-up flag needs more than the threshold; reaching it exactly is not enough.
        // Without the common data it stays false.
        controller->SetGameExperience(experience, experience + gained, common && experience + gained > threshold);
    } else {
        engine::Log::Error("TipCell: There is no GamePlayController; the tip is lost");
    }

    // Cleared after the amounts are booked and before the calls below, so that whatever they
    // trigger finds the spot empty.
    ClearTheSpot();
    DragAndDropCell::ReportTutorialEvent(TutorialEvent::TipTaken, nullptr, nullptr);
    if (CustomerCell* seat = linkedCustomerCell.Get()) seat->ChangeCellAvailabilityFromTip();
}
