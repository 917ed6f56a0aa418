/*
 * Keeps a session's log on disk through a sink registered with Log. The constructor moves the
 * earlier files back by one, opens a fresh file and only then adds the sink. From there each line
 * reaches Write, which puts the time and level in front and flushes.
 */
#include "engine/util/LogFile.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Local time to the millisecond: "2024-05-01 18:30:05.120".
std::string Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const long millis =
        long(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + length, sizeof text - length, ".%03ld", millis);
    return text;
}

}  // namespace

std::string LogFile::FileName(const std::string& folder, const std::string& name, int age) {
    return folder + "/" + name + (age == 0 ? "" : "." + std::to_string(age)) + ".log";
}

LogFile::LogFile(const std::string& folder, const std::string& name) : path(FileName(folder, name, 0)) {
    // With an error code these calls do not throw. It is not read, since fopen below decides
    // whether there is a log file.
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The oldest kept file goes; the others move one session back.
    fs::remove(FileName(folder, name, kKeptFiles - 1), ec);
    // Goes from the oldest to the newest, so each target name is already free. With kKeptFiles at
    // 5, .4 has just been removed; then .3 becomes .4, and so on until the current name becomes
    // .1.
    for (int age = kKeptFiles - 2; age >= 0; --age)
        if (fs::exists(FileName(folder, name, age), ec))
            fs::rename(FileName(folder, name, age), FileName(folder, name, age + 1), ec);
    file = std::fopen(path.c_str(), "w");
    if (!file) {
        Log::Warning("LogFile: " + path + " does not open; this session keeps no log file");
        return;
    }
    sinkId = Log::AddSink([this](LogLevel level, const std::string& line) { Write(level, line); });
}

LogFile::~LogFile() {
    // A file that did not open never got a sink.
    if (!file) return;
    // The sink goes before the file closes, so no line can reach a closed file.
    Log::RemoveSink(sinkId);
    std::fclose(file);
}

void LogFile::Write(LogLevel level, const std::string& line) {
    const std::string text = Now() + " [" + Log::LevelName(level) + "] " + line + "\n";
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);  // a crash keeps every line before it
}

}  // namespace engine
