#pragma once
// A decimal fraction held exactly as units of 10^-scale, for prices and ratios that must not
// pick up binary rounding ("110 at 10 %" gives an old price of exactly 100).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ExactDecimal {
public:
    static constexpr int MaxScale = 18;

    ExactDecimal() = default;
    ExactDecimal(int64_t whole) : units(whole) {}
    // units × 10^-scale; a scale outside 0 ... 18 is clamped.
    static ExactDecimal FromUnits(int64_t units, int scale);
    // "0.1", "-2.50", "3": none for any other text or more than 18 decimals.
    static std::optional<ExactDecimal> Parse(std::string_view text);

    int64_t Units() const { return units; }
    int Scale() const { return scale; }
    bool IsZero() const { return units == 0; }

    // None when the result does not fit.
    std::optional<ExactDecimal> Add(const ExactDecimal& other) const;
    // value / this, truncated toward zero; none for a zero divisor or a result that does not fit.
    std::optional<int64_t> DivideIntoTruncated(int64_t value) const;

    bool operator==(const ExactDecimal& other) const;
    std::string ToString() const;

private:
    int64_t units = 0;
    int scale = 0;
};
