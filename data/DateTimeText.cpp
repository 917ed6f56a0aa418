/*
 * Converts date-times to and from text by hand. ToRoundTrip builds the text from the value's
 * fields, ticks and kind. Parse walks the text with one shared position that Digits and Expect
 * move forward, checks the ranges, then works in ticks to add the fraction and remove the zone
 * offset.
 */
#include "data/DateTimeText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/util/TimeSpan.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table; Parse tests the month before calling
// this.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads exactly n digits at pos.
bool Digits(std::string_view s, size_t& pos, size_t n, int& out) {
    // On failure pos stays where it was, because it moves only after all n digits have been read.
    if (pos + n > s.size()) return false;
    out = 0;
    for (size_t i = 0; i < n; ++i) {
        char c = s[pos + i];
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = out * 10 + (c - '0');
    }
    pos += n;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string DateTimeText::ToRoundTrip(const DateTime& value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", value.Year(), value.Month(), value.Day(),
                  value.Hour(), value.Minute(), value.Second());
    std::string text = buffer;
    int fraction = static_cast<int>(value.Ticks() % TimeSpan::TicksPerSecond);
    if (fraction != 0) {
        // Seven padded digits keep the place value: 120 ticks give ".0000120", then ".000012". A
        // nonzero fraction guarantees that the trimming loop stops before the point.
        std::snprintf(buffer, sizeof buffer, ".%07d", fraction);
        std::string digits = buffer;
        while (digits.back() == '0') digits.pop_back();
        text += digits;
    }
    if (value.Kind() == DateTimeKind::Utc) {
        text += 'Z';
    } else if (value.Kind() == DateTimeKind::Local) {
        // Local minus UTC ticks is the offset at that moment: 15:00 local against 12:00 UTC gives
        // "+03:00". The sign is taken first, so that the hours and minutes come from a positive
        // number.
        int64_t offset = value.Ticks() - value.ToUniversalTime().Ticks();
        char sign = offset < 0 ? '-' : '+';
        int64_t minutes = std::llabs(offset) / TimeSpan::TicksPerMinute;
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", sign, static_cast<int>(minutes / 60),
                      static_cast<int>(minutes % 60));
        text += buffer;
    }
    return text;
}

std::optional<DateTime> DateTimeText::Parse(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!Digits(s, pos, 4, year) || !Expect(s, pos, '-') || !Digits(s, pos, 2, month) || !Expect(s, pos, '-') ||
        !Digits(s, pos, 2, day) || !Expect(s, pos, 'T') || !Digits(s, pos, 2, hour) || !Expect(s, pos, ':') ||
        !Digits(s, pos, 2, minute) || !Expect(s, pos, ':') || !Digits(s, pos, 2, second))
        return std::nullopt;
    // The month test must stay ahead of DaysInMonth, which does not check its index.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    int64_t fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        size_t count = 0;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
            // Digits after the seventh are read but dropped without rounding, as a tick is the
            // smallest unit.
            if (count < 7) fraction = fraction * 10 + (s[pos] - '0');
            ++count;
            ++pos;
        }
        if (count == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".25" reads as 25 and becomes 2500000.
        for (size_t i = count; i < 7; ++i) fraction *= 10;
    }
    DateTime base(year, month, day, hour, minute, second);
    int64_t ticks = base.Ticks() + fraction;
    if (pos == s.size()) return DateTime(ticks, DateTimeKind::Unspecified);
    if (s[pos] == 'Z' && pos + 1 == s.size()) return DateTime(ticks, DateTimeKind::Utc);
    if (s[pos] != '+' && s[pos] != '-') return std::nullopt;
    int sign = s[pos] == '-' ? -1 : 1;
    ++pos;
    int offsetHours, offsetMinutes;
    if (!Digits(s, pos, 2, offsetHours) || !Expect(s, pos, ':') || !Digits(s, pos, 2, offsetMinutes) ||
        pos != s.size() || offsetHours > 14 || offsetMinutes > 59)
        return std::nullopt;
    // The offset is subtracted to reach UTC: 12:00 with "+03:00" is 09:00 UTC.
    int64_t offset = sign * (offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute);
    int64_t utc = ticks - offset;
    // Near the first or last date the offset can push the time out of range; year 1 at 00:00 with
    // "+01:00" goes negative.
    if (utc < 0 || utc > DateTime::MaxTicks) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}
