/*
 * Matches items to the places of a plate by searching them in the order they were collected.
 * CanItemBeAccepted finds a place through GetLocationHolderForFoodType and then applies the cooked
 * test. Filled checks look at the places themselves, whereas the placed count comes from
 * RemainingLocationItemCount, which ResetTheValues sets and callers lower with
 * DecreaseRemainingLocationItemCount.
 */
#include "kitchen/LocationHolderManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/LocationHolder.h"
#include "kitchen/LocationHolderDiffPrepared.h"
#include "kitchen/PreparedItem.h"

REGISTER_COMPONENT(LocationHolderManager);

namespace {

bool Lists(const std::vector<FoodTypeData>& list, FoodTypeData foodType) {
    return std::find(list.begin(), list.end(), foodType) != list.end();
}

}  // namespace

void LocationHolderManager::CollectPlaces() const {
    if (collected) return;
    // The flag is set even if no place is found, so the search is not repeated and places added
    // later are not picked up.
    collected = true;
    locationsForItems.clear();
    for (LocationHolder* holder : GetComponentsInChildren<LocationHolder>()) locationsForItems.emplace_back(holder);
}

void LocationHolderManager::Awake() { CollectPlaces(); }

const std::vector<engine::Ref<LocationHolder>>& LocationHolderManager::GetLocationHolders() const {
    CollectPlaces();
    return locationsForItems;
}

LocationHolder* LocationHolderManager::GetLocationHolderForFoodType(FoodTypeData foodType, bool isOnCustomer) {
    CollectPlaces();
    for (const auto& entry : locationsForItems) {
        LocationHolder* holder = entry.Get();
        if (!holder) continue;
        // An order is matched against every type a place can ever take, other plates against the
        // types valid in their present state of preparation.
        const auto& accepted = isOnCustomer ? holder->GetAllAcceptedTypeDatas() : holder->GetAcceptedTypeDatas();
        // A filled place is passed over without ending the search: if two places list the type and
        // the first is taken, the second is returned.
        if (Lists(accepted, foodType) && !holder->IsFilled()) return holder;
    }
    return nullptr;
}

bool LocationHolderManager::CanItemBeAccepted(DragAndDropItem* item, bool isOnCustomer) {
    if (!item) return false;
    LocationHolder* holder = GetLocationHolderForFoodType(item->currentTypeID, isOnCustomer);
    if (!holder) return false;
    auto* diffPrepared = dynamic_cast<LocationHolderDiffPrepared*>(holder);
    auto* prepared = dynamic_cast<PreparedItem*>(item);
    // The cooked test concerns only a PreparedItem whose type is on this place's item-prep list;
    // other items pass once a place is found.
    if (diffPrepared && prepared && Lists(diffPrepared->GetItemPrepAcceptedTypeDatas(), item->currentTypeID))
        return prepared->isPrepared;
    return true;
}

int LocationHolderManager::GetOnPlateSpriteIndex(FoodTypeData foodType) {
    CollectPlaces();
    for (const auto& entry : locationsForItems)
        if (LocationHolder* holder = entry.Get(); holder && Lists(holder->GetAllAcceptedTypeDatas(), foodType))
            return holder->spriteIndex;
    return -1;
}

void LocationHolderManager::SetLocationHoldersPrepareCondition(bool condition) {
    CollectPlaces();
    for (const auto& entry : locationsForItems)
        if (auto* diffPrepared = dynamic_cast<LocationHolderDiffPrepared*>(entry.Get()))
            diffPrepared->prepareCondition = condition;
}

void LocationHolderManager::ResetTheValues() {
    CollectPlaces();
    SetLocationHoldersPrepareCondition(false);
    // With three places the counter returns to 3, which makes the placed count 0.
    RemainingLocationItemCount = int(locationsForItems.size());
}

void LocationHolderManager::RemoveTheItems() {
    CollectPlaces();
    // Walking a copy keeps the loop independent of the member list while RemoveTheItem runs code
    // outside this class.
    const auto places = locationsForItems;
    for (const auto& entry : places) {
        LocationHolder* holder = entry.Get();
        if (!holder) continue;
        if (DragAndDropItem* part = holder->PlacedItem()) part->RemoveTheItem();
    }
}

bool LocationHolderManager::IsAllLocationsFilled() const {
    CollectPlaces();
    // Places that no longer exist are skipped, so a manager without places answers true.
    for (const auto& entry : locationsForItems)
        if (LocationHolder* holder = entry.Get(); holder && !holder->IsFilled()) return false;
    return true;
}

bool LocationHolderManager::IsFirstLocationFilled() const { return IsThePreviousLocationFilled(0); }

bool LocationHolderManager::IsThePreviousLocationFilled(int locationIndex) const {
    CollectPlaces();
    // An index outside the list, such as -1 for the place before the first, counts as not filled.
    if (locationIndex < 0 || locationIndex >= int(locationsForItems.size())) return false;
    LocationHolder* holder = locationsForItems[size_t(locationIndex)].Get();
    return holder && holder->IsFilled();
}

int LocationHolderManager::GetPlacedItemCount() const {
    CollectPlaces();
    if (locationsForItems.empty()) return 0;
    // ResetTheValues must have run before this: the counter starts at 0, and three places would
    // then count as three placed items. After a reset and one decrease the result is 3 - 2 = 1.
    return int(locationsForItems.size()) - RemainingLocationItemCount;
}
