/*
 * Turns the arguments of a call into a list of FormatArg values and hands it, with the format
 * string, to FormatArgs. The Format template picks one ToFormatArg overload for each argument at
 * compile time, so a type that fits none of them does not compile. Strings are copied into the
 * list.
 */
#pragma once
// C#-style composite formatting: "{0}", "{0:D2}", "{0:N0}", "{1:0.00}", "{{" and "}}".
// Invariant culture. Numbers round half away from zero, as .NET does for these formats.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using FormatArg = std::variant<int64_t, uint64_t, double, float, std::string, bool>;

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args);

namespace detail {
// A char or short also lands here by promotion, so 'A' is passed as the number 65.
inline FormatArg ToFormatArg(int v) { return int64_t(v); }
inline FormatArg ToFormatArg(long v) { return int64_t(v); }
inline FormatArg ToFormatArg(long long v) { return int64_t(v); }
inline FormatArg ToFormatArg(unsigned v) { return uint64_t(v); }
inline FormatArg ToFormatArg(unsigned long v) { return uint64_t(v); }
inline FormatArg ToFormatArg(unsigned long long v) { return uint64_t(v); }
inline FormatArg ToFormatArg(float v) { return v; }
inline FormatArg ToFormatArg(double v) { return v; }
inline FormatArg ToFormatArg(bool v) { return v; }
// Without this overload a string literal would become a bool, since pointer to bool is a built-in
// conversion and wins over string_view. The pointer must not be null.
inline FormatArg ToFormatArg(const char* v) { return std::string(v); }
inline FormatArg ToFormatArg(std::string_view v) { return std::string(v); }
inline FormatArg ToFormatArg(const std::string& v) { return v; }
}  // namespace detail

// Format("Map{0:D2}", 1) == "Map01"
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, std::vector<FormatArg>{detail::ToFormatArg(args)...});
}

}  // namespace engine
