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
#include <memory>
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
        Own().emplace_back(std::forward<F>(fn));
    }

    BasicEvent& operator+=(HandlerType handler) {
        Own().push_back(std::move(handler));
        return *this;
    }
    BasicEvent& operator-=(const HandlerType& handler) {
        if (Empty()) return *this;
        for (auto it = handlers->rbegin(); it != handlers->rend(); ++it) {
            if (*it == handler) {
                const auto at = std::next(it).base() - handlers->begin();
                std::vector<HandlerType>& own = Own();
                own.erase(own.begin() + at);
                break;
            }
        }
        return *this;
    }
    // Joins the handlers of another event after this one's, in their order.
    void Append(const BasicEvent& other) {
        if (other.Empty()) return;
        const List joined = other.handlers;  // the same event appended to itself
        std::vector<HandlerType>& own = Own();
        own.insert(own.end(), joined->begin(), joined->end());
    }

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
        if (Empty()) return;
        const List snapshot = handlers;  // shared until the event changes during the raise
        bool sawDead = false;
        for (const HandlerType& h : *snapshot) {
            if (!h.Alive()) {
                sawDead = true;
                continue;
            }
            call(h);
        }
        if (sawDead && !Empty()) {
            std::vector<HandlerType>& own = Own();
            own.erase(std::remove_if(own.begin(), own.end(), [](const HandlerType& h) { return !h.Alive(); }), own.end());
        }
    }

    // True when some handler is still live.
    bool IsSet() const {
        return !Empty() &&
               std::any_of(handlers->begin(), handlers->end(), [](const HandlerType& h) { return h.Alive(); });
    }
    explicit operator bool() const { return !Empty(); }
    size_t Count() const { return handlers ? handlers->size() : 0; }
    bool Empty() const { return !handlers || handlers->empty(); }
    void Clear() { handlers.reset(); }

private:
    using List = std::shared_ptr<std::vector<HandlerType>>;

    // The list to change: a raise in progress (or a copy of the event) keeps the one it holds.
    std::vector<HandlerType>& Own() const {
        if (!handlers) handlers = std::make_shared<std::vector<HandlerType>>();
        else if (handlers.use_count() > 1) handlers = std::make_shared<std::vector<HandlerType>>(*handlers);
        return *handlers;
    }

    // Dead handlers are dropped during a raise, which is const. Copies of the event and raises
    // share the list until one of them changes it.
    mutable List handlers;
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
