#pragma once
// The one logger of the game. Every line starts with the name of the class that writes it.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);
    // "Info", "Warning" or "Error".
    static const char* LevelName(LogLevel level);

    // Sinks receive every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Lines also go to standard error unless echo is off (tests turn it off while capturing).
    static void SetEcho(bool echo);
    // The lowest level echoed to standard error: Warning by default, so that a session that
    // goes well prints nothing there; Info shows every line (the game's --verbose).
    static void SetEchoLevel(LogLevel lowest);
    static LogLevel EchoLevel();

private:
    friend class LogCapture;
    // While any capture is alive the echo is off; the SetEcho setting returns after the last.
    static void BeginCapture();
    static void EndCapture();
};

}  // namespace engine
