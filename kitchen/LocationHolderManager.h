#pragma once
// The ordered places of a plate (or any item that carries parts): whether an item fits,
// where it goes and which picture variant it takes there.
#include <vector>

#include "data/FoodTypeData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DragAndDropItem;
class LocationHolder;

class LocationHolderManager : public engine::Component {
public:
    mutable std::vector<engine::Ref<LocationHolder>> locationsForItems;
    int RemainingLocationItemCount = 0;

    const std::vector<engine::Ref<LocationHolder>>& GetLocationHolders() const;
    // isOnCustomer: the plate is filled as an order (every accepted type of a place counts).
    bool CanItemBeAccepted(DragAndDropItem* item, bool isOnCustomer);
    // The first place, in order, that lists the type and is empty; none when no place does.
    LocationHolder* GetLocationHolderForFoodType(FoodTypeData foodType, bool isOnCustomer);
    // The sprite index of the first place listing the type, filled or not; -1 when none.
    int GetOnPlateSpriteIndex(FoodTypeData foodType);
    void SetLocationHoldersPrepareCondition(bool condition);
    void ResetTheValues();
    // Removes the part of every filled place.
    void RemoveTheItems();
    bool IsAllLocationsFilled() const;
    bool IsFirstLocationFilled() const;
    // Whether the place at locationIndex is filled.
    bool IsThePreviousLocationFilled(int locationIndex) const;
    int GetRemainingItemCount() const { return RemainingLocationItemCount; }
    void DecreaseRemainingLocationItemCount() { --RemainingLocationItemCount; }
    int GetPlacedItemCount() const;

    void Awake() override;

private:
    // The places are collected once, at creation or at the first request before it: a plate's
    // station is enabled before the manager below it is created.
    void CollectPlaces() const;
    mutable bool collected = false;
};
