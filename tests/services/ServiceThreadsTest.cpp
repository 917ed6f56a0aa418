// When the desktop services start their threads and libcurl: a worker or the analytics writer
// starts its thread with its first job or line, never when it is made, and the dependency check
// reaches the HTTP client (whose first job opens libcurl) only at the next frame's update, after
// the frame that asked for it is drawn. Its answer is the same as before.
#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/MainThreadQueue.h"
#include "services/AnalyticsFileWriter.h"
#include "services/BackgroundWorker.h"
#include "services/DesktopDependencyCheck.h"
#include "services/HttpClient.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The threads of this process now.
size_t Threads() {
    size_t count = 0;
    for ([[maybe_unused]] const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) ++count;
    return count;
}

bool CurlIsLoaded() {
    void* handle = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

TEST(ServiceThreadsTest, AWorkerStartsItsThreadWithItsFirstJob) {
    const size_t before = Threads();
    BackgroundWorker worker;
    worker.WaitUntilIdle();
    EXPECT_EQ(Threads(), before) << "a worker with no job started a thread";
    int ran = 0;
    ASSERT_TRUE(worker.Run([&] { ++ran; }));
    EXPECT_EQ(Threads(), before + 1);
    ASSERT_TRUE(worker.Run([&] { ran *= 10; }));
    worker.WaitUntilIdle();
    EXPECT_EQ(ran, 10) << "the jobs ran in the order they came";
    EXPECT_EQ(Threads(), before + 1) << "one thread for every job";
}

TEST(ServiceThreadsTest, AWorkerThatNeverHadAJobStopsAndRefusesNewOnes) {
    const size_t before = Threads();
    BackgroundWorker worker;
    worker.Stop();
    EXPECT_TRUE(worker.Stopping());
    EXPECT_FALSE(worker.Run([] {}));
    worker.WaitUntilIdle();
    EXPECT_EQ(Threads(), before);
}

TEST(ServiceThreadsTest, TheAnalyticsWriterStartsItsThreadWithItsFirstLine) {
    engine::testing::TempFolder folder("service_threads");
    const size_t before = Threads();
    {
        AnalyticsFileWriter writer(folder.Path("analytics"));
        writer.Flush();
        EXPECT_EQ(Threads(), before) << "a writer with no line started a thread";
        EXPECT_FALSE(fs::exists(folder.Path("analytics")));
        writer.Write("game", R"("event":"first")");
        EXPECT_EQ(Threads(), before + 1);
        writer.Write("game", R"("event":"second")");
        writer.Flush();
        EXPECT_EQ(writer.WrittenLines(), 2u);
    }
    {
        AnalyticsFileWriter idle(folder.Path("idle"));
    }
    EXPECT_FALSE(fs::exists(folder.Path("idle"))) << "a writer that had no line made its folder";
}

TEST(ServiceThreadsTest, TheDependencyCheckReachesTheClientAfterTheFrameThatAskedForIt) {
    if (CurlIsLoaded()) GTEST_SKIP() << "an earlier test of this process opened libcurl";
    engine::MainThreadQueue::Clear();
    const size_t before = Threads();
    auto client = std::make_shared<HttpClient>();
    DesktopDependencyCheck check(client);
    std::optional<DependencyStatus> answer;
    check.CheckAndFixDependenciesAsync([&](const ServiceTask& task, DependencyStatus status) {
        if (task.IsSuccessful()) answer = status;
    });
    client->WaitUntilIdle();
    EXPECT_EQ(Threads(), before) << "the client started its thread within the frame that asked";
    EXPECT_FALSE(client->IsUp());
    EXPECT_FALSE(CurlIsLoaded()) << "libcurl opened within the frame that asked";
    EXPECT_EQ(engine::MainThreadQueue::PendingCount(), 1u);

    engine::MainThreadQueue::RunPending();  // the next frame's update
    client->WaitUntilIdle();
    EXPECT_TRUE(client->IsUp());
    EXPECT_TRUE(CurlIsLoaded());
    EXPECT_FALSE(answer) << "the answer comes on the main thread";
    engine::MainThreadQueue::RunPending();
    EXPECT_EQ(answer, DependencyStatus::Available);
}

}  // namespace
