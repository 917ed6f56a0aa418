/*
 * Builds gift keys from a time and part of a fresh GUID, and reads the time back.
 */
#include "accounts/GiftKey.h"

#include "engine/util/DateTime.h"
#include "engine/util/Guid.h"

std::string GiftKey::Make(int64_t unixSeconds) {
    std::string suffix;
    for (char c : engine::Guid::NewGuidText())
        if (c != '-' && suffix.size() < 8) suffix += c;
    return std::to_string(unixSeconds) + "-" + suffix;
}

std::string GiftKey::Now() { return Make(engine::DateTime::UtcNow().ToUnixSeconds()); }

std::optional<int64_t> GiftKey::SecondsOf(const std::string& key) {
    const size_t dash = key.find('-');
    const std::string digits = key.substr(0, dash);
    // A key that starts with a dash has no digits. Eighteen digits stay below 10^18, so the sum
    // below cannot overflow 64 bits.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    int64_t seconds = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        seconds = seconds * 10 + (c - '0');
    }
    return seconds;
}
