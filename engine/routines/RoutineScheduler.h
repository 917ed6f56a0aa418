#pragma once
// Starts, resumes and stops routines in the order the frame gives.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineState.h"

namespace engine {

class RoutineScheduler {
public:
    static RoutineScheduler& Get();
    // The frames of routines still running (at the program's end) go with the scheduler.
    ~RoutineScheduler();

    // Runs the routine to its first wait; none when its owner is destroyed or being destroyed.
    Coroutine Start(Component* owner, Routine routine, std::string name = {});
    void Stop(uint64_t id);
    void StopByName(const Component* owner, const std::string& name);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(uint64_t id) const;
    size_t RunningCount() const;

    // Phase 4: next-frame, timed and predicate waits.
    void ResumeFrameWaits(long long frame, float gameDelta, float realDelta);
    // Phase 7: end-of-frame waits.
    void ResumeEndOfFrameWaits(long long frame);

    // Where the frame is, for waits entered now.
    void SetClock(long long frame, int phase) {
        currentFrame = frame;
        currentPhase = phase;
    }
    long long CurrentFrame() const { return currentFrame; }
    int CurrentPhase() const { return currentPhase; }
    RoutineState* Find(uint64_t id) const;

private:
    void Resume(RoutineState& state);
    void AfterRun(RoutineState& state);
    void Kill(RoutineState& state);
    void WakeWaitersOf(uint64_t id);
    void Sweep();

    std::vector<std::unique_ptr<RoutineState>> states;
    std::unordered_map<uint64_t, RoutineState*> byId;
    // Running routines per owner: stopping those of a component that has none costs nothing.
    std::unordered_map<const Component*, int> perOwner;
    uint64_t nextId = 1;
    int passDepth = 0;
    size_t deadCount = 0;  // dead states not swept yet
    long long currentFrame = 0;
    int currentPhase = 0;
};

}  // namespace engine
