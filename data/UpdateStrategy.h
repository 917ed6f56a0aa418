#pragma once
// The progress rule of a goal: how a reported value moves the goal's current value. A record
// builds its rule on its first update; the rule keeps no state of its own, so it is handed the
// record it updates.
//   auto rule = UpdateStrategy::Create(UpdateStrategy::Strategy::INCREMENTAL);
//   rule->Update(record, {{"served", 3}});   // nothing when the report lacks the record's key
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/EnumNames.h"

class Achievement;

class UpdateStrategy {
public:
    enum class Strategy : int32_t { INCREMENTAL = 0, NONINCREMENTAL = 1 };
    using Progress = std::map<std::string, int>;

    virtual ~UpdateStrategy() = default;

    // Throws std::invalid_argument "Proper Update Strategy must be provided." for any other value.
    static std::shared_ptr<const UpdateStrategy> Create(Strategy strategy);

    // Runs ApplyUpdate only when the report holds the record's key.
    void Update(Achievement& achievement, const Progress& status) const;
    virtual void ApplyUpdate(Achievement& achievement, const Progress& status) const = 0;

protected:
    static int Reported(const Achievement& achievement, const Progress& status);
};

template <>
struct EnumNames<UpdateStrategy::Strategy> {
    using E = UpdateStrategy::Strategy;
    static constexpr std::array<std::pair<E, std::string_view>, 2> entries{{
        {E::INCREMENTAL, "INCREMENTAL"},
        {E::NONINCREMENTAL, "NONINCREMENTAL"},
    }};
};
