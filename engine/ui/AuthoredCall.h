#pragma once
// One listener authored in scene data for an interface event:
//   {"target": "Path/To/Object", "component": "TypeName", "method": "Name", "arg": "..."}
// The target path is read from the root of the object's tree ("" or "." is that root); a
// path not found there is looked up among the loaded scenes' active objects when the event
// is raised. A call without "arg" receives the event's value as text ("true"/"false",
// numbers in their shortest form, "x,y" for a 2D vector).
#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/events/InterfaceEvent.h"
#include "engine/scene/FieldReader.h"

namespace engine {

class AuthoredCall {
public:
    std::string targetPath;
    std::string component;
    std::string method;
    std::string arg;
    bool hasArg = false;

    void Invoke(const std::string& eventValue) const;

    // The calls listed under key (an array); bad entries are logged and skipped.
    static std::vector<AuthoredCall> Read(const FieldReader& fields, const std::string& key);
    // Adds every call listed under key to the event as an authored listener.
    template <class... A>
    static void Attach(const FieldReader& fields, const std::string& key, InterfaceEvent<A...>& event) {
        for (AuthoredCall& call : Read(fields, key))
            event.AddAuthoredListener([call](A... values) { call.Invoke(ValueText(values...)); });
    }

    static std::string ValueText() { return {}; }
    static std::string ValueText(bool v) { return v ? "true" : "false"; }
    static std::string ValueText(int v) { return std::to_string(v); }
    static std::string ValueText(float v);
    static std::string ValueText(const std::string& v) { return v; }
    static std::string ValueText(Vector2 v) { return ValueText(v.x) + "," + ValueText(v.y); }

private:
    Ref<GameObject> target;
    bool inTree = false;
};

}  // namespace engine
