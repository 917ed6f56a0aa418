/*
 * Turns a player into a token and back: the player becomes a small JSON object whose bytes are
 * each written as two hexadecimal digits. Decoding reverses this and then applies the id and name
 * checks, which encoding leaves to its caller.
 */
#include "accounts/ProfileCredential.h"

#include <nlohmann/json.hpp>

namespace {

// Uppercase digits also give -1, so only the lowercase form that Encode writes is accepted.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool ProfileCredential::IsValidId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

bool ProfileCredential::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 40) return false;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return name.find_first_not_of(' ') != std::string::npos;
}

std::string ProfileCredential::Encode(const Player& player) {
    static const char* hex = "0123456789abcdef";
    // The name must be UTF-8, since dump() throws on other bytes.
    const std::string text = nlohmann::json{{"id", player.id}, {"name", player.name}}.dump();
    std::string token;
    token.reserve(text.size() * 2);
    for (unsigned char byte : text) {
        token += hex[byte >> 4];
        token += hex[byte & 0xF];
    }
    return token;
}

std::optional<ProfileCredential::Player> ProfileCredential::Decode(const std::string& token) {
    // A 64-byte id and a 40-byte name with 19 bytes of JSON around them make 123 bytes, or 246
    // digits before escapes.
    if (token.empty() || token.size() % 2 != 0 || token.size() > 1024) return std::nullopt;
    std::string text;
    for (size_t i = 0; i < token.size(); i += 2) {
        const int high = HexValue(token[i]), low = HexValue(token[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        text += static_cast<char>(high * 16 + low);
    }
    // With exceptions off, malformed text yields a discarded value, tested below.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("id") || !json["id"].is_string() ||
        !json.contains("name") || !json["name"].is_string())
        return std::nullopt;
    Player player{json["id"].get<std::string>(), json["name"].get<std::string>()};
    if (!IsValidId(player.id) || !IsValidName(player.name)) return std::nullopt;
    return player;
}
