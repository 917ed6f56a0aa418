#pragma once
// The kind of a food item or order part. Garbage doubles as "no food type".
#include <cstdint>

#include "data/EnumNames.h"

enum class FoodType_Part1 : int32_t {
    Plate = 0,
    Drink = 1,
    Food = 2,
    Ingredient = 3,
    Garbage = 4,
    SideFood = 5,
    ReadyToServe = 6,
    BurnablePlate = 7,
    Tap = 8,
};

template <>
struct EnumNames<FoodType_Part1> {
    using E = FoodType_Part1;
    static constexpr std::array<std::pair<E, std::string_view>, 9> entries{{
        {E::Plate, "Plate"},
        {E::Drink, "Drink"},
        {E::Food, "Food"},
        {E::Ingredient, "Ingredient"},
        {E::Garbage, "Garbage"},
        {E::SideFood, "SideFood"},
        {E::ReadyToServe, "ReadyToServe"},
        {E::BurnablePlate, "BurnablePlate"},
        {E::Tap, "Tap"},
    }};
};
