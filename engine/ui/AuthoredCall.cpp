/*
 * Turns listeners written in scene data into calls that run through ActionRegistry. Read resolves
 * each target when the data is read; Invoke uses that reference, or searches by path if the target
 * was outside the tree.
 */
#include "engine/ui/AuthoredCall.h"

#include "engine/scene/ObjectSearch.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/util/Log.h"

namespace engine {

std::string AuthoredCall::ValueText(float v) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // such as 0.1 or 2, whatever the locale.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), v);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::vector<AuthoredCall> AuthoredCall::Read(const FieldReader& fields, const std::string& key) {
    std::vector<AuthoredCall> calls;
    if (!fields.Has(key)) return calls;
    const Json& list = fields.Raw()[key];
    if (!list.is_array()) {
        Log::Error("AuthoredCall: " + fields.Source() + ": field '" + key + "' should be a list of calls");
        return calls;
    }
    for (const Json& e : list) {
        if (!e.is_object() || !e.contains("component") || !e["component"].is_string() || !e.contains("method") ||
            !e["method"].is_string()) {
            Log::Error("AuthoredCall: " + fields.Source() + ": a call in '" + key +
                       "' needs a \"component\" and a \"method\"");
            continue;
        }
        AuthoredCall call;
        call.component = e["component"].get<std::string>();
        call.method = e["method"].get<std::string>();
        if (e.contains("target") && e["target"].is_string()) call.targetPath = e["target"].get<std::string>();
        if (e.contains("arg") && !e["arg"].is_null()) {
            call.hasArg = true;
            const Json& a = e["arg"];
            // A string is taken without its quotes; other values become JSON text, so the number 5
            // gives 5.
            call.arg = a.is_string() ? a.get<std::string>() : a.dump();
        }
        if (GameObject* go = fields.Resolve(call.targetPath)) {
            call.target = Ref<GameObject>(go);
            // Once a target from the tree is destroyed, this keeps Invoke from picking another
            // object at the same path.
            call.inTree = true;
        }
        calls.push_back(std::move(call));
    }
    return calls;
}

void AuthoredCall::Invoke(const std::string& eventValue) const {
    GameObject* go = target.Get();
    if (!go && !inTree && !targetPath.empty()) go = FindGameObject(targetPath);
    if (!go) {
        Log::Error("AuthoredCall: no object at '" + targetPath + "' for " + component + "." + method);
        return;
    }
    // Testing hasArg rather than the text lets an authored empty argument replace the event's
    // value.
    ActionRegistry::Invoke(*go, component, method, hasArg ? arg : eventValue);
}

}  // namespace engine
