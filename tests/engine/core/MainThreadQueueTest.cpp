// Work posted from other threads runs on the main thread at the start of a frame's update
// phase, before the pending Starts and the Updates, in the order it was posted.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"

namespace {

// Shared by the watcher and the posted work. It has no lock, which holds as long as posted work
// runs on the main thread and not on the posting one.
std::vector<std::string> journal;

class Watcher : public engine::Component {
public:
    void Start() override { journal.push_back("start"); }
    void Update() override { journal.push_back("update"); }
};

class MainThreadQueueTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        journal.clear();
    }
};

TEST_F(MainThreadQueueTest, PostedWorkRunsAtTheStartOfTheUpdatePhaseInItsOrder) {
    engine::GameObject::Create("Watcher")->AddComponent<Watcher>();
    std::thread worker([] {
        // The index is captured by value because the loop is over by the time the work runs.
        for (int i = 0; i < 3; ++i) engine::MainThreadQueue::Post([i] { journal.push_back("posted " + std::to_string(i)); });
    });
    // Joining first ensures that all three posts are queued, so the empty journal is a real result
    // and not a matter of timing.
    worker.join();
    EXPECT_TRUE(journal.empty()) << "nothing runs on the posting thread";
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"posted 0", "posted 1", "posted 2", "start", "update"}));
}

TEST_F(MainThreadQueueTest, WorkPostedWhileTheQueueRunsWaitsForTheNextFrame) {
    engine::MainThreadQueue::Post([] {
        journal.push_back("first");
        // Posted from inside running work, this must miss the current pass; otherwise work that
        // keeps reposting itself could hold a frame forever.
        engine::MainThreadQueue::Post([] { journal.push_back("second"); });
    });
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainThreadQueueTest, ANewRunDropsWhatWasWaiting) {
    engine::MainThreadQueue::Post([] { journal.push_back("stale"); });
    EXPECT_EQ(engine::MainThreadQueue::PendingCount(), 1u);
    engine::Runtime::Get().Reset();
    Frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(MainThreadQueueTest, WorkPostedAfterEmptyFramesAndAfterADropStillRuns) {
    // Frames with nothing queued come first, to show that an idle queue still takes later work.
    for (int i = 0; i < 3; ++i) Frame();
    std::thread worker([] { engine::MainThreadQueue::Post([] { journal.push_back("late"); }); });
    worker.join();
    EXPECT_EQ(engine::MainThreadQueue::PendingCount(), 1u);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
    EXPECT_EQ(engine::MainThreadQueue::PendingCount(), 0u);
    engine::MainThreadQueue::Post([] { journal.push_back("dropped"); });
    // Clear drops what is queued at that moment and leaves the queue usable, so "after" runs and
    // "dropped" does not.
    engine::MainThreadQueue::Clear();
    engine::MainThreadQueue::Post([] { journal.push_back("after"); });
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late", "after"}));
}

TEST_F(MainThreadQueueTest, AWaitForWorkEndsWhenAnotherThreadPostsAndTimesOutWithout) {
    using namespace std::chrono;
    EXPECT_FALSE(engine::MainThreadQueue::WaitForWork(milliseconds(5))) << "nothing was posted";
    std::thread worker([] {
        // The delay makes it likely that the main thread is already waiting when the post arrives.
        std::this_thread::sleep_for(milliseconds(20));
        engine::MainThreadQueue::Post([] { journal.push_back("answer"); });
    });
    const auto start = steady_clock::now();
    EXPECT_TRUE(engine::MainThreadQueue::WaitForWork(seconds(30)));
    // A wait that missed the post would last the full 30 s, so the 20 s bound tells a wake-up from
    // a timeout and leaves room for a slow machine.
    EXPECT_LT(steady_clock::now() - start, seconds(20)) << "the post wakes the waiting thread";
    worker.join();
    EXPECT_TRUE(journal.empty()) << "waiting runs nothing";
    EXPECT_TRUE(engine::MainThreadQueue::WaitForWork(milliseconds(0))) << "the work is still waiting";
    // Runs the queue directly, without a frame.
    engine::MainThreadQueue::RunPending();
    EXPECT_EQ(journal, (std::vector<std::string>{"answer"}));
}

}  // namespace
