#pragma once
// Two goal records are the same goal when their ids are equal (ordinal text equality).
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/Achievement.h"

class AchievementIDComparer {
public:
    bool Equals(const Achievement& x, const Achievement& y) const { return x.id == y.id; }
    size_t GetHashCode(const Achievement& record) const { return std::hash<std::string>()(record.id.value_or("")); }

    // Whether the list holds a record of the same id.
    bool Contains(const std::vector<Achievement>& list, const Achievement& record) const {
        return std::any_of(list.begin(), list.end(), [&](const Achievement& other) { return Equals(other, record); });
    }
};
