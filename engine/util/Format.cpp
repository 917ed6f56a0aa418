/*
 * Fills composite format strings such as "{0,8:F2}" from typed arguments, following .NET's number
 * formats. FormatArgs parses the items and FormatOne picks the path for the argument's type.
 * Except for plain integer and hex output, finite values become one shared decimal form, Number,
 * which is rounded where the format asks for it and only then laid out as text, so a carry such as
 * 9.96 to 10.0 is settled before printing. Failures travel up as nullopt with a message, which
 * FormatArgs logs before handing back the pattern unchanged.
 */
#include "engine/util/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/util/Log.h"

namespace engine {

namespace {

// Custom patterns ("0.00") round the exact binary value, like the standard formats.
// .NET first cuts a double to 15 significant digits (a float to 7) for custom patterns,
// so it prints 1.005 with "0.00" as "1.01"; set this to false to copy that.
constexpr bool kCustomPatternsUseExactValue = true;

constexpr int kDoubleRoundTripDigits = 17;  // where "G" switches to E notation (.NET)
constexpr int kFloatRoundTripDigits = 9;
constexpr int kMaxPrecision = 999;

enum class NumberKind { Integer, Floating };

// A decimal number: value = 0.d1d2d3... x 10^scale, digits without leading or trailing zeros.
struct Number {
    // 1234.5 is held as "12345" with scale 4, and 0.00012 as "12" with scale -3. An empty string
    // means zero.
    std::string digits;
    int scale = 0;
    bool negative = false;
    NumberKind kind = NumberKind::Integer;

    bool IsZero() const { return digits.empty(); }
    // The '\0' past the end lets callers tell a missing digit from a real '0' and choose their own
    // filler.
    char DigitAt(size_t i) const { return i < digits.size() ? digits[i] : '\0'; }
};

// Dropping zeros leaves scale alone because it counts from the front of the digits; zero gets
// scale 0 so that it has one form.
void StripTrailingZeros(Number& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

Number FromMagnitude(uint64_t magnitude, bool negative) {
    Number n;
    if (magnitude == 0) return n;
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
    n.digits.assign(buf, end);
    // Taken before stripping: 1200 needs scale 4 with the digits "12".
    n.scale = int(n.digits.size());
    n.negative = negative;
    StripTrailingZeros(n);
    return n;
}

// Reads the digits of a non-negative decimal text "123.456" into a Number.
void ReadFixedText(std::string_view text, Number& n) {
    size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    std::string all;
    all.reserve(whole.size() + fraction.size());
    all.append(whole).append(fraction);
    size_t lead = all.find_first_not_of('0');
    if (lead == std::string::npos) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    n.digits = all.substr(lead);
    // Leading zeros move the scale down: "0.0012" has one whole digit and three leading zeros,
    // giving 1 - 3 = -2 and the digits "12".
    n.scale = int(whole.size()) - int(lead);
    StripTrailingZeros(n);
}

// The exact decimal value of a finite double (every double is a finite decimal fraction).
Number ExactNumber(double value) {
    Number n;
    n.kind = NumberKind::Floating;
    n.negative = std::signbit(value);
    double magnitude = std::fabs(value);
    if (magnitude == 0.0) return n;
    int exponent = 0;
    double fraction = std::frexp(magnitude, &exponent);
    // frexp gives a fraction in [0.5, 1), so scaling by 2^53 makes the whole mantissa an integer.
    // It is not zero, so the loop below ends. For 0.375 the loop leaves 3 with lowBit -3, hence
    // three decimals.
    uint64_t mantissa = uint64_t(std::ldexp(fraction, 53));
    int lowBit = exponent - 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++lowBit;
    }
    // A binary fraction with k bits after the point has exactly k decimals.
    int decimals = lowBit < 0 ? -lowBit : 0;
    std::string buf(size_t(decimals) + 330, '\0');
    auto result = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed,
                                decimals);
    ReadFixedText(std::string_view(buf.data(), size_t(result.ptr - buf.data())), n);
    return n;
}

// The shortest digits that read back as the same value (of the float or the double).
template <class T>
Number ShortestNumber(T value) {
    Number n;
    n.kind = NumberKind::Floating;
    n.negative = std::signbit(value);
    T magnitude = std::fabs(value);
    if (magnitude == T(0)) return n;
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific).ptr;
    std::string_view text(buf, size_t(end - buf));
    size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    int exponent = 0;
    // from_chars rejects a leading '+', so it is stepped over; "1.5e+02" yields exponent 2.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    for (char c : mantissa) {
        if (c != '.') n.digits += c;
    }
    n.scale = exponent + 1;
    StripTrailingZeros(n);
    return n;
}

// Keeps `pos` digits, rounding half away from zero on the digits held (which are exact).
void RoundNumber(Number& n, int pos) {
    if (n.IsZero()) {
        n.scale = 0;
    } else if (pos < 0) {
        // The first digit lies below the place next to the rounding position, so the value is
        // under a tenth of a unit: 0.04 to no decimals becomes 0.
        n.digits.clear();
    } else if (size_t(pos) < n.digits.size()) {
        bool up = n.digits[size_t(pos)] >= '5';
        n.digits.resize(size_t(pos));
        // A 9 that carries becomes a trailing zero, so it is simply removed. If none are left, the
        // value is the next power of ten: 9.96 to one decimal turns "99" into "1" with scale 2,
        // that is 10.
        if (up) {
            while (!n.digits.empty() && n.digits.back() == '9') n.digits.pop_back();
            if (n.digits.empty()) {
                n.digits = "1";
                n.scale += 1;
            } else {
                n.digits.back() += 1;
            }
        }
    }
    StripTrailingZeros(n);
    if (n.IsZero() && n.kind == NumberKind::Integer) n.negative = false;  // integers have no -0
}

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    std::string digits = std::to_string(value);
    if (int(digits.size()) < minDigits) out.append(size_t(minDigits) - digits.size(), '0');
    out += digits;
}

// Integer part (grouped by three when asked), then `decimals` digits after the point.
void AppendFixed(std::string& out, const Number& n, int decimals, bool grouped) {
    // n must already be rounded to `decimals`, since digits beyond them are just not printed.
    int digPos = n.scale;
    size_t next = 0;
    if (digPos > 0) {
        for (int i = 0; i < digPos; ++i) {
            char c = n.DigitAt(size_t(i));
            out += c ? c : '0';
            int left = digPos - i - 1;
            if (grouped && left > 0 && left % 3 == 0) out += ',';
        }
        // Trailing zeros are not stored, so next stops at the digits held; 1200 holds two.
        next = std::min(size_t(digPos), n.digits.size());
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // Values below 0.1 need zeros between the point and the first digit: 0.0012 has scale -2
        // and so two of them.
        if (digPos < 0) {
            int zeros = std::min(-digPos, decimals);
            out.append(size_t(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) {
            char c = n.DigitAt(next++);
            out += c ? c : '0';
        }
    }
}

void AppendGeneral(std::string& out, const Number& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    // A scale of -3 still prints plainly, as 0.0001; 0.00001 has scale -4 and prints as 1E-05. On
    // the large side the limit is maxDigits whole digits.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    size_t next = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos) {
            char c = n.DigitAt(next);
            if (c) ++next;
            out += c ? c : '0';
        }
    } else {
        out += '0';
    }
    if (next < n.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        out.append(n.digits, next, std::string::npos);
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

struct Spec {
    char letter = 'G';   // '\0' for a custom pattern
    int precision = -1;  // -1 when not given
};

// "X", "X12": a standard format; "" is "G"; anything else is a custom pattern.
std::optional<Spec> ParseSpec(std::string_view spec) {
    Spec s;
    if (spec.empty()) return s;
    char c = spec[0];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool digitsOnly = std::all_of(spec.begin() + 1, spec.end(), [](char d) { return d >= '0' && d <= '9'; });
    // "F2" is standard, but "0.00" and "Foo" are not one letter followed by digits alone, so they
    // become custom patterns.
    if (!letter || !digitsOnly) {
        s.letter = '\0';
        return s;
    }
    s.letter = c;
    if (spec.size() > 1) {
        int precision = 0;
        for (char d : spec.substr(1)) {
            precision = precision * 10 + (d - '0');
            if (precision > kMaxPrecision) return std::nullopt;
        }
        s.precision = precision;
    }
    return s;
}

// F, N, P, E and G on a number already holding exact (or, for bare G, shortest) digits.
std::optional<std::string> StandardFormat(Number n, Spec spec, int generalDigits) {
    std::string out;
    // Clearing bit 0x20 upper-cases an ASCII letter; spec.letter keeps the original, which decides
    // between 'e' and 'E' in the exponent.
    char upper = char(spec.letter & ~0x20);
    switch (upper) {
        case 'F':
        case 'N': {
            int decimals = spec.precision < 0 ? 2 : spec.precision;
            // The position counts from the first digit, so whole digits are added: 1234.567 with
            // F2 keeps 4 + 2 digits and gives 1234.57.
            RoundNumber(n, n.scale + decimals);
            if (n.negative) out += '-';
            AppendFixed(out, n, decimals, upper == 'N');
            return out;
        }
        case 'P': {
            int decimals = spec.precision < 0 ? 2 : spec.precision;
            // Moving the scale by two multiplies by 100 without touching the digits: 0.1234
            // becomes 12.34.
            if (!n.IsZero()) n.scale += 2;
            RoundNumber(n, n.scale + decimals);
            if (n.negative) out += '-';
            AppendFixed(out, n, decimals, true);
            out += " %";  // the invariant culture's pattern
            return out;
        }
        case 'E': {
            int decimals = spec.precision < 0 ? 6 : spec.precision;
            RoundNumber(n, decimals + 1);
            if (n.negative) out += '-';
            char first = n.DigitAt(0);
            out += first ? first : '0';
            if (decimals > 0) out += '.';
            for (int i = 1; i <= decimals; ++i) {
                char c = n.DigitAt(size_t(i));
                out += c ? c : '0';
            }
            AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, spec.letter == 'e' ? 'e' : 'E', 3, true);
            return out;
        }
        case 'G':
        case 'R': {
            int maxDigits = generalDigits;
            if (upper == 'G' && spec.precision > 0) {
                maxDigits = spec.precision;
                // Rounding comes before the choice of notation in AppendGeneral, so 999.9 with G3
                // carries to scale 4 and prints as 1E+03.
                RoundNumber(n, maxDigits);
            }
            if (n.negative) out += '-';
            AppendGeneral(out, n, maxDigits, spec.letter == 'g' || spec.letter == 'r' ? 'e' : 'E');
            return out;
        }
        default:
            return std::nullopt;
    }
}

// Start of section `section` (0, 1 or 2) of a "pos;neg;zero" pattern; 0 when it is absent or empty.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i++];
        // A ';' inside quotes or after a backslash is text and does not end a section.
        if (c == '\'' || c == '"') {
            while (i < format.size() && format[i++] != c) {}
        } else if (c == '\\') {
            if (i < format.size()) ++i;
        } else if (c == ';') {
            if (--section != 0) continue;
            // In "0;(0)" section 1 starts at index 2; an empty section, as in "0;;x", falls back
            // to the first.
            if (i < format.size() && format[i] != ';') return i;
            return 0;
        }
    }
    return 0;
}

// The layout a custom pattern section asks for.
struct PatternShape {
    int digitCount = 0;      // '0' and '#' placeholders
    int decimalPos = -1;     // placeholders before the first '.'
    // Index of the first '0' among the placeholders; the start value means none.
    int firstZero = 0x7FFFFFFF;
    int lastZero = 0;
    bool scientific = false;
    // Placeholders seen before the latest comma, or -1 for none; thousandCount counts the commas
    // at that spot.
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;     // powers of ten added by '%' and removed by trailing ','
};

PatternShape ScanSection(std::string_view format, size_t start) {
    PatternShape p;
    size_t i = start;
    while (i < format.size() && format[i] != ';') {
        char c = format[i++];
        switch (c) {
            case '#':
                p.digitCount++;
                break;
            case '0':
                if (p.firstZero == 0x7FFFFFFF) p.firstZero = p.digitCount;
                p.digitCount++;
                p.lastZero = p.digitCount;
                break;
            case '.':
                if (p.decimalPos < 0) p.decimalPos = p.digitCount;
                break;
            case ',':
                // Whether a comma groups or scales is known only later: one between digits groups,
                // one right before the point or the end scales. So the spot is recorded, and a
                // further comma elsewhere proves the earlier one was between digits.
                if (p.digitCount > 0 && p.decimalPos < 0) {
                    if (p.thousandPos >= 0) {
                        if (p.thousandPos == p.digitCount) {
                            p.thousandCount++;
                            break;
                        }
                        p.thousandSeps = true;
                    }
                    p.thousandPos = p.digitCount;
                    p.thousandCount = 1;
                }
                break;
            case '%':
                p.scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (i < format.size() && format[i++] != c) {}
                break;
            case '\\':
                if (i < format.size()) ++i;
                break;
            case 'E':
            case 'e':
                if ((i < format.size() && format[i] == '0') ||
                    (i + 1 < format.size() && (format[i] == '+' || format[i] == '-') && format[i + 1] == '0')) {
                    // The first step passes the sign or the first zero; the exponent's zeros must
                    // not be counted as digit placeholders.
                    while (++i < format.size() && format[i] == '0') {}
                    p.scientific = true;
                }
                break;
            default:
                break;
        }
    }
    if (p.decimalPos < 0) p.decimalPos = p.digitCount;
    if (p.thousandPos >= 0) {
        // "#,##0" leaves its comma at 1 with the point at 4, so it groups; "0,," has two commas at
        // the point and divides by a million.
        if (p.thousandPos == p.decimalPos)
            p.scaleAdjust -= p.thousandCount * 3;  // "0," divides by a thousand
        else
            p.thousandSeps = true;
    }
    return p;
}

// .NET custom numeric patterns: 0 # . , % E0 'text' \c and up to three sections.
std::string CustomFormat(Number n, std::string_view format) {
    size_t section = FindSection(format, n.IsZero() ? 2 : n.negative ? 1 : 0);
    PatternShape p;
    while (true) {
        p = ScanSection(format, section);
        if (!n.IsZero()) {
            // A second pass always has zero, so the scale is adjusted once; "0%" turns 0.125 into
            // 12.5, rounded to 13.
            n.scale += p.scaleAdjust;
            // Scientific patterns keep as many digits as there are placeholders; others keep the
            // whole digits plus the placeholders after the point.
            int pos = p.scientific ? p.digitCount : n.scale + p.digitCount - p.decimalPos;
            RoundNumber(n, pos);
            if (n.IsZero()) {
                // Rounding can leave nothing: 0.001 with "0.00;-0.00;zero" is restarted in the
                // third section and prints zero.
                size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (n.kind == NumberKind::Integer) n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // Positions count down toward the point and past it: 1 is the units digit, 0 the first
    // decimal, -1 the second. Zeros are forced from firstDigit down to just above lastDigit, so
    // "0.00" gives 1 and -2.
    int firstDigit = p.firstZero < p.decimalPos ? p.decimalPos - p.firstZero : 0;
    int lastDigit = p.lastZero > p.decimalPos ? p.decimalPos - p.lastZero : 0;
    int digPos;
    int adjust;
    if (p.scientific) {
        digPos = p.decimalPos;
        adjust = 0;
    } else {
        digPos = std::max(n.scale, p.decimalPos);
        // Above zero, digits outnumber the whole-number placeholders; below zero, that many
        // leading placeholders have no digit.
        adjust = n.scale - p.decimalPos;
    }

    std::string out;
    // A negative section writes its own sign, so the minus is added just for the first one.
    if (n.negative && section == 0 && n.scale != 0) out += '-';
    bool decimalWritten = false;
    bool scientific = p.scientific;
    size_t next = 0;
    auto takeDigit = [&]() -> char { return next < n.digits.size() ? n.digits[next++] : '\0'; };
    auto groupAfter = [&]() {
        // digPos still names the digit just written, so a comma follows positions 4, 7, 10 and so
        // on.
        if (p.thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
    };

    size_t i = section;
    while (i < format.size() && format[i] != ';') {
        char c = format[i++];
        // Waiting for the first placeholder keeps text ahead of it in front, so "$0" prints 123 as
        // $123.
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            // More integer digits than placeholders: they all go before the first one.
            for (; adjust > 0; --adjust, --digPos) {
                char d = takeDigit();
                out += d ? d : '0';
                groupAfter();
            }
        }
        switch (c) {
            case '#':
            case '0': {
                char d;
                if (adjust < 0) {
                    ++adjust;
                    // 5 with "#00" skips the first placeholder, prints '0' for the second and 5
                    // for the third.
                    d = digPos <= firstDigit ? '0' : '\0';
                } else {
                    d = takeDigit();
                    // The digits have run out, so zeros fill the whole part and the decimals up to
                    // the last '0'; a later '#' prints nothing.
                    if (!d) d = digPos > lastDigit ? '0' : '\0';
                }
                if (d) {
                    out += d;
                    groupAfter();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point appears only when a decimal follows it, so "0.##" prints 5 without
                // one.
                if (lastDigit < 0 || (p.decimalPos < p.digitCount && next < n.digits.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                out += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (i < format.size() && format[i] != c) out += format[i++];
                if (i < format.size()) ++i;
                break;
            case '\\':
                if (i < format.size()) out += format[i++];
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out += c;
                    if (i < format.size() && (format[i] == '+' || format[i] == '-')) out += format[i++];
                    while (i < format.size() && format[i] == '0') out += format[i++];
                    break;
                }
                bool positiveSign = false;
                // A bare zero needs no step; a plus asks for a sign on positive exponents too, and
                // a minus shows it just for negative ones.
                if (i < format.size() && format[i] == '0') {
                } else if (i + 1 < format.size() && format[i] == '+' && format[i + 1] == '0') {
                    positiveSign = true;
                    ++i;
                } else if (i + 1 < format.size() && format[i] == '-' && format[i + 1] == '0') {
                    ++i;
                } else {
                    out += c;
                    break;
                }
                int zeros = 0;
                while (i < format.size() && format[i] == '0') {
                    ++zeros;
                    ++i;
                }
                zeros = std::min(zeros, 10);
                // decimalPos digits stand before the point, so 12345 with "0.00E+00" has exponent
                // 5 - 1 = 4 and prints 1.23E+04.
                int exponent = n.IsZero() ? 0 : n.scale - p.decimalPos;
                AppendExponent(out, exponent, c, zeros, positiveSign);
                scientific = false;
                break;
            }
            default:
                out += c;
                break;
        }
    }
    // With scale 0, as for -0.5 or a value rounded to zero, the minus waits until the text is
    // known, so -0.3 with "#" stays empty instead of becoming a lone minus.
    if (n.negative && section == 0 && n.scale == 0 && !out.empty()) out.insert(out.begin(), '-');
    return out;
}

template <class T>
std::optional<std::string> FormatFloating(T value, std::string_view specText, std::string& error) {
    if (std::isnan(value)) return std::string("NaN");
    if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
    std::optional<Spec> spec = ParseSpec(specText);
    if (!spec) {
        error = "bad format specifier \"" + std::string(specText) + "\"";
        return std::nullopt;
    }
    constexpr bool isFloat = std::is_same_v<T, float>;
    if (spec->letter == '\0') {
        Number n = ExactNumber(double(value));
        if (!kCustomPatternsUseExactValue) RoundNumber(n, isFloat ? 7 : 15);
        return CustomFormat(std::move(n), specText);
    }
    char upper = char(spec->letter & ~0x20);
    // G0 counts as bare G; both take the shortest digits, so 0.1 prints as 0.1 and not as its long
    // exact value.
    bool shortest = upper == 'R' || (upper == 'G' && spec->precision <= 0);
    if (shortest) {
        Number n = ShortestNumber(value);
        int roundTrip = isFloat ? kFloatRoundTripDigits : kDoubleRoundTripDigits;
        int maxDigits = std::max(int(n.digits.size()), roundTrip);
        return StandardFormat(std::move(n), Spec{spec->letter, -1}, maxDigits);
    }
    // Widening a float is exact, so its own value is printed: 0.1f with F10 gives 0.1000000015.
    std::optional<std::string> text = StandardFormat(ExactNumber(double(value)), *spec, 0);
    if (!text) error = "format specifier \"" + std::string(specText) + "\" does not apply to a floating-point number";
    return text;
}

std::optional<std::string> FormatInteger(bool negative, uint64_t magnitude, uint64_t bits, std::string_view specText,
                                         std::string& error) {
    std::optional<Spec> spec = ParseSpec(specText);
    if (!spec) {
        error = "bad format specifier \"" + std::string(specText) + "\"";
        return std::nullopt;
    }
    Number n = FromMagnitude(magnitude, negative);
    if (spec->letter == '\0') return CustomFormat(std::move(n), specText);
    char upper = char(spec->letter & ~0x20);
    // Printed straight from the magnitude, so bare G does not switch to E notation. Padding counts
    // digits without the sign: -5 with D3 gives -005.
    if (upper == 'D' || (upper == 'G' && spec->precision <= 0)) {
        std::string digits = std::to_string(magnitude);
        std::string out = negative ? "-" : "";
        if (upper == 'D' && int(digits.size()) < spec->precision)
            out.append(size_t(spec->precision) - digits.size(), '0');
        return out + digits;
    }
    if (upper == 'X') {
        static const char* lower = "0123456789abcdef";
        static const char* capital = "0123456789ABCDEF";
        const char* table = spec->letter == 'x' ? lower : capital;
        std::string out;
        // The digits come from the two's-complement bits, so -1 gives sixteen F. The do loop makes
        // zero print one digit.
        do {
            out.insert(out.begin(), table[bits & 0xF]);
            bits >>= 4;
        } while (bits != 0);
        if (int(out.size()) < spec->precision) out.insert(0, size_t(spec->precision) - out.size(), '0');
        return out;
    }
    if (upper == 'R') {
        error = "format specifier \"R\" does not apply to an integer";
        return std::nullopt;
    }
    std::optional<std::string> text = StandardFormat(std::move(n), *spec, 0);
    if (!text) error = "unknown format specifier \"" + std::string(specText) + "\"";
    return text;
}

std::optional<std::string> FormatOne(const FormatArg& arg, std::string_view spec, std::string& error) {
    // Case numbers follow the order of FormatArg's types; if the two disagree, std::get throws.
    switch (arg.index()) {
        case 0: {
            int64_t v = std::get<int64_t>(arg);
            // Negating as unsigned avoids the overflow that -v would have for the smallest
            // int64_t.
            uint64_t magnitude = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
            return FormatInteger(v < 0, magnitude, uint64_t(v), spec, error);
        }
        case 1: {
            uint64_t v = std::get<uint64_t>(arg);
            return FormatInteger(false, v, v, spec, error);
        }
        case 2: return FormatFloating(std::get<double>(arg), spec, error);
        case 3: return FormatFloating(std::get<float>(arg), spec, error);
        case 4: return std::get<std::string>(arg);  // texts and bools take no format, as in .NET
        case 5: return std::string(std::get<bool>(arg) ? "True" : "False");
    }
    return std::string();
}

size_t Utf8Length(std::string_view text) {
    // Continuation bytes, 10xxxxxx, are skipped, so "é" counts as one for alignment.
    return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args) {
    // An error gives up the whole text: partial output is dropped and the pattern comes back as
    // written.
    auto fail = [&](const std::string& why) {
        Log::Error("Format: " + why + " in \"" + std::string(format) + "\"");
        return std::string(format);
    };
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    const size_t n = format.size();
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail("unmatched '}' at " + std::to_string(i));
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // An item reads {index,width:spec}, the last two being optional. Spaces may follow the
        // index, the comma and the width, but may not come before the index.
        size_t itemStart = i++;
        auto isDigit = [&](size_t k) { return k < n && format[k] >= '0' && format[k] <= '9'; };
        auto skipSpaces = [&] {
            while (i < n && format[i] == ' ') ++i;
        };
        if (!isDigit(i)) return fail("format item at " + std::to_string(itemStart) + " has no index");
        size_t index = 0;
        while (isDigit(i)) {
            index = index * 10 + size_t(format[i++] - '0');
            if (index > 1'000'000) return fail("index too large");
        }
        skipSpaces();
        int width = 0;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            bool left = i < n && format[i] == '-';
            if (left) ++i;
            if (!isDigit(i)) return fail("bad alignment at " + std::to_string(itemStart));
            while (isDigit(i)) {
                width = width * 10 + (format[i++] - '0');
                if (width > 1'000'000) return fail("alignment too large");
            }
            if (left) width = -width;
            skipSpaces();
        }
        std::string_view spec;
        if (i < n && format[i] == ':') {
            // A '{' also ends the spec, and the item then fails as not closed, so patterns cannot
            // contain braces.
            size_t specStart = ++i;
            while (i < n && format[i] != '}' && format[i] != '{') ++i;
            spec = format.substr(specStart, i - specStart);
        }
        if (i >= n || format[i] != '}') return fail("format item at " + std::to_string(itemStart) + " is not closed");
        ++i;
        if (index >= args.size()) {
            return fail("index " + std::to_string(index) + " is out of range (" + std::to_string(args.size()) +
                        " arguments)");
        }
        std::string error;
        std::optional<std::string> text = FormatOne(args[index], spec, error);
        if (!text) return fail(error);
        size_t length = Utf8Length(*text);
        // Too narrow a width adds no padding and cuts nothing; {0,6:F1} with 2.25 puts three
        // spaces before 2.3.
        size_t pad = size_t(std::abs(width)) > length ? size_t(std::abs(width)) - length : 0;
        if (width > 0) out.append(pad, ' ');
        out += *text;
        if (width < 0) out.append(pad, ' ');
    }
    return out;
}

}  // namespace engine
