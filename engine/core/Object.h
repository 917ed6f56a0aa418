#pragma once
// The base of scene objects and components: what weak handles watch.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

// Shared between an object and its handles; cleared when the object is destroyed. Objects
// live on the main thread, so the count of holders is a plain number.
struct ObjectToken {
    bool alive = true;
    uint32_t holders = 0;
};

// A counted hold on a token (the object itself holds one while it exists).
class TokenPtr {
public:
    TokenPtr() = default;
    TokenPtr(std::nullptr_t) {}
    explicit TokenPtr(ObjectToken* token) : token(token) {
        if (token) ++token->holders;
    }
    TokenPtr(const TokenPtr& other) : TokenPtr(other.token) {}
    TokenPtr(TokenPtr&& other) noexcept : token(std::exchange(other.token, nullptr)) {}
    TokenPtr& operator=(const TokenPtr& other) {
        if (other.token) ++other.token->holders;
        Release();
        token = other.token;
        return *this;
    }
    TokenPtr& operator=(TokenPtr&& other) noexcept {
        if (this != &other) {
            Release();
            token = std::exchange(other.token, nullptr);
        }
        return *this;
    }
    ~TokenPtr() { Release(); }

    ObjectToken* get() const { return token; }
    ObjectToken* operator->() const { return token; }
    explicit operator bool() const { return token != nullptr; }
    void reset() {
        Release();
        token = nullptr;
    }

private:
    void Release() {
        if (token && --token->holders == 0) delete token;
    }
    ObjectToken* token = nullptr;
};

class Object {
public:
    Object() = default;
    virtual ~Object() {
        if (token) token->alive = false;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Read from the object itself: no handle needs to exist for it.
    bool IsAlive() const { return alive; }
    // The token handles share, made when the first handle asks for it.
    const TokenPtr& Token() const {
        if (!token) {
            token = TokenPtr(new ObjectToken);
            token->alive = alive;
        }
        return token;
    }

protected:
    void MarkDestroyed() {
        alive = false;
        if (token) token->alive = false;
    }

private:
    mutable TokenPtr token;
    bool alive = true;
};

}  // namespace engine
