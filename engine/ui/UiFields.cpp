/*
 * Turns authored JSON fields into enum values or rectangles for the widgets. A missing enum field
 * is passed over quietly, while a bad one is logged with the accepted names.
 */
#include "engine/ui/UiFields.h"

#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace engine {

bool UiFields::ReadEnum(const FieldReader& fields, const std::string& key, std::initializer_list<const char*> names,
                        int& out) {
    if (!fields.Has(key)) return false;
    const Json& v = fields.Raw()[key];
    if (v.is_number_integer()) {
        int n = v.get<int>();
        // An out-of-range number falls through to the error below, so out keeps its old value.
        if (n >= 0 && n < int(names.size())) {
            out = n;
            return true;
        }
    } else if (v.is_string()) {
        std::string text = v.get<std::string>();
        int i = 0;
        for (const char* name : names) {
            if (text == name) {
                out = i;
                return true;
            }
            ++i;
        }
    }
    std::string list;
    for (const char* name : names) list += (list.empty() ? "" : ", ") + std::string(name);
    Log::Error("UiFields: " + fields.Source() + ": field '" + key + "' should be one of " + list);
    return false;
}

RectTransform* UiFields::ReadRect(const FieldReader& fields, const std::string& key) {
    GameObject* go = fields.ReadObject(key);
    // An unresolved object gives null; otherwise Ensure supplies the rectangle.
    return go ? &RectTransform::Ensure(*go) : nullptr;
}

}  // namespace engine
