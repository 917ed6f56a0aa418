#pragma once
// The base of scene objects and components: what weak handles watch.
#include <memory>

namespace engine {

// Shared between an object and its handles; cleared when the object is destroyed.
struct ObjectToken {
    bool alive = true;
};

class Object {
public:
    Object() : token(std::make_shared<ObjectToken>()) {}
    virtual ~Object() { token->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return token->alive; }
    const std::shared_ptr<ObjectToken>& Token() const { return token; }

protected:
    void MarkDestroyed() { token->alive = false; }

private:
    std::shared_ptr<ObjectToken> token;
};

}  // namespace engine
