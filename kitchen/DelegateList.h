#pragma once
// A multicast function hook with a result: listeners are called in the order they joined and
// the last one's result is the answer (the default value when there is none). Listeners bound
// to a component are skipped and dropped once that component is destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

template <class R, class... Args>
class DelegateList {
public:
    using Function = std::function<R(Args...)>;

    // Returns an id for Remove. An owner, when given, ties the listener's life to it.
    int Add(Function function, const engine::Object* owner = nullptr) {
        entries.push_back({++lastId, std::move(function), owner ? owner->Token() : nullptr, owner != nullptr});
        return lastId;
    }
    void Remove(int id) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->id == id) {
                entries.erase(it);
                return;
            }
        }
    }
    // Replaces every listener by this one.
    int Set(Function function, const engine::Object* owner = nullptr) {
        entries.clear();
        return Add(std::move(function), owner);
    }
    void Clear() { entries.clear(); }

    bool IsSet() const {
        for (const Entry& e : entries)
            if (e.Alive()) return true;
        return false;
    }
    int Count() const { return int(entries.size()); }

    R Invoke(Args... args) {
        std::vector<Entry> snapshot = entries;
        R result{};
        for (const Entry& e : snapshot) {
            if (e.Alive()) result = e.function(args...);
        }
        return result;
    }

private:
    struct Entry {
        int id;
        Function function;
        std::shared_ptr<engine::ObjectToken> owner;
        bool bound;
        bool Alive() const { return !bound || (owner && owner->alive); }
    };
    std::vector<Entry> entries;
    int lastId = 0;
};
