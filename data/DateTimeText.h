#pragma once
// The round-trip text form of a date-time used by the saved XML records and the cloud JSON:
// "yyyy-MM-ddTHH:mm:ss" with up to seven fraction digits (trailing zeros dropped), then "Z"
// for UTC, the zone offset ("+03:00") for local times, nothing for unspecified ones.
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/DateTime.h"

class DateTimeText {
public:
    static std::string ToRoundTrip(const engine::DateTime& value);
    // With an offset the time is turned into local time; none when the text is not a date-time.
    static std::optional<engine::DateTime> Parse(std::string_view text);
};
