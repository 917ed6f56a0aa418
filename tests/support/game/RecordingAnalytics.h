/*
 * Two callbacks registered by the constructor append custom events and text user properties to
 * public vectors in the order they arrive, so a test reads them back directly. The numeric and
 * text parameters of a custom event are dropped. The destructor empties the hub's static lists, so
 * neither callback outlives the object it writes to.
 */
#pragma once
// Joins the analytics hub for the life of a test and records what it is given.
#include <map>
#include <string>
#include <vector>

#include "services/AnalyticsBroadcaster.h"

class RecordingAnalytics {
public:
    struct CustomEvent {
        std::string eventName;
        std::string itemName;
        float value;
    };

    RecordingAnalytics() {
        using Numbers = AnalyticsBroadcaster::NumericParams;
        using Texts = AnalyticsBroadcaster::StringParams;
        AnalyticsBroadcaster::RegisterLogCustomEvent(
            [this](const std::string& e, const std::string& i, float v, const Numbers*, const Texts*) {
                events.push_back({e, i, v});
            });
        AnalyticsBroadcaster::DelegateSetUserProperties += [this](const Texts* strings, const Numbers*) {
            if (strings)
                for (const auto& [k, v] : *strings) userProperties.emplace_back(k, v);
        };
    }
    ~RecordingAnalytics() {
        // Clears whole channels, so listeners added by others during the test go too.
        for (auto& channel : AnalyticsBroadcaster::DelegateLogCustomEventList) channel.Clear();
        AnalyticsBroadcaster::DelegateSetUserProperties.Clear();
    }
    // Both callbacks hold this object's address, so a copy would receive nothing, and its
    // destructor would cut off the original.
    RecordingAnalytics(const RecordingAnalytics&) = delete;
    RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;

    std::vector<CustomEvent> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
};
