/*
 * Sends a log line to standard error, if the echo settings let it through, and then to the
 * registered sinks in the order of their ids. Info, Warning and Error all go through Write, which
 * holds the same lock as the calls that change sinks and settings. That state is a single
 * LogState, made on first use.
 */
#include "engine/util/Log.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct LogState {
    // Recursive so that a sink may itself log without deadlocking.
    std::recursive_mutex mutex;
    std::map<int, std::shared_ptr<Log::Sink>> sinks;
    // Ids only go up, so the check in Write cannot take a newly added sink for a removed one.
    int nextId = 1;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Warning;
    // A count rather than a flag, so overlapping captures may end in any order; echo keeps its own
    // setting meanwhile.
    int captures = 0;
};

// Never destroyed: lines written from static destructors (a store flushing at exit) still work.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "?";
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::string text(line);
    std::lock_guard lock(s.mutex);
    // Levels compare by their order in the enum: with echoLevel at Warning (1), Info (0) is left
    // out and Error (2) is written.
    if (s.echo && s.captures == 0 && level >= s.echoLevel) {
        std::string out = "[";
        out += LevelName(level);
        out += "] ";
        out += text;
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stderr);
    }
    if (s.sinks.empty()) return;
    // A snapshot, so a sink that adds or removes sinks does not disturb the loop;
    // a sink removed meanwhile is skipped.
    std::vector<std::pair<int, std::shared_ptr<Sink>>> sinks(s.sinks.begin(), s.sinks.end());
    for (auto& [id, sink] : sinks) {
        // The snapshot's shared pointer keeps a sink alive even when it removes itself while
        // running. An empty Sink is skipped, because calling it would throw.
        if (*sink && s.sinks.count(id)) (*sink)(level, text);
    }
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::make_shared<Sink>(std::move(sink)));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The lock waits for a Write on another thread, so after this the sink is not running there.
    // An unknown id changes nothing.
    s.sinks.erase(id);
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetEchoLevel(LogLevel lowest) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echoLevel = lowest;
}

LogLevel Log::EchoLevel() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.echoLevel;
}

void Log::BeginCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    ++s.captures;
}

void Log::EndCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.captures > 0) --s.captures;
}

}  // namespace engine
