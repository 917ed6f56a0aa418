/*
 * Owns the running tweens and advances them from one Update. AddTween creates the runner on demand
 * and appends to its list; Update steps each tween, runs the callback of a finished one and
 * removes it. Setters and callbacks may add or remove tweens during that walk, so RemoveAt and
 * Update share a cursor.
 */
#include "presentation/SimpleTween/SimpleTweener.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Log.h"

namespace SimpleTween {

REGISTER_COMPONENT(SimpleTweener);

SimpleTweener& SimpleTweener::Runner() {
    // The reference is empty before the first use and after the runner is destroyed; either way a
    // new one starts with an empty list.
    if (!instance) {
        auto* handler = engine::GameObject::Create("TweenHandler");
        instance = handler->AddComponent<SimpleTweener>();
    }
    return *instance;
}

std::string SimpleTweener::TypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    // The demangled name is allocated with malloc and belongs to the caller; freeing null is
    // allowed.
    std::free(readable);
    return name;
}

void SimpleTweener::LogUnsupported(const std::type_info& type) {
    engine::Log::Error("Tween type not supported " + TypeName(type));
}

void SimpleTweener::Append(std::shared_ptr<Tween> tween, engine::Object* target) {
    if (target) tween->SetTarget(target);
    tweens.push_back(std::move(tween));
}

void SimpleTweener::RemoveTween(const std::shared_ptr<Tween>& tween) { RemoveTween(tween.get()); }

void SimpleTweener::RemoveTween(const Tween* tween) {
    if (!instance || !tween) return;
    auto& list = instance->tweens;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& t) { return t.get() == tween; });
    if (it != list.end()) instance->RemoveAt(size_t(it - list.begin()));
}

void SimpleTweener::RemoveAt(size_t index) {
    tweens.erase(tweens.begin() + std::ptrdiff_t(index));
    if (!walking) return;
    // Erasing an earlier entry shifts the rest down: with the cursor at 3, removing index 1 moves
    // the current tween to 2. If the current one goes, its successor already sits at the cursor,
    // so Update must not advance.
    if (index < cursor) --cursor;
    else if (index == cursor) cursorRemoved = true;
}

void SimpleTweener::Update() {
    const float dT = engine::Time::deltaTime();
    walking = true;
    cursor = 0;
    // The length is read again before each tween: tweens added on the way run this frame.
    while (cursor < tweens.size()) {
        cursorRemoved = false;
        // This copy keeps the tween alive when its own setter or callback removes it from the
        // list.
        std::shared_ptr<Tween> tween = tweens[cursor];
        if (tween->TargetLost()) {
            RemoveAt(cursor);
            continue;
        }
        tween->Update(dT);
        if (!cursorRemoved && tween->TargetLost()) {
            RemoveAt(cursor);  // the setter destroyed its own target
            continue;
        }
        if (tween->IsComplete()) {
            if (tween->callback) tween->callback();
            // If the callback already removed this tween, the cursor points at the next one, which
            // must stay.
            if (!cursorRemoved) RemoveAt(cursor);
            continue;
        }
        if (!cursorRemoved) ++cursor;
    }
    walking = false;
    activeTweens = int(tweens.size());
}

}  // namespace SimpleTween
