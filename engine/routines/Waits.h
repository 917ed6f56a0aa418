/*
 * Defines the small types a routine hands to co_await and the Wait record they are turned into,
 * which is what the scheduler reads.
 */
#pragma once
// What a routine can wait for.
#include <functional>

namespace engine {

struct NextFrame {};
struct EndOfFrame {};
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
};

// WaitWhile has no kind of its own: it becomes Until with its predicate negated.
enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, Routine };

struct Wait {
    WaitKind kind = WaitKind::None;
    float seconds = 0.0f;
    double elapsed = 0.0;
    std::function<bool()> predicate;
    unsigned long long awaitedId = 0;
    // Frame and phase of entry, which keep a wait from ending in the pass that began it.
    long long beganFrame = 0;
    int beganPhase = 0;
};

}  // namespace engine
