#pragma once
// The tween runner: one component on its own scene object ("TweenHandler") that steps every
// running tween once per frame, in the order the tweens were added.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "presentation/SimpleTween/Delegates.h"
#include "presentation/SimpleTween/Tween.h"
#include "presentation/SimpleTween/TweenColor.h"
#include "presentation/SimpleTween/TweenFloat.h"
#include "presentation/SimpleTween/TweenInt.h"
#include "presentation/SimpleTween/TweenVector2.h"
#include "presentation/SimpleTween/TweenVector3.h"

namespace SimpleTween {

class SimpleTweener : public engine::Component {
public:
    int activeTweens = 0;
    std::vector<std::shared_ptr<Tween>> tweens;

    inline static engine::Ref<SimpleTweener> instance;

    // A tween from getter() to end over duration seconds (at least 0.01); the start value is
    // applied at once. With a target, the tween is dropped (no value, no callback) once the
    // target is destroyed. None for a value type the runner cannot move.
    template <class T>
    static std::shared_ptr<Tween> AddTween(Getter<std::type_identity_t<T>> getter,
                                           Setter<std::type_identity_t<T>> setter, T end, float duration,
                                           engine::Object* target = nullptr);
    // Takes the tween out at once, without its callback.
    static void RemoveTween(const std::shared_ptr<Tween>& tween);
    static void RemoveTween(const Tween* tween);

    void Update() override;

private:
    static SimpleTweener& Runner();
    static std::string TypeName(const std::type_info& type);
    static void LogUnsupported(const std::type_info& type);
    void Append(std::shared_ptr<Tween> tween, engine::Object* target);
    void RemoveAt(size_t index);

    // The walk of the running step, kept so that removals during callbacks skip nothing.
    bool walking = false;
    size_t cursor = 0;
    bool cursorRemoved = false;
};

template <class T>
std::shared_ptr<Tween> SimpleTweener::AddTween(Getter<std::type_identity_t<T>> getter,
                                               Setter<std::type_identity_t<T>> setter, T end, float duration,
                                               engine::Object* target) {
    SimpleTweener& runner = Runner();
    std::shared_ptr<Tween> made;
    if constexpr (std::is_same_v<T, float>) {
        made = std::make_shared<TweenFloat>(std::move(setter), getter(), end, duration);
    } else if constexpr (std::is_same_v<T, int>) {
        made = std::make_shared<TweenInt>(std::move(setter), getter(), end, duration);
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        made = std::make_shared<TweenVector2>(std::move(setter), getter(), end, duration);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        made = std::make_shared<TweenVector3>(std::move(setter), getter(), end, duration);
    } else if constexpr (std::is_same_v<T, engine::Color>) {
        made = std::make_shared<TweenColor>(std::move(setter), getter(), end, duration);
    } else {
        LogUnsupported(typeid(T));
        return nullptr;
    }
    runner.Append(made, target);
    return made;
}

}  // namespace SimpleTween
