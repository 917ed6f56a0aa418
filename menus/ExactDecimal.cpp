/*
 * Calculates with decimals as integers: 2.50 is 250 units at scale 2. Two values are brought to
 * the larger scale before they are added or compared. Intermediate results are 128 bits wide and
 * are checked before they are narrowed to 64, so an overflow gives no value instead of a wrong
 * one.
 */
#include "menus/ExactDecimal.h"

#include <algorithm>
#include <limits>

namespace {

using Wide = __int128;

// Scales stay within 0 to 18, so the factor is at most 10^18 and its product with any 64-bit
// number still fits in 128 bits.
Wide PowerOfTen(int exponent) {
    Wide result = 1;
    for (int i = 0; i < exponent; ++i) result *= 10;
    return result;
}

bool Fits(Wide value) {
    return value >= Wide(std::numeric_limits<int64_t>::min()) && value <= Wide(std::numeric_limits<int64_t>::max());
}

}  // namespace

ExactDecimal ExactDecimal::FromUnits(int64_t units, int scale) {
    ExactDecimal d;
    d.units = units;
    d.scale = std::clamp(scale, 0, MaxScale);
    return d;
}

std::optional<ExactDecimal> ExactDecimal::Parse(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    Wide units = 0;
    int scale = 0;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = true;
        // "-2.50" gives 2, 25, then 250 with scale 2, and the sign is applied at the end. Trailing
        // zeros count as decimals.
        units = units * 10 + (c - '0');
        if (point && ++scale > MaxScale) return std::nullopt;
        if (!Fits(units)) return std::nullopt;
    }
    // Refuses "", "-" and "."; ".5" and "5." have a digit and pass.
    if (!digits) return std::nullopt;
    return FromUnits(int64_t(negative ? -units : units), scale);
}

std::optional<ExactDecimal> ExactDecimal::Add(const ExactDecimal& other) const {
    // 0.1 + 0.25 has common scale 2: 10 + 25 = 35, which is 0.35.
    int common = std::max(scale, other.scale);
    Wide sum = Wide(units) * PowerOfTen(common - scale) + Wide(other.units) * PowerOfTen(common - other.scale);
    if (!Fits(sum)) return std::nullopt;
    return FromUnits(int64_t(sum), common);
}

// 110 divided by 1.1 (11 units at scale 1) is 110 × 10 / 11 = 100.
std::optional<int64_t> ExactDecimal::DivideIntoTruncated(int64_t value) const {
    if (units == 0) return std::nullopt;
    // value / (units × 10^-scale) = value × 10^scale / units; C++ division truncates toward zero.
    Wide quotient = Wide(value) * PowerOfTen(scale) / Wide(units);
    if (!Fits(quotient)) return std::nullopt;
    return int64_t(quotient);
}

// Compares values, not their form: 2.5 equals 2.50, as 25 × 10 = 250.
bool ExactDecimal::operator==(const ExactDecimal& other) const {
    int common = std::max(scale, other.scale);
    return Wide(units) * PowerOfTen(common - scale) == Wide(other.units) * PowerOfTen(common - other.scale);
}

std::string ExactDecimal::ToString() const {
    // Widened before negating, because the lowest 64-bit value has no positive counterpart in 64
    // bits.
    Wide magnitude = units < 0 ? -Wide(units) : Wide(units);
    std::string reversed;
    // Digits come out last first. At least scale + 1 rounds run, so 5 units at scale 2 build
    // "50.0", which reversed is "0.05".
    for (int i = 0; i <= scale || magnitude > 0; ++i) {
        if (i == scale && scale > 0) reversed += '.';
        reversed += char('0' + int(magnitude % 10));
        magnitude /= 10;
    }
    if (units < 0) reversed += '-';
    return std::string(reversed.rbegin(), reversed.rend());
}
