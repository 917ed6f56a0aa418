/*
 * Registers a sink with Log on construction that copies each line and its level into a list, which
 * can then be searched or counted; destruction removes the sink.
 */
#pragma once
// Collects log lines while alive; for tests.
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Log.h"

namespace engine {

class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string line;
    };

    LogCapture();
    ~LogCapture();
    // The sink holds this object's address, so the object must stay in place.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries; }
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    int ErrorCount() const { return Count(LogLevel::Error); }
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
    int sinkId;
};

}  // namespace engine
