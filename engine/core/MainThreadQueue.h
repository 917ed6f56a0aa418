#pragma once
// Work handed to the main thread by other threads (network answers, file results): Post from
// any thread; the runtime runs what was posted at the start of each frame's update phase, in
// the order it was posted. Work posted while the queue runs waits for the next frame.
//   MainThreadQueue::Post([self = Ref<Loader>(this), text] { if (self) self->Loaded(text); });
#include <chrono>
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted before the call (the runtime, or a test stepping by hand).
    static void RunPending();
    // Drops what is waiting (a new run of the runtime).
    static void Clear();
    static size_t PendingCount();
    // Blocks until work is waiting or the time is up; true when work is waiting. For a thread
    // that has nothing to do but wait for an answer (tools, tests), instead of polling.
    static bool WaitForWork(std::chrono::microseconds timeout);
};

}  // namespace engine
