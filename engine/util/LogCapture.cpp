#include "engine/util/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() {
    // The sink runs under the logger's lock, so lines from other threads append safely.
    sinkId = Log::AddSink([this](LogLevel level, const std::string& line) {
        entries.push_back(Entry{level, line});
    });
    Log::BeginCapture();
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId);
    Log::EndCapture();
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.line.find(text) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return int(std::count_if(entries.begin(), entries.end(),
                             [&](const Entry& e) { return e.level == level; }));
}

}  // namespace engine
