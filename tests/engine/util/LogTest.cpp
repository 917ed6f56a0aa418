/*
 * Tests the static Log through its two outputs: sinks, read mostly through LogCapture, and the
 * echo to standard error, read through gtest's stderr capture. The echo level, the echo switch and
 * the list of sinks belong to the process, so a test that changes one puts it back before it ends.
 * The echo tests rely on starting with the echo on and its level at Warning. A LogCapture collects
 * lines while it lives and mutes the echo, so lines expected on standard error are logged with no
 * capture alive.
 */
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/util/LogCapture.h"

namespace engine {
namespace {

TEST(LogTest, CaptureCollectsLinesWithTheirLevels) {
    LogCapture capture;
    Log::Info("Kitchen: opened");
    Log::Warning("Kitchen: slow");
    Log::Error("Kitchen: burnt");
    Log::Write(LogLevel::Error, "Kitchen: again");
    ASSERT_EQ(capture.Entries().size(), 4u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Entries()[0].line, "Kitchen: opened");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.ErrorCount(), 2);
    EXPECT_TRUE(capture.Contains("burnt"));
    EXPECT_FALSE(capture.Contains("frozen"));
    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(LogTest, CaptureStopsAtDestruction) {
    auto outer = std::make_unique<LogCapture>();
    {
        // Captures nest: both get "both", and the outer one goes on collecting after the inner one
        // has gone, so it ends with two lines.
        LogCapture inner;
        Log::Info("both");
        EXPECT_EQ(inner.Entries().size(), 1u);
    }
    Log::Info("outer only");
    EXPECT_EQ(outer->Entries().size(), 2u);
}

TEST(LogTest, WarningsAndErrorsGoToStandardErrorWithALevelPrefix) {
    EXPECT_EQ(Log::EchoLevel(), LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    Log::Info("Echo: info");
    Log::Warning("Echo: warning");
    Log::Error("Echo: error");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[Warning] Echo: warning\n[Error] Echo: error\n");
}

TEST(LogTest, TheEchoLevelChoosesWhatStandardErrorShows) {
    struct Restore {
        // Runs on every way out of the test, so later tests in this process start from Warning
        // again.
        ~Restore() { Log::SetEchoLevel(LogLevel::Warning); }
    } restore;
    Log::SetEchoLevel(LogLevel::Info);
    ::testing::internal::CaptureStderr();
    Log::Info("Echo: info");
    Log::Warning("Echo: warning");
    std::string verbose = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(verbose, "[Info] Echo: info\n[Warning] Echo: warning\n");

    // Sinks get every line whatever the echo shows.
    int seen = 0;
    const int id = Log::AddSink([&](LogLevel, const std::string&) { ++seen; });
    Log::SetEchoLevel(LogLevel::Error);
    ::testing::internal::CaptureStderr();
    Log::Info("Echo: info");
    Log::Warning("Echo: warning");
    Log::Error("Echo: error");
    std::string errorsOnly = ::testing::internal::GetCapturedStderr();
    // The sink writes to the local seen by reference, so it has to be gone before the test
    // returns.
    Log::RemoveSink(id);
    EXPECT_EQ(errorsOnly, "[Error] Echo: error\n");
    EXPECT_EQ(seen, 3);
}

TEST(LogTest, EchoIsOffWhileAnyCaptureLivesAndBackAfterwards) {
    ::testing::internal::CaptureStderr();
    {
        LogCapture first;
        {
            LogCapture second;
            Log::Warning("quiet 1");
        }
        // One capture is still alive here. If the end of second simply switched the echo on,
        // "quiet 2" would reach standard error.
        Log::Error("quiet 2");
    }
    Log::Warning("loud");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[Warning] loud\n");
}

TEST(LogTest, SetEchoFalseSilencesStandardErrorButNotSinks) {
    Log::SetEcho(false);
    int seen = 0;
    int id = Log::AddSink([&](LogLevel, const std::string&) { ++seen; });
    ::testing::internal::CaptureStderr();
    Log::Error("silent");
    { LogCapture capture; }  // a capture ending does not turn the echo back on
    Log::Warning("still silent");
    std::string err = ::testing::internal::GetCapturedStderr();
    Log::SetEcho(true);
    Log::RemoveSink(id);
    Log::Info("not counted");
    EXPECT_EQ(err, "");
    EXPECT_EQ(seen, 2);
}

TEST(LogTest, SinksMayLogAndRemoveThemselves) {
    LogCapture capture;
    int id = 0;
    // The lambda takes id by reference because AddSink returns the number only after the lambda is
    // built; it is read when the sink runs, by which time it is set.
    id = Log::AddSink([&](LogLevel, const std::string& line) {
        if (line == "trigger") {
            // Removing a sink and logging from inside its own call would deadlock if Log held a
            // plain mutex while calling sinks.
            Log::RemoveSink(id);
            Log::Info("from sink");
        }
    });
    Log::Info("trigger");
    Log::Info("trigger");
    EXPECT_EQ(capture.Entries().size(), 3u);  // trigger, from sink, trigger
}

TEST(LogTest, ManyThreadsWriteEveryLine) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 1000; ++i) Log::Info("Worker: line");
        });
    }
    for (auto& th : threads) th.join();
    // 8 threads of 1000 lines each; the joins come first so that nothing is still adding entries
    // while they are counted.
    EXPECT_EQ(capture.Entries().size(), 8000u);
}

}  // namespace
}  // namespace engine
