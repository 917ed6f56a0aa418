#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/util/WorkThreads.h"

using namespace engine;

namespace {

// Every piece is done once, on at most For(count) threads, each under a number of its own below
// that; the call returns only when all are done.
TEST(WorkThreadsTest, EveryPieceIsDoneOnceOnAFewThreadsTheCallingOneIncluded) {
    for (size_t count : {0u, 1u, 3u, 200u}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> done(count);
        std::mutex lock;
        std::set<std::thread::id> threads;
        std::set<size_t> numbers;
        WorkThreads::Run(count, [&](size_t piece, size_t thread) {
            ++done[piece];
            std::lock_guard hold(lock);
            threads.insert(std::this_thread::get_id());
            numbers.insert(thread);
        });
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(done[i].load(), 1) << "piece " << i;
        EXPECT_LE(threads.size(), WorkThreads::For(count));
        EXPECT_EQ(threads.size(), numbers.size()) << "one number a thread";
        for (size_t number : numbers) EXPECT_LT(number, WorkThreads::For(count));
    }
    EXPECT_EQ(WorkThreads::For(0), 0u);
    EXPECT_EQ(WorkThreads::For(1), 1u);
    EXPECT_LE(WorkThreads::For(1000), WorkThreads::kMost);
}

}  // namespace
