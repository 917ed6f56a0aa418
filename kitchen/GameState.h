/*
 * Gives the back key a closed set of game situations, stored as fixed 32-bit numbers, and pairs
 * each with its text through an EnumNames table.
 */
#pragma once
// Where the game is, as the back key sees it.
#include <cstdint>

#include "data/EnumNames.h"

enum class GameState : int32_t {
    InGame = 0,
    Paused = 1,
    InMainMenu = 2,
    InMiniGame = 3,
    InGameMenu = 4,
    GameIsFinished = 5,
    LevelPopUpMenu = 6,
};

template <>
struct EnumNames<GameState> {
    using E = GameState;
    // A new state needs its own pair here and a larger array size, since the 7 is written by hand.
    static constexpr std::array<std::pair<E, std::string_view>, 7> entries{{
        {E::InGame, "InGame"},
        {E::Paused, "Paused"},
        {E::InMainMenu, "InMainMenu"},
        {E::InMiniGame, "InMiniGame"},
        {E::InGameMenu, "InGameMenu"},
        {E::GameIsFinished, "GameIsFinished"},
        {E::LevelPopUpMenu, "LevelPopUpMenu"},
    }};
};
