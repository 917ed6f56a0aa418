#pragma once
// The callables of a tween: a getter and a setter of the animated property, and a completion
// callback that may hold several targets, run in the order they were joined.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace SimpleTween {

template <class T>
using Getter = std::function<T()>;

template <class T>
using Setter = std::function<void(T val)>;

class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&> &&
                                                !std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F&& target) {
        targets.emplace_back(std::forward<F>(target));
    }

    Callback& operator+=(const Callback& other) {
        targets.insert(targets.end(), other.targets.begin(), other.targets.end());
        return *this;
    }
    void operator()() const {
        const auto run = targets;  // a target may replace this callback while it runs
        for (const auto& target : run) target();
    }
    explicit operator bool() const { return !targets.empty(); }

private:
    std::vector<std::function<void()>> targets;
};

}  // namespace SimpleTween
