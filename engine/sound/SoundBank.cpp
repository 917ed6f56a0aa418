#include "engine/sound/SoundBank.h"

#include <cmath>

#include "engine/sound/SoundEngine.h"

namespace engine {

namespace {

using Json = nlohmann::json;

bool ReadEvent(const std::string& eventName, const Json& node, SoundBank::Event& event, std::string& error) {
    event.name = eventName;
    event.id = SoundEngine::GetIDFromString(eventName);
    if (!node.is_object()) {
        error = "the event " + eventName + " is not an object";
        return false;
    }
    if (node.contains("bus") && node["bus"].is_string()) event.bus = node["bus"].get<std::string>();
    if (node.contains("volume") && node["volume"].is_number()) event.volume = node["volume"].get<float>();
    if (node.contains("loop") && node["loop"].is_boolean()) event.loop = node["loop"].get<bool>();
    if (node.contains("stop")) {
        const Json& stop = node["stop"];
        if (stop.is_string()) event.stops.push_back(stop.get<std::string>());
        else if (stop.is_array())
            for (const Json& s : stop)
                if (s.is_string()) event.stops.push_back(s.get<std::string>());
    }
    Json tree = node;
    tree.erase("bus");
    tree.erase("volume");
    tree.erase("loop");
    tree.erase("stop");
    if (!tree.empty()) event.sound = std::move(tree);
    return true;
}

std::string Pick(const Json& node, const std::map<std::string, std::string>& switches,
                 const std::map<std::string, float>& parameters, int depth) {
    if (depth > 8) return {};
    if (node.is_string()) return node.get<std::string>();
    if (!node.is_object()) return {};
    if (node.contains("sound")) return Pick(node["sound"], switches, parameters, depth + 1);
    std::string key;
    if (node.contains("switch") && node["switch"].is_string()) {
        auto it = switches.find(node["switch"].get<std::string>());
        if (it != switches.end()) key = it->second;
    } else if (node.contains("parameter") && node["parameter"].is_string()) {
        auto it = parameters.find(node["parameter"].get<std::string>());
        if (it != parameters.end()) key = std::to_string(std::lround(it->second));
    } else {
        return {};
    }
    if (node.contains("cases") && node["cases"].is_object() && node["cases"].contains(key))
        return Pick(node["cases"][key], switches, parameters, depth + 1);
    if (node.contains("default")) return Pick(node["default"], switches, parameters, depth + 1);
    return {};
}

}  // namespace

std::unique_ptr<SoundBank> SoundBank::Parse(const std::string& name, const std::string& text, std::string& error) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the bank " + name + " is not readable";
        return nullptr;
    }
    auto bank = std::make_unique<SoundBank>();
    bank->name = name;
    bank->id = SoundEngine::GetIDFromString(name);
    if (root.contains("buses") && root["buses"].is_object()) {
        for (const auto& [bus, node] : root["buses"].items()) {
            if (node.is_object() && node.contains("volume") && node["volume"].is_string())
                bank->busParameters[bus] = node["volume"].get<std::string>();
        }
    }
    if (root.contains("parameters") && root["parameters"].is_object()) {
        for (const auto& [parameter, value] : root["parameters"].items())
            if (value.is_number()) bank->parameterDefaults[parameter] = value.get<float>();
    }
    if (!root.contains("events") || !root["events"].is_object()) {
        error = "the bank " + name + " has no events";
        return nullptr;
    }
    for (const auto& [eventName, node] : root["events"].items()) {
        Event event;
        if (!ReadEvent(eventName, node, event, error)) return nullptr;
        bank->namesById[event.id] = eventName;
        bank->events[eventName] = std::move(event);
    }
    return bank;
}

const SoundBank::Event* SoundBank::FindEvent(const std::string& eventName) const {
    auto it = events.find(eventName);
    return it == events.end() ? nullptr : &it->second;
}

const SoundBank::Event* SoundBank::FindEvent(uint32_t eventID) const {
    auto it = namesById.find(eventID);
    return it == namesById.end() ? nullptr : FindEvent(it->second);
}

std::string SoundBank::PickSound(const Event& event, const std::map<std::string, std::string>& switches,
                                 const std::map<std::string, float>& parameters) {
    return Pick(event.sound, switches, parameters, 0);
}

}  // namespace engine
