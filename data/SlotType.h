/*
 * Defines the slot kinds as fixed 32-bit numbers and pairs each one with its text name. The
 * numbers run from 0 to 21 without gaps but do not group related kinds: Fryer is 6, Fryer_1 is 17
 * and Fryer_0 is 20.
 */
#pragma once
// The kind of a kitchen slot or station; its name keys the saved machine upgrades.
// The numbers are stored in content tables and must not change.
#include <cstdint>

#include "data/EnumNames.h"

enum class SlotType : int32_t {
    None = 0,
    DrinkMachine = 1,
    Cooker_0 = 2,
    PlateSlot = 3,
    IngredientSlot = 4,
    FoodDeck = 5,
    Fryer = 6,
    Cooker_1 = 7,
    Heater = 8,
    PlateSlot_1 = 9,
    TapBoard_0 = 10,
    Garbage = 11,
    Customer = 12,
    Plate = 13,
    OneTapCell = 14,
    PlateSlot_2 = 15,
    PlateSlot_0 = 16,
    Fryer_1 = 17,
    Plate_1 = 18,
    Plate_2 = 19,
    Fryer_0 = 20,
    Fryer_2 = 21,
};

template <>
struct EnumNames<SlotType> {
    using E = SlotType;
    // The size is written out, so a new kind needs both a pair here and a larger count. With a
    // count too large, the spare entries would be zero-filled, giving None with an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 22> entries{{
        {E::None, "None"},
        {E::DrinkMachine, "DrinkMachine"},
        {E::Cooker_0, "Cooker_0"},
        {E::PlateSlot, "PlateSlot"},
        {E::IngredientSlot, "IngredientSlot"},
        {E::FoodDeck, "FoodDeck"},
        {E::Fryer, "Fryer"},
        {E::Cooker_1, "Cooker_1"},
        {E::Heater, "Heater"},
        {E::PlateSlot_1, "PlateSlot_1"},
        {E::TapBoard_0, "TapBoard_0"},
        {E::Garbage, "Garbage"},
        {E::Customer, "Customer"},
        {E::Plate, "Plate"},
        {E::OneTapCell, "OneTapCell"},
        {E::PlateSlot_2, "PlateSlot_2"},
        {E::PlateSlot_0, "PlateSlot_0"},
        {E::Fryer_1, "Fryer_1"},
        {E::Plate_1, "Plate_1"},
        {E::Plate_2, "Plate_2"},
        {E::Fryer_0, "Fryer_0"},
        {E::Fryer_2, "Fryer_2"},
    }};
};
