/*
 * Turns taps, drags, keys and text into input events, each followed by its own Step. Pointer
 * actions pass through Send, which picks the route; key and text actions go straight to the
 * EventSystem's queue. TapObject first resolves an object to a screen point, then follows the same
 * path as Tap.
 */
#include "support/UiTestDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/util/Log.h"

namespace engine {

UiTestDriver::UiTestDriver(std::function<void()> step) : stepFrame(std::move(step)) {
    EventSystem::Get().EnsureInstalled();
}

void UiTestDriver::Step() {
    if (!autoStep) return;
    if (stepFrame) stepFrame();
    else Runtime::Get().Step(1.0f / 60.0f);
}

void UiTestDriver::Send(const PointerInput& input) {
    if (sendPointer) sendPointer(input);
    else EventSystem::Get().QueuePointer(input);
    Step();
}

void UiTestDriver::Press(Vector2 p) { Send(PointerInput::Down(pointerId, p)); }
void UiTestDriver::Move(Vector2 p) { Send(PointerInput::Move(pointerId, p)); }
void UiTestDriver::Release(Vector2 p) { Send(PointerInput::Up(pointerId, p)); }

void UiTestDriver::Tap(Vector2 p) {
    Press(p);
    Release(p);
}

void UiTestDriver::Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    // With zero or negative steps the loop would send no move between press and release.
    if (steps < 1) steps = 1;
    // Counting from 1 skips the point already pressed: x from 100 to 400 in 5 steps moves to 160,
    // 220, 280, 340 and 400, so the release comes where the last move ended.
    for (int i = 1; i <= steps; ++i) Move(Vector2::Lerp(from, to, float(i) / float(steps)));
    Release(to);
}

bool UiTestDriver::ScreenCenter(GameObject* object, Vector2& out) {
    if (!object || !object->IsAlive()) return false;
    RectTransform* rt = RectTransform::Of(*object);
    if (!rt) return false;
    bool underCanvas = false;
    // The climb starts at the object itself, so its own canvas counts; a disabled canvas is passed
    // over and an enabled one further up still qualifies.
    for (GameObject* at = object; at && !underCanvas; at = at->parent())
        if (Canvas* c = Canvas::On(*at); c && c->isActiveAndEnabled()) underCanvas = true;
    if (!underCanvas) return false;
    out = RectTransformUtility::ScreenCenterOf(*rt);
    return true;
}

bool UiTestDriver::TapObject(GameObject* object) {
    Vector2 centre;
    if (!ScreenCenter(object, centre)) {
        Log::Error("UiTestDriver: '" + (object ? object->name : std::string("none")) +
                   "' has no rectangle under an enabled canvas to tap");
        return false;
    }
    Tap(centre);
    return true;
}

void UiTestDriver::KeyDown(KeyCode key) {
    EventSystem::Get().QueueKey(key, true);
    Step();
}

void UiTestDriver::KeyUp(KeyCode key) {
    EventSystem::Get().QueueKey(key, false);
    Step();
}

void UiTestDriver::PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void UiTestDriver::Type(const std::string& utf8) {
    EventSystem::Get().QueueText(utf8);
    Step();
}

}  // namespace engine
