/*
 * Pairs a raw pointer with the target's shared token and checks the token before giving the
 * pointer out. The token outlives the object while a handle holds it, so the check never reads
 * freed memory.
 */
#pragma once
// A weak handle to an object or component: reads as none once its target is destroyed.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr(target), token(TokenOf(target)) {
        if (!token) ptr = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return token && token->alive ? ptr : nullptr; }
    // None when the target is gone, so test the handle before using it.
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Two handles whose targets are gone compare equal, as both read as none.
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { ptr = nullptr; token.reset(); }

private:
    static TokenPtr TokenOf(T* target) {
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(target)->Token();
        } else {
            // For a type not derived from Object, such as an interface, the token is sought
            // through the complete object; without one the handle is empty.
            auto* object = dynamic_cast<const Object*>(target);
            return object ? object->Token() : nullptr;
        }
    }

    T* ptr = nullptr;
    TokenPtr token;
};

}  // namespace engine
