#pragma once
// One handler of a class-level event: a function, its identity for removal, and the
// component it is bound to (skipped and dropped once that component is destroyed).
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Handler {
public:
    Handler() = default;
    // A free function or lambda; keep the handler to remove it later.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Handler>>>
    Handler(F&& fn) : function(std::forward<F>(fn)), key(NextKey()) {}

    template <class C, class M>
    static Handler Member(C* target, M method) {
        Handler h;
        h.function = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        h.key.assign(reinterpret_cast<const char*>(&target), sizeof(target));
        h.key.append(reinterpret_cast<const char*>(&method), sizeof(method));
        if constexpr (std::is_base_of_v<Object, C>) h.owner = static_cast<const Object*>(target)->Token();
        else if (auto* object = dynamic_cast<const Object*>(target)) h.owner = object->Token();
        return h;
    }

    bool operator==(const Handler& o) const { return key == o.key; }
    bool Alive() const { return !owner || owner->alive; }
    bool Bound() const { return owner != nullptr; }
    void operator()(Args... args) const { function(std::forward<Args>(args)...); }

private:
    static std::string NextKey() {
        static std::atomic<unsigned long long> counter{0};
        unsigned long long id = ++counter;
        std::string k(1, '\0');
        k.append(reinterpret_cast<const char*>(&id), sizeof(id));
        return k;
    }

    std::function<void(Args...)> function;
    std::string key;
    std::shared_ptr<ObjectToken> owner;
};

namespace detail {
template <class C, class R, class... A>
Handler<A...> BindMember(C* target, R (C::*method)(A...)) {
    return Handler<A...>::Member(target, method);
}
template <class C, class R, class... A>
Handler<A...> BindMember(C* target, R (C::*method)(A...) const) {
    return Handler<A...>::Member(target, method);
}
}  // namespace detail

// Bind(this, &TipCell::ResetTip): a handler that equals every other Bind of the same pair.
template <class C, class M>
auto Bind(C* target, M method) {
    return detail::BindMember(target, method);
}

}  // namespace engine
