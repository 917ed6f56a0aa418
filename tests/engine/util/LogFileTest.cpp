// The session's log file: every line with its time and level, and the files of the last
// sessions kept.
#include "engine/util/LogFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "engine/util/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The log folder lies two levels below one that is empty, so opening the file also has to create
// its parents.
TEST(LogFileTest, EveryLineOfTheSessionIsWrittenWithItsTimeAndLevel) {
    testing::TempFolder folder("log_file");
    const std::string logs = folder.Path("state/BrisolaKitchen");
    {
        LogFile file(logs);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Path(), logs + "/BrisolaKitchen.log");
        LogCapture quiet;  // keeps standard error out of it; the file still gets the lines
        Log::Info("Kitchen: opened");
        Log::Warning("Kitchen: slow");
        Log::Error("Kitchen: burnt");
    }
    // Logged outside the block, after LogFile has been destroyed. The count of three below shows
    // that this line no longer reaches the file.
    Log::Error("Kitchen: after the file closed");
    const std::vector<std::string> lines = LinesOf(logs + "/BrisolaKitchen.log");
    // ASSERT, since the checks below index three lines.
    ASSERT_EQ(lines.size(), 3u);
    const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(Info|Warning|Error)\] Kitchen: \w+)");
    // regex_match must cover the whole line, so stray text before the time or after the message
    // fails as well.
    for (const std::string& l : lines) EXPECT_TRUE(std::regex_match(l, line)) << l;
    EXPECT_NE(lines[0].find("[Info] Kitchen: opened"), std::string::npos);
    EXPECT_NE(lines[1].find("[Warning] Kitchen: slow"), std::string::npos);
    EXPECT_NE(lines[2].find("[Error] Kitchen: burnt"), std::string::npos);
}

TEST(LogFileTest, EachSessionStartsAFileAndTheLastFiveAreKept) {
    testing::TempFolder folder("log_file");
    for (int session = 1; session <= 7; ++session) {
        // Destroyed at the end of each pass, so the file is closed before the next session moves
        // it to an older name.
        LogFile file(folder.Path());
        LogCapture quiet;
        Log::Info("session " + std::to_string(session));
    }
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename());
    // A directory is listed in no fixed order. Sorted, the numbered names come first, because
    // digits precede letters.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BrisolaKitchen.1.log", "BrisolaKitchen.2.log", "BrisolaKitchen.3.log",
                                               "BrisolaKitchen.4.log", "BrisolaKitchen.log"}));
    for (int age = 0; age < LogFile::kKeptFiles; ++age) {
        const std::vector<std::string> lines = LinesOf(LogFile::FileName(folder.Path(), "BrisolaKitchen", age));
        ASSERT_EQ(lines.size(), 1u);
        // Age 0 is the newest file: it holds session 7, and age 4 holds session 3. Sessions 1 and
        // 2 have been dropped.
        EXPECT_NE(lines[0].find("session " + std::to_string(7 - age)), std::string::npos) << lines[0];
    }
}

TEST(LogFileTest, AFolderThatCannotHoldTheFileIsAWarningAndNoFile) {
    testing::TempFolder folder("log_file");
    // A plain file stands where a parent folder is needed, so the log folder cannot be created.
    std::ofstream(folder.Path("taken")) << "a file, not a folder";
    // Must exist before the LogFile, whose constructor gives the warning.
    LogCapture logs;
    LogFile file(folder.Path("taken/logs"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(logs.Contains("LogFile: " + folder.Path("taken/logs") + "/BrisolaKitchen.log does not open"));
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
    // A log file that did not open must not stop lines from reaching the other listeners.
    Log::Info("still logged elsewhere");
    EXPECT_TRUE(logs.Contains("still logged elsewhere"));
}

}  // namespace
}  // namespace engine
