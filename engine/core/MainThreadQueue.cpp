/*
 * Passes work between threads through one locked deque: posting appends and wakes waiters, and the
 * main thread takes the whole batch at once and runs it unlocked. An atomic copy of the size lets
 * an idle frame skip the lock.
 */
#include "engine/core/MainThreadQueue.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/util/Log.h"

namespace engine {

namespace {

struct QueueState {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> waiting;
    std::atomic<size_t> count{0};  // waiting.size(), read without the lock
};

// Never destroyed: workers that finish during the exit may still post.
QueueState& State() {
    static QueueState* state = new QueueState();
    return *state;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    QueueState& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.waiting.push_back(std::move(work));
        // Set under the lock, so the count cannot fall out of step with the deque.
        s.count.store(s.waiting.size(), std::memory_order_release);
    }
    s.posted.notify_all();
}

void MainThreadQueue::RunPending() {
    QueueState& s = State();
    // Most frames find nothing: an empty deque is not made (making one allocates).
    if (s.count.load(std::memory_order_acquire) == 0) return;
    std::deque<std::function<void()>> due;
    {
        std::lock_guard lock(s.mutex);
        due.swap(s.waiting);
        s.count.store(0, std::memory_order_relaxed);
    }
    // The lock is not held here, so work may post more without deadlock; that lands in the emptied
    // deque and waits for the next run.
    for (auto& work : due) {
        // One failing item is logged and those behind it still run.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("MainThreadQueue: posted work failed: ") + e.what());
        }
    }
}

void MainThreadQueue::Clear() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    s.waiting.clear();
    s.count.store(0, std::memory_order_relaxed);
}

size_t MainThreadQueue::PendingCount() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    return s.waiting.size();
}

bool MainThreadQueue::WaitForWork(std::chrono::microseconds timeout) {
    QueueState& s = State();
    std::unique_lock lock(s.mutex);
    // The condition is tested before sleeping and after each wake, so earlier posts and spurious
    // wakes are handled.
    return s.posted.wait_for(lock, timeout, [&s] { return !s.waiting.empty(); });
}

}  // namespace engine
