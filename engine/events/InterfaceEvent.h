#pragma once
// The event list of an interface widget (a button's click, a slider's change): authored
// listeners come from the scene data, runtime listeners from code. RemoveAllListeners
// removes the runtime ones only.
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class InterfaceEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        runtime.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void RemoveListener(int id) {
        for (auto it = runtime.begin(); it != runtime.end(); ++it) {
            if (it->id == id) {
                runtime.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() { runtime.clear(); }
    void AddAuthoredListener(Listener listener) { authored.push_back({++lastId, std::move(listener)}); }

    // Authored listeners first, then runtime ones, each in the order added.
    void Invoke(Args... args) {
        std::vector<Entry> snapshot = authored;
        snapshot.insert(snapshot.end(), runtime.begin(), runtime.end());
        for (const Entry& e : snapshot) e.listener(args...);
    }

    int RuntimeCount() const { return int(runtime.size()); }
    int AuthoredCount() const { return int(authored.size()); }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> authored;
    std::vector<Entry> runtime;
    int lastId = 0;
};

}  // namespace engine
