#pragma once
// The session's log file: while it lives, every log line goes into <folder>/<name>.log with its
// time and level, written out line by line. Opening starts a new file and keeps the files of the
// sessions before as <name>.1.log, <name>.2.log ..., kKeptFiles files in all; older ones go.
//   LogFile file(UserFolders::StateFolder());
#include <cstdio>
#include <string>

#include "engine/util/Log.h"

namespace engine {

class LogFile {
public:
    static constexpr int kKeptFiles = 5;

    // The folder is made when missing. A file that does not open is logged as a warning and
    // leaves IsOpen() false.
    explicit LogFile(const std::string& folder, const std::string& name = "BrisolaKitchen");
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const { return file != nullptr; }
    const std::string& Path() const { return path; }
    // The file of the session `age` sessions back (0: this one).
    static std::string FileName(const std::string& folder, const std::string& name, int age);

private:
    void Write(LogLevel level, const std::string& line);

    std::string path;
    std::FILE* file = nullptr;
    int sinkId = 0;
};

}  // namespace engine
