#pragma once
// The base of every remote-configuration section: its master switch from "{0}_enabled" and
// the conversions of the section's value texts. A section object is filled (and refilled
// after every fetch) from its value table by SetConfigValues.
#include <string>
#include <string_view>
#include <vector>

#include "data/SerializableDictionary.h"

class BaseConfig {
public:
    using Values = SerializableDictionary<std::string, std::string>;

    bool Enabled = false;  // the section's master switch

    BaseConfig() = default;
    explicit BaseConfig(bool isEnabled) : Enabled(isEnabled) {}
    BaseConfig(const BaseConfig& other) = default;
    BaseConfig& operator=(const BaseConfig& other) = default;
    virtual ~BaseConfig() = default;

    // The base reads "{0}_enabled" only; a subclass calls it first, then reads its own keys.
    virtual void SetConfigValues(const std::string& configKey, const Values& campaignDic,
                                 const std::vector<std::string>& additionalParams);

    // True for "true" in any letter case, surrounding white space ignored; false otherwise.
    static bool ConvertBool(std::string_view text);
    // The decimal whole number (white space around it and a sign allowed); 0 for any other text
    // and for a number outside the int range.
    static int ConvertInt(std::string_view text);
    // The decimal number ("12", "-0.5"; white space around it allowed); 0 for any other text.
    static double ConvertDecimal(std::string_view text);

protected:
    // The text under "{configKey}{suffix}"; none (logged with the class name) when the table
    // lacks it, and the field it fills then keeps its value.
    static const std::string* Value(const char* className, const std::string& configKey, const Values& values,
                                    const char* suffix);
};
