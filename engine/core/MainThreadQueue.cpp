#include "engine/core/MainThreadQueue.h"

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
    }
    s.posted.notify_all();
}

void MainThreadQueue::RunPending() {
    std::deque<std::function<void()>> due;
    {
        QueueState& s = State();
        std::lock_guard lock(s.mutex);
        due.swap(s.waiting);
    }
    for (auto& work : due) {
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
}

size_t MainThreadQueue::PendingCount() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    return s.waiting.size();
}

bool MainThreadQueue::WaitForWork(std::chrono::microseconds timeout) {
    QueueState& s = State();
    std::unique_lock lock(s.mutex);
    return s.posted.wait_for(lock, timeout, [&s] { return !s.waiting.empty(); });
}

}  // namespace engine
