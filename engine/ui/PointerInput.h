#pragma once
// One pointer event as the platform queues it: a finger or mouse button going down, moving,
// going up, or a wheel scroll. Positions are screen pixels from the bottom-left.
// Pointer ids: mouse buttons -1 (left), -2 (right), -3 (middle); fingers 0 and up.
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

struct PointerInput {
    enum class Kind { Down, Move, Up, Scroll };

    Kind kind = Kind::Move;
    int pointerId = PointerEventData::kMouseLeft;
    Vector2 position;
    PointerButton button = PointerButton::Left;
    Vector2 scrollDelta;

    static PointerInput Down(int id, Vector2 p, PointerButton b = PointerButton::Left) {
        return {Kind::Down, id, p, b, {}};
    }
    static PointerInput Move(int id, Vector2 p) { return {Kind::Move, id, p, PointerButton::Left, {}}; }
    static PointerInput Up(int id, Vector2 p, PointerButton b = PointerButton::Left) { return {Kind::Up, id, p, b, {}}; }
    static PointerInput Scroll(int id, Vector2 p, Vector2 delta) {
        return {Kind::Scroll, id, p, PointerButton::Left, delta};
    }
};

}  // namespace engine
