/*
 * Converts between JSON and typed values by picking one branch of Read or Write at compile time
 * from the type. A record's ReadJson calls ReadField or ReadRequired for its fields, these call
 * Read, and Read descends into lists, dictionaries and nested records, whose ReadJson starts the
 * same round again. A failed check throws a ReadError holding just the problem, and each Within it
 * passes on the way out adds one step to the front of the path. The class keeps no state between
 * calls.
 */
#pragma once
// Typed reading of JSON values with the path of the faulty field in the error, and writing of
// the same types. Used by the content tables and by the records' cloud form.
// A record type T provides void ReadJson(const JsonCodec::Json&) (and for writing, Json ToJson() const).
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DateTimeText.h"
#include "data/EnumNames.h"
#include "data/SerializableDictionary.h"
#include "engine/util/DateTime.h"

class JsonCodec {
public:
    using Json = nlohmann::ordered_json;

    // what() is "<path>: <problem>", the path naming the field ("LevelList[3].goalPrice").
    struct ReadError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Absent or null: the field keeps its value. Wrong type: throws.
    template <class T>
    static void ReadField(const Json& object, const char* name, T& field) {
        auto it = object.find(name);
        if (it == object.end() || it->is_null()) return;
        // The field is assigned after the whole value has been read, so an error leaves it as it
        // was; fields of the same record that were read earlier keep their new values.
        field = Within(name, [&] { return Read<T>(*it); });
    }
    // Absent or null: throws.
    template <class T>
    static void ReadRequired(const Json& object, const char* name, T& field) {
        auto it = object.find(name);
        // Thrown outside Within, so the name is put into the message here; enclosing steps are
        // still added further out.
        if (it == object.end() || it->is_null()) throw ReadError(std::string(name) + ": is missing");
        field = Within(name, [&] { return Read<T>(*it); });
    }

    template <class T>
    static T Read(const Json& value) {
        // The order of the branches matters: bool also counts as an integral type, so its test has
        // to come before the integral one, or true and false would be refused as non-integers.
        if constexpr (IsOptional<T>::value) {
            if (value.is_null()) return T{};
            return Read<typename T::value_type>(value);
        } else if constexpr (IsShared<T>::value) {
            using R = typename T::element_type;
            if constexpr (requires(R& record, const Json& json) { record.ReadJson(json); }) {
                // Read in place: a row whose copy leaves fields out (ItemInfo) keeps them all.
                if (!value.is_object()) Fail("expected an object");
                // The record starts from its class defaults, which is what fields absent from the
                // JSON end up with. A null never gets here: unlike an optional, it fails the
                // object check, so a list of such records holds no empty pointers after reading.
                auto record = std::make_shared<R>();
                record->ReadJson(value);
                return record;
            } else {
                return std::make_shared<R>(Read<R>(value));
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) Fail("expected true or false");
            return value.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            if (!value.is_number_integer()) Fail("expected an integer");
            auto number = value.get<int64_t>();
            // A number is accepted only if the enum's name table lists it, so no value outside the
            // table enters a field.
            for (const auto& entry : EnumNames<T>::entries)
                if (static_cast<int64_t>(entry.first) == number) return entry.first;
            Fail("names no value");
        } else if constexpr (std::is_integral_v<T>) {
            // A number written with a fraction, even 3.0, is stored as floating point and is
            // refused here.
            if (!value.is_number_integer()) Fail("expected an integer");
            auto number = value.get<int64_t>();
            // The range is checked in 64 bits before narrowing: 3000000000 read into a 32-bit int
            // is an error instead of wrapping to a negative number.
            if (number < int64_t(std::numeric_limits<T>::min()) || number > int64_t(std::numeric_limits<T>::max()))
                Fail("is out of range");
            return static_cast<T>(number);
        } else if constexpr (std::is_floating_point_v<T>) {
            // Whole numbers pass too, so a ratio may be written as 2 instead of 2.0.
            if (!value.is_number()) Fail("expected a number");
            return value.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) Fail("expected a text");
            return value.get<std::string>();
        } else if constexpr (std::is_same_v<T, engine::DateTime>) {
            if (!value.is_string()) Fail("expected a date-time text");
            std::optional<engine::DateTime> date = DateTimeText::Parse(value.get_ref<const std::string&>());
            if (!date) Fail("is not a date-time");
            return *date;
        } else if constexpr (IsVector<T>::value) {
            if (!value.is_array()) Fail("expected an array");
            T list;
            list.reserve(value.size());
            // The index becomes a path step such as "[3]". One bad entry fails the whole list; no
            // partial list is returned.
            for (size_t i = 0; i < value.size(); ++i)
                list.push_back(Within("[" + std::to_string(i) + "]", [&] { return Read<typename T::value_type>(value[i]); }));
            return list;
        } else if constexpr (IsDictionary<T>::value) {
            if (!value.is_object()) Fail("expected an object");
            T dictionary;
            for (auto it = value.begin(); it != value.end(); ++it)
                dictionary.Add(it.key(), Within(it.key(), [&] { return Read<typename IsDictionary<T>::Value>(it.value()); }));
            return dictionary;
        } else {
            // The fallback for records held by value: the type needs a default constructor and
            // ReadJson, and its copy or move has to keep every field, since the record is returned
            // by value.
            if (!value.is_object()) Fail("expected an object");
            T record;
            record.ReadJson(value);
            return record;
        }
    }

    template <class T>
    static Json Write(const T& value) {
        if constexpr (IsOptional<T>::value || IsShared<T>::value) {
            // An empty optional or pointer is written as null, so its place in a list is kept.
            return value ? Write(*value) : Json(nullptr);
        } else if constexpr (std::is_enum_v<T>) {
            // Enums are written as their number, the form Read expects, not as their name.
            return static_cast<int64_t>(value);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_same_v<T, engine::DateTime>) {
            return DateTimeText::ToRoundTrip(value);
        } else if constexpr (IsVector<T>::value) {
            // Starting from an explicit array makes an empty list come out as [] and not null,
            // which Read would refuse; the dictionary branch starts from an object for the same
            // reason.
            Json list = Json::array();
            for (const auto& entry : value) list.push_back(Write(entry));
            return list;
        } else if constexpr (IsDictionary<T>::value) {
            Json object = Json::object();
            for (const auto& [key, entry] : value) object[key] = Write(entry);
            return object;
        } else {
            return value.ToJson();
        }
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T>
    struct IsShared : std::false_type {};
    template <class T>
    struct IsShared<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct IsDictionary : std::false_type {};
    // Matches dictionaries with text keys only, as JSON object names are text; Value tells Read
    // the type of the entries.
    template <class V>
    struct IsDictionary<SerializableDictionary<std::string, V>> : std::true_type {
        using Value = V;
    };

    // The leading ": " leaves room for the path in front. Being noreturn, it can end a branch of
    // Read that has no value to return.
    [[noreturn]] static void Fail(const char* problem) { throw ReadError(std::string(": ") + problem); }

    // Runs a read and puts the step's name in front of the path of any error.
    template <class F>
    static auto Within(std::string_view step, F&& read) {
        // Other exception types pass through without a path.
        try {
            return read();
        } catch (const ReadError& error) {
            std::string inner = error.what();
            std::string path(step);
            // A dot goes before a field name, but not before an index or the problem itself. For a
            // bad goalPrice in the fourth level, ": expected an integer" becomes "goalPrice:
            // expected an integer", then "[3].goalPrice: ..." and finally "LevelList[3].goalPrice:
            // ...".
            if (!inner.empty() && inner[0] != ':' && inner[0] != '[') path += '.';
            throw ReadError(path + inner);
        }
    }
};
