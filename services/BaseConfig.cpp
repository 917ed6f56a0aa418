/*
 * Reads typed settings out of a section's text values. Value builds the key from the section name
 * and a suffix, and the converters turn the text found into a bool, int or double. Malformed text
 * never throws: it becomes false or zero.
 */
#include "services/BaseConfig.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "engine/util/Log.h"

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool OnlyDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

void BaseConfig::SetConfigValues(const std::string& configKey, const Values& campaignDic,
                                 const std::vector<std::string>&) {
    // A missing value is logged by Value and leaves Enabled as it was. For configKey "shop" the
    // key looked up is "shop_enabled".
    if (const std::string* enabled = Value("BaseConfig", configKey, campaignDic, "_enabled"))
        Enabled = ConvertBool(*enabled);
}

const std::string* BaseConfig::Value(const char* className, const std::string& configKey, const Values& values,
                                     const char* suffix) {
    const std::string key = configKey + suffix;
    const std::string* value = values.Find(key);
    if (!value) engine::Log::Error(std::string(className) + ": the section " + configKey + " has no value " + key);
    return value;
}

// Accepts the word in any letter case with blanks around it: " TRUE " is true, while "1" and "yes"
// are false.
bool BaseConfig::ConvertBool(std::string_view text) {
    text = Trim(text);
    if (text.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != "true"[i]) return false;
    return true;
}

int BaseConfig::ConvertInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!OnlyDigits(text)) return 0;
    // Parsed in a wider type so the int range can be checked after the sign is applied:
    // "-2147483648" is kept, "2147483648" gives 0.
    long long number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    if (negative) number = -number;
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(number);
}

double BaseConfig::ConvertDecimal(std::string_view text) {
    text = Trim(text);
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    const size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    // One side of the point may be empty but not both: ".5" and "5." pass, "." gives 0. Requiring
    // digits also rules out "1e5", "inf" and "1.2.3", the last because its fraction is "2.3".
    const bool wholeOk = whole.empty() ? !fraction.empty() : OnlyDigits(whole);
    const bool fractionOk = point == std::string_view::npos || fraction.empty() ? !whole.empty() : OnlyDigits(fraction);
    if (!wholeOk || !fractionOk) return 0.0;
    // from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double number = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return 0.0;
    return number;
}
