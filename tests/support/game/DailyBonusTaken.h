#pragma once
// Today's daily bonus already taken, so that a main menu opens without its pop-up: for tests
// of other screens, which a fresh saved state would otherwise cover with day 1 of the bonus.
#include "data/SaveManager.h"
#include "engine/util/DateTime.h"

inline void TakeTodaysDailyBonus() { SaveManager::SetDailyBonusDate(engine::DateTime::Now().ToBinary()); }
