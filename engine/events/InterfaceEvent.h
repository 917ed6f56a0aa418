#pragma once
// The event list of an interface widget (a button's click, a slider's change): authored
// listeners come from the scene data, runtime listeners from code; both are Events. A raise
// calls the authored listeners, then the runtime ones, each in the order added.
// RemoveAllListeners removes the runtime ones only.
#include <functional>
#include <map>

#include "engine/events/Event.h"

namespace engine {

template <class... Args>
class InterfaceEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        Handler<Args...> handler(std::move(listener));
        runtime += handler;
        runtimeHandlers.emplace(++lastId, std::move(handler));
        return lastId;
    }
    void RemoveListener(int id) {
        auto it = runtimeHandlers.find(id);
        if (it == runtimeHandlers.end()) return;
        runtime -= it->second;
        runtimeHandlers.erase(it);
    }
    void RemoveAllListeners() {
        runtime.Clear();
        runtimeHandlers.clear();
    }
    void AddAuthoredListener(Listener listener) { authored += Handler<Args...>(std::move(listener)); }

    void Invoke(Args... args) {
        // Both lists as they are now: a listener added during the raise waits for the next one.
        const Event<Args...> authoredNow = authored;
        const Event<Args...> runtimeNow = runtime;
        authoredNow.Invoke(args...);
        runtimeNow.Invoke(args...);
    }

    int RuntimeCount() const { return int(runtime.Count()); }
    int AuthoredCount() const { return int(authored.Count()); }

private:
    Event<Args...> authored;
    Event<Args...> runtime;
    std::map<int, Handler<Args...>> runtimeHandlers;
    int lastId = 0;
};

}  // namespace engine
