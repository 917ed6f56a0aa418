#pragma once
// Another program run by a test: to its end, with its output and errors captured and a time
// limit (past it, the program is killed), or in the background until Stop (a display server).
//   ExternalProgram::Result run = ExternalProgram::Run({GAME_EXECUTABLE, "--version"});
//   EXPECT_EQ(run.exitCode, 0);
// The program sees this process's environment with the given changes.
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BuildPaths.h"

class ExternalProgram {
public:
    struct Options {
        // A value sets the variable, none removes it.
        std::map<std::string, std::optional<std::string>> environment;
        std::string workingFolder;  // empty: this process's
        double timeoutSeconds = 120.0;
    };
    struct Result {
        int exitCode = -1;  // -1 when it did not end by itself (killed, or did not start)
        bool started = false;
        bool timedOut = false;
        std::string out;
        std::string err;
    };

    static Result Run(const std::vector<std::string>& argv, const Options& options);
    static Result Run(const std::vector<std::string>& argv) { return Run(argv, Options()); }

    // Starts the program in the background; its output can be read line by line.
    ExternalProgram(const std::vector<std::string>& argv, const Options& options);
    explicit ExternalProgram(const std::vector<std::string>& argv) : ExternalProgram(argv, Options()) {}
    ~ExternalProgram();  // stops it
    ExternalProgram(const ExternalProgram&) = delete;
    ExternalProgram& operator=(const ExternalProgram&) = delete;

    bool Started() const { return pid > 0; }
    // The next line of its output without the line break; none when it closed its output or
    // wrote no whole line in time.
    std::optional<std::string> ReadLine(double timeoutSeconds);
    // Asks it to end, then kills it when it has not within a second.
    void Stop();

private:
    pid_t pid = -1;
    int outFd = -1;
    std::string pending;
};
