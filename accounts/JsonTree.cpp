#include "accounts/JsonTree.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Json = JsonTree::Json;

// A key in the canonical decimal form of a whole number below 2^31 ("0", "17"; not "07").
bool IndexOf(const std::string& key, int64_t& index) {
    if (key.empty() || key.size() > 10) return false;
    if (key.size() > 1 && key[0] == '0') return false;
    index = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
        index = index * 10 + (c - '0');
    }
    return index < (int64_t(1) << 31);
}

void PutAt(Json& node, const std::vector<std::string>& keys, size_t depth, Json& value) {
    if (depth == keys.size()) {
        node = std::move(value);
        return;
    }
    if (!node.is_object()) {
        if (value.is_null()) return;  // nothing there to remove
        node = Json::object();
    }
    const std::string& key = keys[depth];
    auto it = node.find(key);
    if (it == node.end()) {
        if (value.is_null()) return;
        Json child;
        PutAt(child, keys, depth + 1, value);
        if (!child.is_null()) node[key] = std::move(child);
    } else {
        PutAt(*it, keys, depth + 1, value);
        if (it->is_null()) node.erase(key);
    }
    if (node.empty()) node = nullptr;
}

// Builds the normal form as the parser reads: an object's members (nulls kept in place while it
// is open, so that a repeated name keeps its first place as the parser's tree does) are
// gathered with movable names and go into the object once, at their final number.
class NormalBuilder {
public:
    using string_t = Json::string_t;
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using binary_t = Json::binary_t;

    bool null() { return Put(Json()); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Put(Json(value)); }
    bool string(string_t& value) { return Put(Json(std::move(value))); }
    bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool key(string_t& name) {
        if (validKeys && !CloudPath::IsValidKey(name)) {
            validKeys = false;
            badKey = name;
        }
        open.back().key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        failed = true;
        return false;
    }

    bool failed = false;
    Json root;
    bool validKeys = true;
    std::string badKey;

private:
    struct Container {
        bool array = false;
        size_t next = 0;  // an array's next index
        std::string key;  // an object's member being read
        std::vector<std::pair<std::string, Json>> members;
    };

    bool Open(bool array) {
        open.emplace_back();
        open.back().array = array;
        return true;
    }

    bool Close() {
        Container done = std::move(open.back());
        open.pop_back();
        size_t kept = 0;
        for (const auto& member : done.members) kept += member.second.is_null() ? 0 : 1;
        Json object;
        if (kept > 0) {
            object = Json::object();
            auto& members = object.get_ref<Json::object_t&>();
            members.reserve(kept);
            for (auto& [name, value] : done.members)
                if (!value.is_null()) members.emplace_back(std::move(name), std::move(value));
        }
        return Put(std::move(object));
    }

    bool Put(Json value) {
        if (open.empty()) {
            root = std::move(value);
            return true;
        }
        Container& into = open.back();
        if (into.array) {
            const size_t index = into.next++;
            if (!value.is_null()) into.members.emplace_back(std::to_string(index), std::move(value));
            return true;
        }
        for (auto& member : into.members) {
            if (member.first == into.key) {
                member.second = std::move(value);
                return true;
            }
        }
        into.members.emplace_back(std::move(into.key), std::move(value));
        return true;
    }

    std::vector<Container> open;
};

// The normal form of a value, copied from it (Value is const Json&) or taking its parts (Json).
// The members of an object keep their names unique, so the normal form's are added without a
// search, into room made once.
template <class Value>
Json NormalFormOf(Value&& value) {
    constexpr bool taking = !std::is_const_v<std::remove_reference_t<Value>>;
    auto part = [](auto& child) -> decltype(auto) {
        if constexpr (taking) return std::move(child);
        else return static_cast<const Json&>(child);
    };
    if (!value.is_array() && !value.is_object()) return part(value);
    Json object = Json::object();
    auto& members = object.get_ref<Json::object_t&>();
    members.reserve(value.size());
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            Json child = NormalFormOf(part(value[i]));
            if (!child.is_null()) members.emplace_back(std::to_string(i), std::move(child));
        }
    } else {
        for (auto it = value.begin(); it != value.end(); ++it) {
            Json child = NormalFormOf(part(it.value()));
            if (!child.is_null()) members.emplace_back(it.key(), std::move(child));
        }
    }
    return members.empty() ? Json() : object;
}

// The length of the well-formed UTF-8 sequence at the start of the bytes (the JSON parser's and
// the serializer's own test: no overlong forms, no surrogates, nothing above U+10FFFF); 0 when
// it is not one.
size_t Utf8Length(const unsigned char* p, size_t left) {
    auto follows = [&](size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < left && p[i] >= low && p[i] <= high;
    };
    const unsigned char lead = p[0];
    if (lead >= 0xC2 && lead <= 0xDF) return follows(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return follows(1, low, high) && follows(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(1, low, high) && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
}

// Text written at its end, in room made ahead: a character costs a store, not a call.
class TextOut {
public:
    explicit TextOut(size_t expected) { text.resize(std::max<size_t>(expected, 64)); }

    size_t size() const { return used; }
    void resize(size_t shorter) { used = shorter; }  // takes back what was written after
    [[gnu::always_inline]] TextOut& operator+=(char c) {
        *Room(1) = c;
        return *this;
    }
    [[gnu::always_inline]] TextOut& operator+=(std::string_view part) {
        std::memcpy(Room(part.size()), part.data(), part.size());
        return *this;
    }
    void append(const char* begin, const char* end) { *this += std::string_view(begin, static_cast<size_t>(end - begin)); }
    std::string Take() {
        text.resize(used);
        return std::move(text);
    }

private:
    [[gnu::always_inline]] char* Room(size_t count) {
        if (used + count > text.size()) [[unlikely]]
            Grow(count);
        char* at = text.data() + used;
        used += count;
        return at;
    }
    [[gnu::noinline]] void Grow(size_t count) { text.resize(std::max(text.size() * 2, used + count)); }

    std::string text;
    size_t used = 0;
};

// Copies JSON text into the text of its normal form as it reads. A member's name and a string
// are copied as they stand, so a text with an escape is left to the parser; so is a number that
// the parser would not give back as written, and a repeated name (its first place, last value).
class NormalTextWriter {
public:
    explicit NormalTextWriter(std::string_view in) : out(in.size() + in.size() / 4), in(in) {}

    bool Run() {
        SkipSpace();
        const Step root = Value(0);
        if (root == Step::Unsure) return false;
        SkipSpace();
        if (pos != in.size()) return false;
        dropped = root == Step::Dropped;
        return true;
    }

    std::string Text() { return dropped ? std::string("null") : out.Take(); }

private:
    TextOut out;

    enum class Step { Kept, Dropped, Unsure };  // dropped: null, or an object left empty
    static constexpr int kDeepest = 256;
    static constexpr size_t kMostNamesSearched = 256;

    char Peek() const { return pos < in.size() ? in[pos] : '\0'; }
    void SkipSpace() {
        while (pos < in.size() && (in[pos] == ' ' || in[pos] == '\n' || in[pos] == '\r' || in[pos] == '\t')) ++pos;
    }
    bool Word(std::string_view word) {
        if (in.substr(pos, word.size()) != word) return false;
        pos += word.size();
        return true;
    }

    Step Value(int depth) {
        const size_t start = pos;
        switch (Peek()) {
            case '{': return depth < kDeepest ? Container(depth, false) : Step::Unsure;
            case '[': return depth < kDeepest ? Container(depth, true) : Step::Unsure;
            case '"': return String() ? Copy(start) : Step::Unsure;
            case 't': return Word("true") ? Copy(start) : Step::Unsure;
            case 'f': return Word("false") ? Copy(start) : Step::Unsure;
            case 'n': return Word("null") ? Step::Dropped : Step::Unsure;
            default: return Number() ? Copy(start) : Step::Unsure;
        }
    }

    Step Copy(size_t start) {
        out += in.substr(start, pos - start);
        return Step::Kept;
    }

    // A string without escapes or control characters, in well-formed UTF-8.
    bool String() {
        ++pos;
        while (pos < in.size()) {
            const auto byte = static_cast<unsigned char>(in[pos]);
            if (byte == '"') {
                ++pos;
                return true;
            }
            if (byte == '\\' || byte < 0x20) return false;
            if (byte < 0x80) {
                ++pos;
                continue;
            }
            const size_t length = Utf8Length(reinterpret_cast<const unsigned char*>(in.data()) + pos, in.size() - pos);
            if (length == 0) return false;
            pos += length;
        }
        return false;
    }

    // A whole number the parser keeps exact and prints as written: no "-0", no fraction or
    // exponent, few enough digits for its 64 bits.
    bool Number() {
        const bool negative = Peek() == '-';
        if (negative) ++pos;
        const size_t digits = pos;
        if (Peek() == '0') {
            ++pos;
            if (negative) return false;
        } else {
            while (Peek() >= '0' && Peek() <= '9') ++pos;
        }
        if (pos == digits || pos - digits > (negative ? 18u : 19u)) return false;
        const char next = Peek();
        return next != '.' && next != 'e' && next != 'E' && !(next >= '0' && next <= '9');
    }

    // An object, or an array written as an object keyed by index.
    Step Container(int depth, bool array) {
        const char close = array ? ']' : '}';
        ++pos;
        const size_t open = out.size();
        const size_t firstName = names.size();
        out += '{';
        size_t kept = 0;
        SkipSpace();
        if (Peek() == close) {
            ++pos;
            return Close(open, kept);
        }
        for (size_t index = 0;; ++index) {
            SkipSpace();
            const size_t member = out.size();
            if (kept > 0) out += ',';
            if (array) IndexName(index);
            else if (!MemberName(firstName)) return Step::Unsure;
            const Step value = Value(depth + 1);
            if (value == Step::Unsure) return Step::Unsure;
            if (value == Step::Kept) ++kept;
            else out.resize(member);  // a dropped member takes its name back
            SkipSpace();
            const char next = Peek();
            if (next != ',' && next != close) return Step::Unsure;
            ++pos;
            if (next == close) break;
        }
        names.resize(firstName);
        return Close(open, kept);
    }

    // A member's name, new in its object and a valid key, with its ':' (written as "name":).
    bool MemberName(size_t firstName) {
        const size_t start = pos;
        if (Peek() != '"' || !String()) return false;
        const std::string_view quoted = in.substr(start, pos - start);
        const std::string_view name = quoted.substr(1, quoted.size() - 2);
        if (!CloudPath::IsValidKey(name) || names.size() - firstName >= kMostNamesSearched) return false;
        for (size_t i = firstName; i < names.size(); ++i)
            if (names[i] == name) return false;
        names.push_back(name);
        SkipSpace();
        if (Peek() != ':') return false;
        ++pos;
        SkipSpace();
        out += quoted;
        out += ':';
        return true;
    }

    void IndexName(size_t index) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
        out += '"';
        out.append(digits, end);
        out += "\":";
    }

    Step Close(size_t open, size_t kept) {
        if (kept == 0) {
            out.resize(open);
            return Step::Dropped;
        }
        out += '}';
        return Step::Kept;
    }

    std::string_view in;
    size_t pos = 0;
    bool dropped = false;
    std::vector<std::string_view> names;  // the names of the open objects' members so far
};

void DumpString(const std::string& text, TextOut& out) {
    const size_t start = out.size();
    out += '"';
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t plain = 0;  // the start of the bytes not yet written
    for (size_t i = 0; i < text.size();) {
        const unsigned char byte = bytes[i];
        if (byte >= 0x80) {
            const size_t length = Utf8Length(bytes + i, text.size() - i);
            if (length == 0) {
                // Not UTF-8: the serializer's own answer (it refuses).
                out.resize(start);
                out += Json(text).dump();
                return;
            }
            i += length;
            continue;
        }
        if (byte >= 0x20 && byte != '"' && byte != '\\') {
            ++i;
            continue;
        }
        out += std::string_view(text).substr(plain, i - plain);
        switch (byte) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            }
        }
        plain = ++i;
    }
    out += std::string_view(text).substr(plain);
    out += '"';
}

void DumpInto(const Json& value, TextOut& out) {
    char digits[24];
    switch (value.type()) {
        case Json::value_t::null: out += "null"; return;
        case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
        case Json::value_t::string: DumpString(value.get_ref<const Json::string_t&>(), out); return;
        case Json::value_t::number_integer:
            out.append(digits, std::to_chars(digits, digits + sizeof digits, value.get<Json::number_integer_t>()).ptr);
            return;
        case Json::value_t::number_unsigned:
            out.append(digits, std::to_chars(digits, digits + sizeof digits, value.get<Json::number_unsigned_t>()).ptr);
            return;
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [name, member] : value.get_ref<const Json::object_t&>()) {
                if (!first) out += ',';
                first = false;
                DumpString(name, out);
                out += ':';
                DumpInto(member, out);
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& element : value.get_ref<const Json::array_t&>()) {
                if (!first) out += ',';
                first = false;
                DumpInto(element, out);
            }
            out += ']';
            return;
        }
        default: out += value.dump();  // fractions, binary: the serializer's own form
    }
}

}  // namespace

Json JsonTree::Normalize(const Json& value) { return NormalFormOf(value); }

Json JsonTree::Normalize(Json&& value) { return NormalFormOf(std::move(value)); }

JsonTree::Parsed JsonTree::ParseNormalized(const std::string& text) {
    NormalBuilder builder;
    Parsed parsed;
    const bool read = Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, false);
    if (!read || builder.failed) return parsed;
    parsed.isJson = true;
    parsed.normal = std::move(builder.root);
    parsed.validKeys = builder.validKeys;
    parsed.badKey = std::move(builder.badKey);
    return parsed;
}

std::optional<std::string> JsonTree::NormalText(std::string_view text) {
    NormalTextWriter writer(text);
    if (!writer.Run()) return std::nullopt;
    return writer.Text();
}

std::string JsonTree::Dump(const Json& value) {
    // Room for as much as the last text written on this thread: a record is written again and
    // again at about the same length.
    static thread_local size_t lastLength = 0;
    constexpr size_t kMostRoomAhead = size_t(1) << 20;
    TextOut out(std::min(lastLength + lastLength / 8, kMostRoomAhead));
    DumpInto(value, out);
    lastLength = out.size();
    return out.Take();
}

Json JsonTree::Present(const Json& normal) {
    if (!normal.is_object()) return normal;
    int64_t largest = -1;
    bool allIndices = !normal.empty();
    for (auto it = normal.begin(); it != normal.end() && allIndices; ++it) {
        int64_t index = 0;
        if (!IndexOf(it.key(), index)) allIndices = false;
        else if (index > largest) largest = index;
    }
    if (allIndices && static_cast<int64_t>(normal.size()) * 2 > largest + 1) {
        Json array = Json::array();
        for (int64_t i = 0; i <= largest; ++i) {
            auto it = normal.find(std::to_string(i));
            array.push_back(it == normal.end() ? Json() : Present(*it));
        }
        return array;
    }
    Json object = Json::object();
    for (auto it = normal.begin(); it != normal.end(); ++it) object[it.key()] = Present(it.value());
    return object;
}

bool JsonTree::HasValidKeys(const Json& value, std::string* badKey) {
    if (value.is_array()) {
        for (const Json& child : value)
            if (!HasValidKeys(child, badKey)) return false;
        return true;
    }
    if (!value.is_object()) return true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!CloudPath::IsValidKey(it.key())) {
            if (badKey) *badKey = it.key();
            return false;
        }
        if (!HasValidKeys(it.value(), badKey)) return false;
    }
    return true;
}

Json JsonTree::At(const Json& normal, const CloudPath& relative) {
    const Json* node = &normal;
    for (const std::string& key : relative.Keys()) {
        if (!node->is_object()) return Json();
        auto it = node->find(key);
        if (it == node->end()) return Json();
        node = &*it;
    }
    return *node;
}

void JsonTree::Put(Json& normal, const CloudPath& relative, Json value) {
    PutAt(normal, relative.Keys(), 0, value);
}
