/*
 * Gives each gameplay event a fixed number and, through EnumNames, its name as text.
 */
#pragma once
// The gameplay events the kitchen reports to the tutorial, after the fact.
#include <cstdint>

#include "data/EnumNames.h"

enum class TutorialEvent : int32_t {
    ItemDropped = 0,
    ItemUnlocked = 1,
    ItemBurned = 2,
    DroppedToCustomer = 3,
    TipTaken = 4,
    DroppedToGarbage = 5,
    ContinueClick = 6,
    CellTapped = 7,
    Swiped = 8,
    NewCustomerEntered = 9,
};

template <>
struct EnumNames<TutorialEvent> {
    using E = TutorialEvent;
    // The count is written out, so a new event needs both an entry and a larger size. Too many
    // entries do not compile; too few leave one with an empty name and the value 0, which is
    // ItemDropped.
    static constexpr std::array<std::pair<E, std::string_view>, 10> entries{{
        {E::ItemDropped, "ItemDropped"},
        {E::ItemUnlocked, "ItemUnlocked"},
        {E::ItemBurned, "ItemBurned"},
        {E::DroppedToCustomer, "DroppedToCustomer"},
        {E::TipTaken, "TipTaken"},
        {E::DroppedToGarbage, "DroppedToGarbage"},
        {E::ContinueClick, "ContinueClick"},
        {E::CellTapped, "CellTapped"},
        {E::Swiped, "Swiped"},
        {E::NewCustomerEntered, "NewCustomerEntered"},
    }};
};
