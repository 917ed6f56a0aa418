#pragma once
// One thread that runs the jobs handed to it, one after another, in the order they came. The
// thread starts with the first job: a worker that is never handed one starts none (no thread of
// the game starts while the loader opens a library, and the game's start opens one beside it).
// Stopping (or destroying it) lets the running job see Stopping(), drops the jobs not begun
// and joins the thread. Jobs report to the game through engine::MainThreadQueue.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class BackgroundWorker {
public:
    BackgroundWorker();
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // False (and the job dropped) once the worker stops.
    bool Run(std::function<void()> job);
    // Waits until every job handed over so far has ended (tests, the end of the run).
    void WaitUntilIdle();
    void Stop();
    bool Stopping() const { return stopping; }

private:
    void Loop();
    void StartThread();  // with mutex held

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    bool busy = false;
    std::atomic<bool> stopping{false};
    std::thread thread;
};
