#pragma once
// The scheduler's record of one started routine.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace engine {

class Component;

struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    TokenPtr ownerToken;
    std::string name;
    Routine::Handle top;
    std::coroutine_handle<> current;  // innermost suspended frame
    Wait wait;
    bool finished = false;
    bool stopped = false;
    bool running = false;
    bool dead = false;  // frame destroyed; awaiting sweep
};

}  // namespace engine
