#pragma once
// The one multicast event of the game: += appends a handler, -= removes the last equal one, a
// raise calls a snapshot of the handlers in the order they joined (one joining or leaving during
// a raise does not change it), raises may nest, and a handler bound to a destroyed component is
// skipped and dropped. Used for class-level events, for delegate values such as a tween's
// completion (made from a function, joined with Append), and, as Event<R(A...)>, for hooks whose
// raise answers with the last handler's result.
//   inline static engine::Event<> OnGameStart;       OnGameStart += engine::Bind(this, &X::Start);
//   engine::Event<int()> OnAdditionalPrice;          int price = OnAdditionalPrice.Invoke();
#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/events/Handler.h"

namespace engine {

namespace detail {

template <class HandlerT, class R, class... Args>
class BasicEvent {
public:
    using HandlerType = HandlerT;

    BasicEvent() = default;
    BasicEvent(std::nullptr_t) {}
    // An event holding one handler from the start.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...> &&
                                                !std::is_base_of_v<BasicEvent, std::decay_t<F>> &&
                                                !std::is_same_v<std::decay_t<F>, HandlerT>>>
    BasicEvent(F&& fn) {
        handlers.emplace_back(std::forward<F>(fn));
    }

    BasicEvent& operator+=(HandlerType handler) {
        handlers.push_back(std::move(handler));
        return *this;
    }
    BasicEvent& operator-=(const HandlerType& handler) {
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            if (*it == handler) {
                handlers.erase(std::next(it).base());
                break;
            }
        }
        return *this;
    }
    // Joins the handlers of another event after this one's, in their order.
    void Append(const BasicEvent& other) { handlers.insert(handlers.end(), other.handlers.begin(), other.handlers.end()); }

    // Calls every live handler; answers with the last one's result (the default with none).
    R Invoke(Args... args) const {
        if constexpr (std::is_void_v<R>) {
            Visit([&](const HandlerType& h) { h(args...); });
        } else {
            R result{};
            Visit([&](const HandlerType& h) { result = h(args...); });
            return result;
        }
    }
    R operator()(Args... args) const { return Invoke(args...); }

    // Hands each live handler of a snapshot to `call`, which calls it (to guard it, say).
    template <class Call>
    void Visit(Call&& call) const {
        if (handlers.empty()) return;
        std::vector<HandlerType> snapshot = handlers;
        bool sawDead = false;
        for (const HandlerType& h : snapshot) {
            if (!h.Alive()) {
                sawDead = true;
                continue;
            }
            call(h);
        }
        if (sawDead)
            handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [](const HandlerType& h) { return !h.Alive(); }),
                           handlers.end());
    }

    // True when some handler is still live.
    bool IsSet() const {
        return std::any_of(handlers.begin(), handlers.end(), [](const HandlerType& h) { return h.Alive(); });
    }
    explicit operator bool() const { return !handlers.empty(); }
    size_t Count() const { return handlers.size(); }
    bool Empty() const { return handlers.empty(); }
    void Clear() { handlers.clear(); }

private:
    // Dead handlers are dropped during a raise, which is const.
    mutable std::vector<HandlerType> handlers;
};

}  // namespace detail

template <class... Args>
class Event : public detail::BasicEvent<Handler<Args...>, void, Args...> {
public:
    using detail::BasicEvent<Handler<Args...>, void, Args...>::BasicEvent;
    Event() = default;
};

template <class R, class... Args>
class Event<R(Args...)> : public detail::BasicEvent<Handler<R(Args...)>, R, Args...> {
public:
    using detail::BasicEvent<Handler<R(Args...)>, R, Args...>::BasicEvent;
    Event() = default;
};

}  // namespace engine
