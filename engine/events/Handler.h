#pragma once
// One handler of an event: a function, its identity for removal, and the component it is bound
// to (skipped and dropped once that component is destroyed). Handler<A...> returns nothing;
// Handler<R(A...)> returns R, for events whose raise gives an answer.
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace detail {

template <class Derived, class R, class... Args>
class BasicHandler;

// True for any handler type (both forms, Handler<A...> and Handler<void(A...)>).
template <class T>
struct IsHandler {
    template <class D, class R, class... A>
    static std::true_type Test(const BasicHandler<D, R, A...>*);
    static std::false_type Test(...);
    static constexpr bool value = decltype(Test(static_cast<const T*>(nullptr)))::value;
};

template <class Derived, class R, class... Args>
class BasicHandler {
public:
    BasicHandler() = default;
    // A free function or lambda; keep the handler to remove it later.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...> && !IsHandler<std::decay_t<F>>::value>>
    BasicHandler(F&& fn) : function(std::forward<F>(fn)), key(NextKey()) {}
    // The other form of the same handler (a member bound for Event<A...> joining an
    // Event<void(A...)>): it keeps its identity and the component it is bound to.
    template <class Other, class = std::enable_if_t<!std::is_same_v<Other, Derived>>>
    BasicHandler(const BasicHandler<Other, R, Args...>& other)
        : function(other.function), key(other.key), owner(other.owner) {}

    template <class C, class M>
    static Derived Member(C* target, M method) {
        Derived h;
        h.function = [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
        h.key.assign(reinterpret_cast<const char*>(&target), sizeof(target));
        h.key.append(reinterpret_cast<const char*>(&method), sizeof(method));
        if constexpr (std::is_base_of_v<Object, C>) h.owner = static_cast<const Object*>(target)->Token();
        else if (auto* object = dynamic_cast<const Object*>(target)) h.owner = object->Token();
        return h;
    }

    bool operator==(const BasicHandler& o) const { return key == o.key; }
    bool Alive() const { return !owner || owner->alive; }
    bool Bound() const { return bool(owner); }
    R operator()(Args... args) const { return function(std::forward<Args>(args)...); }

private:
    template <class, class, class...>
    friend class BasicHandler;

    static std::string NextKey() {
        static std::atomic<unsigned long long> counter{0};
        unsigned long long id = ++counter;
        std::string k(1, '\0');
        k.append(reinterpret_cast<const char*>(&id), sizeof(id));
        return k;
    }

    std::function<R(Args...)> function;
    std::string key;
    TokenPtr owner;
};

}  // namespace detail

template <class... Args>
class Handler : public detail::BasicHandler<Handler<Args...>, void, Args...> {
public:
    using detail::BasicHandler<Handler<Args...>, void, Args...>::BasicHandler;
    Handler() = default;
};

template <class R, class... Args>
class Handler<R(Args...)> : public detail::BasicHandler<Handler<R(Args...)>, R, Args...> {
public:
    using detail::BasicHandler<Handler<R(Args...)>, R, Args...>::BasicHandler;
    Handler() = default;
};

namespace detail {
template <class R, class... A>
using HandlerFor = std::conditional_t<std::is_void_v<R>, Handler<A...>, Handler<R(A...)>>;

template <class C, class R, class... A>
HandlerFor<R, A...> BindMember(C* target, R (C::*method)(A...)) {
    return HandlerFor<R, A...>::Member(target, method);
}
template <class C, class R, class... A>
HandlerFor<R, A...> BindMember(C* target, R (C::*method)(A...) const) {
    return HandlerFor<R, A...>::Member(target, method);
}
}  // namespace detail

// Bind(this, &TipCell::ResetTip): a handler that equals every other Bind of the same pair.
template <class C, class M>
auto Bind(C* target, M method) {
    return detail::BindMember(target, method);
}

}  // namespace engine
