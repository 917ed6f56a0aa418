#pragma once
// The key of a gift in the sent and received lists: the sending time in whole Unix seconds as
// 64-bit decimal digits, a dash, and eight random hexadecimal digits ("1767225600-3f9a2c07"), so
// gifts sent within one second do not collide and the time does not wrap in 2038. A key of
// digits alone (the older form) reads as its seconds too.
#include <cstdint>
#include <optional>
#include <string>

class GiftKey {
public:
    static std::string Make(int64_t unixSeconds);
    // The key of a gift sent now (the game clock's UTC time).
    static std::string Now();
    // The sending second of a key; none when the key does not start with it.
    static std::optional<int64_t> SecondsOf(const std::string& key);
};
