/*
 * Gives the pop-up's tabs fixed numbers and matching names, so that scene data can refer to a tab
 * in either form.
 */
#pragma once
// The two tabs of the "GeneralAndMission" pop-up.
#include <cstdint>

#include "data/EnumNames.h"

enum class GeneralAndMissionMenuType : int32_t { Mission = 0, GeneralAchievement = 1 };

template <>
struct EnumNames<GeneralAndMissionMenuType> {
    using E = GeneralAndMissionMenuType;
    static constexpr std::array<std::pair<E, std::string_view>, 2> entries{{
        {E::Mission, "Mission"},
        {E::GeneralAchievement, "GeneralAchievement"},
    }};
};
