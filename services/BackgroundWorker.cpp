/*
 * Runs queued jobs on one thread, with the mutex guarding the queue and the busy flag. Run adds a
 * job and wakes Loop, which takes it out, runs it unlocked and signals idle when nothing is left.
 */
#include "services/BackgroundWorker.h"

#include <exception>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/util/Log.h"

namespace {

// A job that throws must not end the thread; the game learns of it on the main thread.
void RunGuarded(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& e) {
        // Copied because the exception is gone by the time the main thread logs it.
        std::string what = e.what();
        engine::MainThreadQueue::Post([what] { engine::Log::Error("BackgroundWorker: a job failed: " + what); });
    } catch (...) {
        engine::MainThreadQueue::Post([] { engine::Log::Error("BackgroundWorker: a job failed"); });
    }
}

}  // namespace

BackgroundWorker::BackgroundWorker() = default;

BackgroundWorker::~BackgroundWorker() { Stop(); }

bool BackgroundWorker::Run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        if (stopping) return false;
        jobs.push_back(std::move(job));
        if (!thread.joinable()) StartThread();
    }
    wake.notify_one();
    return true;
}

void BackgroundWorker::WaitUntilIdle() {
    std::unique_lock lock(mutex);
    // Stopping also ends the wait, as the dropped jobs will never run.
    idle.wait(lock, [this] { return (jobs.empty() && !busy) || stopping; });
}

void BackgroundWorker::Stop() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so that Loop cannot miss it between testing its condition and going
        // to sleep.
        stopping = true;
        jobs.clear();
    }
    wake.notify_all();
    // A job may call Stop itself, and a thread cannot join itself.
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
    idle.notify_all();
}

void BackgroundWorker::StartThread() { thread = std::thread([this] { Loop(); }); }

void BackgroundWorker::Loop() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) break;
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        // Covers the time when the queue is empty but its last job still runs.
        busy = true;
        lock.unlock();
        RunGuarded(job);
        lock.lock();
        busy = false;
        if (jobs.empty()) idle.notify_all();
    }
    busy = false;
    idle.notify_all();
}
