// Crash reports on the desktop: once collection is on, a fatal signal leaves a short report
// with the signal, the stack and the last breadcrumbs; without it, nothing is written.
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "services/CrashReportHandler.h"

namespace {

namespace fs = std::filesystem;

// Puts the file name on the first line of each text and the contents after it, so a caller can
// check both in one string. A folder that was never created gives an empty list, the same answer
// as an empty folder. The directory iterator promises no order.
std::vector<std::string> Reports(const std::string& folder) {
    std::vector<std::string> texts;
    if (!fs::exists(folder)) return texts;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        texts.push_back(entry.path().filename().string() + "\n" + text.str());
    }
    return texts;
}

// A folder of fixed name: a death test's child may run the test from its start again.
std::string FreshFolder(const std::string& name) {
    // The parent and the re-run child have to arrive at the same path, or the parent would look
    // for the report in a folder the child never used.
    const std::string path = ::testing::TempDir() + name;
    std::error_code ec;
    fs::remove_all(path, ec);
    return path;
}

// Runs in the death test's child and does not return normally. The handler is still in scope when
// the signal is raised. The breadcrumb is logged before collection is switched on, and the report
// is still expected to hold it.
void CrashWith(const std::string& folder, bool collect) {
    CrashReportHandler handler(folder);
    handler.Log("Info: Video ad fails to Load! Method Call From: MiniGame Reason: NoInternet");
    handler.SetCrashlyticsCollectionEnabled(collect);
    raise(SIGSEGV);
}

TEST(CrashReportHandlerDeathTest, AFatalSignalWritesAReportWhenCollectionIsOn) {
    // In this style the child starts the test program again and runs this test up to the death
    // statement, so it also clears the folder before it crashes. The parent reads the folder after
    // the child has ended.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string reports = FreshFolder("crash_reports_on");
    // The child must die of the signal itself. A handler that wrote its report and then exited
    // normally would fail here.
    EXPECT_EXIT(CrashWith(reports, true), ::testing::KilledBySignal(SIGSEGV), "");
    const std::vector<std::string> written = Reports(reports);
    ASSERT_EQ(written.size(), 1u);
    const std::string& report = written[0];
    // The text starts with the file name, so this checks how the report file is named and not what
    // it contains.
    EXPECT_EQ(report.rfind("crash-", 0), 0u);
    EXPECT_NE(report.find("signal: 11 (SIGSEGV)"), std::string::npos) << report;
    EXPECT_NE(report.find("\nstack:\n"), std::string::npos);
    const size_t stack = report.find("\nstack:\n");
    const size_t crumbs = report.find("\nlast breadcrumbs:\n");
    // Keeps the subtraction below from wrapping round if the two sections came in the other order.
    ASSERT_LT(stack, crumbs);
    const std::string frames = report.substr(stack, crumbs - stack);
    // The cut text begins with the newlines before and after "stack:" and ends before the newline
    // that opens the breadcrumbs. With one line a frame, n frames give n + 1 newlines, so 4 asks
    // for at least three frames.
    EXPECT_GE(std::count(frames.begin(), frames.end(), '\n'), 4) << "a frame a line: " << report;
    EXPECT_NE(frames.find("libservices.so"), std::string::npos) << "each frame names its module: " << report;
    EXPECT_NE(report.find("Info: Video ad fails to Load!"), std::string::npos) << "the breadcrumbs go with it";
    fs::remove_all(reports);
}

TEST(CrashReportHandlerDeathTest, WithoutCollectionNoReportIsWritten) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string reports = FreshFolder("crash_reports_off");
    EXPECT_EXIT(CrashWith(reports, false), ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_TRUE(Reports(reports).empty());
}

TEST(CrashReportHandlerTest, CollectionCanBeSwitchedOffAgain) {
    engine::testing::TempFolder folder("crash_reports");
    CrashReportHandler handler(folder.Path("crash-reports"));
    EXPECT_FALSE(handler.IsCrashlyticsCollectionEnabled());
    handler.SetCrashlyticsCollectionEnabled(true);
    EXPECT_TRUE(handler.IsCrashlyticsCollectionEnabled());
    EXPECT_TRUE(fs::is_directory(folder.Path("crash-reports")));
    handler.SetCrashlyticsCollectionEnabled(false);
    EXPECT_FALSE(handler.IsCrashlyticsCollectionEnabled());
    // The word struct is needed because a function of the same name hides the type. Passing null
    // as the new action makes the call below read the current handler without changing it.
    struct sigaction current{};
    sigaction(SIGSEGV, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL) << "the handler before it is back";
}

}  // namespace
