/*
 * Owns the started routines and moves them on: Start runs one to its first wait, the two Resume
 * passes continue those whose wait is over, and Kill destroys the frame of one that finished or
 * was stopped. A killed state stays in the list, marked dead, until Sweep runs with passDepth at
 * zero, so indexes and references hold while routines start or stop others. Waits are stamped with
 * the clock, so SetClock has to be called before routines run in a new frame or phase.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Frame deltas summed in double can fall a hair short of the wait; this absorbs that noise.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

Coroutine RoutineScheduler::Start(Component* owner, Routine routine, std::string name) {
    if (!routine.Valid()) return Coroutine();
    // A routine of a component on its way out would outlive it: it does not start.
    if (owner && (!owner->IsAlive() || owner->IsBeingDestroyed())) return Coroutine();
    auto state = std::make_unique<RoutineState>();
    state->id = nextId++;
    state->owner = owner;
    if (owner) state->ownerToken = owner->Token();
    state->name = std::move(name);
    state->top = routine.Take();
    state->top.promise().state = state.get();
    state->current = state->top;
    RoutineState& ref = *state;
    // Registered before the first run, so the routine can already be found and stopped from inside
    // it.
    byId[ref.id] = &ref;
    if (owner) ++perOwner[owner];
    states.push_back(std::move(state));
    // Copied out first: a routine that ends in its first run is freed by the Sweep below.
    uint64_t id = ref.id;
    ++passDepth;
    Resume(ref);
    --passDepth;
    if (passDepth == 0) Sweep();
    return Coroutine(id);
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.dead || state.stopped || state.finished) return;
    if (state.ownerToken && !state.ownerToken->alive) {
        Kill(state);  // its component is gone; the routine goes with it
        return;
    }
    // The wait is over: only its kind is read again, and a predicate lets go of what it holds.
    state.wait.kind = WaitKind::None;
    if (state.wait.predicate) state.wait.predicate = nullptr;
    // While this is set, Stop only flags the state. Destroying a coroutine frame that is executing
    // is undefined, so AfterRun does the kill after resume() returns.
    state.running = true;
    state.current.resume();
    state.running = false;
    AfterRun(state);
}

void RoutineScheduler::AfterRun(RoutineState& state) {
    if (state.finished) {
        // Killed before the waiters wake, so IsRunning already says false for this id when they
        // run.
        Kill(state);
        WakeWaitersOf(state.id);
    } else if (state.stopped) {
        Kill(state);
    }
}

void RoutineScheduler::Kill(RoutineState& state) {
    if (state.dead) return;
    state.dead = true;
    ++deadCount;
    byId.erase(state.id);
    if (state.owner) {
        auto it = perOwner.find(state.owner);
        if (it != perOwner.end() && --it->second <= 0) perOwner.erase(it);
    }
    if (state.top) {
        auto top = state.top;
        // Cleared before destroy(), since destructors in the frame may call back into the
        // scheduler. The top frame owns the nested ones through their awaiters, so destroying it
        // releases them all.
        state.top = {};
        top.destroy();
    }
}

void RoutineScheduler::WakeWaitersOf(uint64_t id) {
    // Waiters resume in the same phase, right after the routine they awaited ended.
    std::vector<RoutineState*> waiters;
    for (auto& s : states) {
        if (!s->dead && !s->running && s->wait.kind == WaitKind::Routine && s->wait.awaitedId == id)
            waiters.push_back(s.get());
    }
    // Collected first and resumed afterwards, because a resumed routine can start others and grow
    // the list.
    for (RoutineState* w : waiters) Resume(*w);
}

void RoutineScheduler::Stop(uint64_t id) {
    RoutineState* state = Find(id);
    if (!state) return;
    state->stopped = true;
    if (!state->running) Kill(*state);
}

void RoutineScheduler::StopByName(const Component* owner, const std::string& name) {
    for (auto& s : states) {
        if (!s->dead && s->owner == owner && s->name == name) Stop(s->id);
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!perOwner.count(owner)) return;
    // Walked by index, as a kill runs destructors that may add states.
    for (size_t i = 0; i < states.size(); ++i) {
        RoutineState& s = *states[i];
        if (!s.dead && s.owner == owner) Stop(s.id);
    }
}

void RoutineScheduler::StopEverything() {
    for (size_t i = 0; i < states.size(); ++i) {
        RoutineState& s = *states[i];
        if (!s.dead) Stop(s.id);
    }
    if (passDepth == 0) Sweep();
}

bool RoutineScheduler::IsRunning(uint64_t id) const { return Find(id) != nullptr; }

RoutineState* RoutineScheduler::Find(uint64_t id) const {
    auto it = byId.find(id);
    // A routine flagged as stopped but still executing already counts as not running.
    if (it == byId.end() || it->second->dead || it->second->stopped) return nullptr;
    return it->second;
}

size_t RoutineScheduler::RunningCount() const { return byId.size(); }

void RoutineScheduler::ResumeFrameWaits(long long frame, float gameDelta, float realDelta) {
    ++passDepth;
    // Fixed here, so routines started during the pass are not visited by it.
    const size_t count = states.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states[i];
        if (s.dead || s.running || s.stopped) continue;
        Wait& w = s.wait;
        if (w.beganFrame >= frame) continue;  // entered this frame: not before the next
        bool ready = false;
        switch (w.kind) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::GameSeconds:
                // Example: a wait of 0.5 entered in frame 10, with deltas of 0.25, holds 0.25 in
                // frame 11 and resumes in frame 12. The delta of the frame it was entered in is
                // not counted.
                w.elapsed += gameDelta;
                ready = w.elapsed + kTimeTolerance >= w.seconds;
                break;
            case WaitKind::RealSeconds:
                w.elapsed += realDelta;
                ready = w.elapsed + kTimeTolerance >= w.seconds;
                break;
            case WaitKind::Until:
                ready = w.predicate && w.predicate();
                break;
            // End-of-frame waits have their own pass, and waits on a routine are woken by
            // WakeWaitersOf.
            default:
                break;
        }
        if (ready) Resume(s);
    }
    --passDepth;
    if (passDepth == 0) Sweep();
}

void RoutineScheduler::ResumeEndOfFrameWaits(long long frame) {
    ++passDepth;
    const size_t count = states.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states[i];
        if (s.dead || s.running || s.stopped || s.wait.kind != WaitKind::EndOfFrame) continue;
        // A wait entered during this end-of-frame pass waits for the next frame's.
        bool enteredNow = s.wait.beganFrame == frame && s.wait.beganPhase >= 7;
        // Example: entered in phase 4 of frame 10, a wait resumes in that frame's pass; entered in
        // phase 7, it resumes in frame 11.
        if (s.wait.beganFrame > frame || enteredNow) continue;
        Resume(s);
    }
    --passDepth;
    if (passDepth == 0) Sweep();
}

void RoutineScheduler::Sweep() {
    if (deadCount == 0) return;  // most passes end no routine
    deadCount = 0;
    // Keeps the order of the rest, so routines go on resuming in the order they were started.
    states.erase(std::remove_if(states.begin(), states.end(), [](const auto& s) { return s->dead; }),
                 states.end());
}

}  // namespace engine
