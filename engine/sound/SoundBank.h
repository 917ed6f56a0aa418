#pragma once
// A sound bank read from its description in assets ("Sound/<name>"): its buses with the game
// parameter that sets each one's loudness, the parameters' starting values, and its events.
// An event names its bus, whether it loops, the events it stops, and a tree that picks its
// sound by the posting object's switches or by a game parameter:
//   "Star": {"bus": "SFX", "parameter": "Star_Count", "cases": {"1": "Sound/Star1.ogg"}}
//   "Stop_Rain": {"stop": ["Rain"]}
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class SoundBank {
public:
    struct Event {
        std::string name;
        uint32_t id = 0;
        std::string bus;
        float volume = 1.0f;
        bool loop = false;
        std::vector<std::string> stops;
        nlohmann::json sound;  // the choice tree; null: silence
    };

    // None (and the reason in error) when the text is no bank.
    static std::unique_ptr<SoundBank> Parse(const std::string& name, const std::string& text, std::string& error);

    const std::string& Name() const { return name; }
    uint32_t Id() const { return id; }
    const Event* FindEvent(const std::string& eventName) const;
    const Event* FindEvent(uint32_t eventID) const;
    const std::map<std::string, std::string>& BusParameters() const { return busParameters; }
    const std::map<std::string, float>& ParameterDefaults() const { return parameterDefaults; }

    // The file the event plays with these switches and parameters; empty: silence.
    static std::string PickSound(const Event& event, const std::map<std::string, std::string>& switches,
                                 const std::map<std::string, float>& parameters);

private:
    std::string name;
    uint32_t id = 0;
    std::map<std::string, Event> events;
    std::map<uint32_t, std::string> namesById;
    std::map<std::string, std::string> busParameters;
    std::map<std::string, float> parameterDefaults;
};

}  // namespace engine
