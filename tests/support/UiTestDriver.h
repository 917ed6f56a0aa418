#pragma once
// Operates the interface the way a player does, for tests and bots: every action queues the
// same pointer and key events the platform queues (never calling handlers), then steps one
// frame so the input phase delivers them. With autoStep off nothing is stepped and the
// caller steps frames itself.
//   UiTestDriver ui([&] { platform.Step(); });
//   ui.TapObject(playButton);
//   ui.Drag({100, 100}, {400, 100}, 5);
#include <functional>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/ui/KeyCode.h"

namespace engine {

class GameObject;
struct PointerInput;

class UiTestDriver {
public:
    // Steps frames with stepFrame; none: Runtime::Get().Step(1/60 s).
    explicit UiTestDriver(std::function<void()> stepFrame = nullptr);

    // Finger 0 by default; the mouse is PointerEventData::kMouseLeft.
    int pointerId = 0;
    bool autoStep = true;
    // Where pointer events go: none, the event system's queue; a test on a real display sends
    // them through the display server's pointer instead.
    std::function<void(const PointerInput&)> sendPointer;

    void Press(Vector2 screenPoint);
    void Move(Vector2 screenPoint);
    void Release(Vector2 screenPoint);
    // Press and release at one point, a frame each.
    void Tap(Vector2 screenPoint);
    // Press at from, steps moves along the straight line to to (a frame each), release at to.
    void Drag(Vector2 from, Vector2 to, int steps);
    // Taps the centre of the object's rectangle; false (logged) when it has none or is not
    // under an enabled canvas.
    bool TapObject(GameObject* object);
    // The screen point of the centre of an object's rectangle, or none.
    static bool ScreenCenter(GameObject* object, Vector2& out);

    // Key down in one frame, up in the next.
    void PressKey(KeyCode key);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void Type(const std::string& utf8);

    void Step();

private:
    void Send(const PointerInput& input);

    std::function<void()> stepFrame;
};

}  // namespace engine
