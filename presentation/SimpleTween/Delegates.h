#pragma once
// The callables of a tween: a getter and a setter of the animated property, and a completion
// callback that may hold several targets, run in the order they were joined.
#include <functional>

#include "engine/events/Event.h"

namespace SimpleTween {

template <class T>
using Getter = std::function<T()>;

template <class T>
using Setter = std::function<void(T val)>;

// A no-argument delegate: made from a function, joined with others by Append, run in order.
using Callback = engine::Event<>;

}  // namespace SimpleTween
