#pragma once
// A class-level multicast event. += appends, -= removes the last equal handler, a raise
// calls a snapshot of the handlers in the order they joined; raises may nest.
#include <algorithm>
#include <vector>

#include "engine/events/Handler.h"

namespace engine {

template <class... Args>
class Event {
public:
    using HandlerType = Handler<Args...>;

    Event& operator+=(HandlerType handler) {
        handlers.push_back(std::move(handler));
        return *this;
    }
    Event& operator-=(const HandlerType& handler) {
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            if (*it == handler) {
                handlers.erase(std::next(it).base());
                break;
            }
        }
        return *this;
    }

    void Invoke(Args... args) {
        if (handlers.empty()) return;
        std::vector<HandlerType> snapshot = handlers;
        bool sawDead = false;
        for (const HandlerType& h : snapshot) {
            if (!h.Alive()) {
                sawDead = true;
                continue;
            }
            h(args...);
        }
        if (sawDead) {
            handlers.erase(std::remove_if(handlers.begin(), handlers.end(),
                                          [](const HandlerType& h) { return !h.Alive(); }),
                           handlers.end());
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t Count() const { return handlers.size(); }
    bool Empty() const { return handlers.empty(); }
    void Clear() { handlers.clear(); }

private:
    std::vector<HandlerType> handlers;
};

}  // namespace engine
