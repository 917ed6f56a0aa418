#pragma once
// Small readers shared by the widgets' Configure: enums by name or number, and the
// rectangle of an object named by path.
#include <initializer_list>
#include <string>

#include "engine/scene/FieldReader.h"

namespace engine {

class RectTransform;

class UiFields {
public:
    // An enum field authored as its name ("Filled") or its number (3); true when read.
    static bool ReadEnum(const FieldReader& fields, const std::string& key, std::initializer_list<const char*> names,
                         int& out);
    template <class E>
    static bool ReadEnum(const FieldReader& fields, const std::string& key, std::initializer_list<const char*> names,
                         E& out) {
        int value = int(out);
        if (!ReadEnum(fields, key, names, value)) return false;
        out = E(value);
        return true;
    }
    // The rectangle of the object at the path in the field (added when the object has none).
    static RectTransform* ReadRect(const FieldReader& fields, const std::string& key);
};

}  // namespace engine
