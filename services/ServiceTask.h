#pragma once
// How one request to an outside service ended, as its completion reports it on the main thread.
#include <string>

struct ServiceTask {
    enum class State { Completed, Canceled, Faulted };

    State state = State::Completed;
    std::string error;  // why it faulted; empty otherwise

    static ServiceTask Done() { return {}; }
    static ServiceTask Failed(std::string why) { return {State::Faulted, std::move(why)}; }
    static ServiceTask Canceled() { return {State::Canceled, {}}; }

    bool IsCanceled() const { return state == State::Canceled; }
    bool IsFaulted() const { return state == State::Faulted; }
    // Completed, not cancelled, not faulted and without an error.
    bool IsSuccessful() const { return state == State::Completed && error.empty(); }
};
