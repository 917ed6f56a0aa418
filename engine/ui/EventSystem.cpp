/*
 * Queues pointer, key and text input and handles it in order in the runtime's input phase, turning
 * it into calls on handler components. Each Queue call first makes sure that phase is installed;
 * Process then drains the queue. A pointer event updates the data kept per pointer id, raycasts,
 * sends exits and enters, and goes on to press, release, drag or scroll. Keys and text go to the
 * selected object. When the runtime has been reset, the queue, pointers and selection are dropped
 * before anything new is handled.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Input.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// The input phase: whatever was installed before runs first, then the interface's events.
struct EventPhase {
    std::function<void()> previous;
    void operator()() const {
        if (previous) previous();
        EventSystem::Get().Process();
    }
};

bool IsFinger(int pointerId) { return pointerId >= 0; }

// The nearest object that is in both parent chains, each object counting as its own ancestor: for
// A/B and A/C it is A. Null when either is null or they share no root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* x = a; x; x = x->parent()) {
        for (GameObject* y = b; y; y = y->parent()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

}  // namespace

EventSystem& EventSystem::Get() {
    static EventSystem system;
    return system;
}

// Looks only at the outermost phase: once something else has replaced it, this is false and
// Install wraps that in turn.
bool EventSystem::IsInstalled() const {
    const auto& phase = Runtime::Get().InputPhase();
    return phase && phase.target<EventPhase>() != nullptr;
}

void EventSystem::Install() {
    Runtime& runtime = Runtime::Get();
    if (runtime.CurrentPhase() == 1) return;  // never swap the phase that is running
    if (IsInstalled()) return;
    runtime.SetInputPhase(EventPhase{runtime.InputPhase()});
    installedOnce = true;
}

void EventSystem::EnsureInstalled() {
    CheckForReset();
    Install();
}

void EventSystem::CheckForReset() {
    // Runtime::Reset sets the frame count back and clears the input phase: either one after
    // this system was installed means the old pointers, selection and queue are stale.
    Runtime& runtime = Runtime::Get();
    // Phase 1 is the input phase itself, and while it runs an empty slot is not taken as a sign of
    // a reset.
    bool phaseCleared = installedOnce && !runtime.InputPhase() && runtime.CurrentPhase() != 1;
    if (runtime.FrameCount() < lastFrame || phaseCleared) {
        Reset();
        installedOnce = false;
    }
}

void EventSystem::Reset() {
    queue.clear();
    pointers.clear();
    selected.Reset();
    selecting = false;
    Input::Reset();
    lastFrame = Runtime::Get().FrameCount();
}

void EventSystem::QueuePointer(const PointerInput& input) {
    EnsureInstalled();
    Queued q{Queued::Kind::Pointer, input, KeyCode::None, false, {}};
    queue.push_back(std::move(q));
}

void EventSystem::QueueKey(KeyCode key, bool down) {
    EnsureInstalled();
    Queued q{Queued::Kind::Key, PointerInput{}, key, down, {}};
    queue.push_back(std::move(q));
}

void EventSystem::QueueText(const std::string& utf8) {
    EnsureInstalled();
    Queued q{Queued::Kind::Text, PointerInput{}, KeyCode::None, false, utf8};
    queue.push_back(std::move(q));
}

void EventSystem::Process() {
    CheckForReset();
    long long frame = Runtime::Get().FrameCount();
    // Process may run more than once in a frame; this keeps Input from beginning the same frame
    // again.
    if (frame != lastFrame) {
        lastFrame = frame;
        Input::BeginFrame();
    }
    while (!queue.empty()) {
        // Moved out and popped before handling, so handlers can queue more input; this same loop
        // then handles it.
        Queued next = std::move(queue.front());
        queue.pop_front();
        Handle(next);
    }
}

void EventSystem::Handle(const Queued& event) {
    switch (event.kind) {
        case Queued::Kind::Pointer:
            HandlePointer(event.pointer);
            break;
        case Queued::Kind::Key:
            Input::SetKey(event.key, event.down);
            if (event.down)
                ExecuteEvents::Execute<IKeyboardInputHandler>(selected.Get(),
                                                              [&](IKeyboardInputHandler& h) { h.OnKeyDown(event.key); });
            break;
        case Queued::Kind::Text:
            Input::AddText(event.text);
            ExecuteEvents::Execute<IKeyboardInputHandler>(selected.Get(),
                                                          [&](IKeyboardInputHandler& h) { h.OnTextInput(event.text); });
            break;
    }
}

void EventSystem::HandlePointer(const PointerInput& in) {
    auto [it, inserted] = pointers.try_emplace(in.pointerId);
    PointerEventData& d = it->second;
    // Starting at the event's own position makes the first delta zero rather than a jump.
    if (inserted) {
        d.pointerId = in.pointerId;
        d.position = in.position;
    }
    switch (in.kind) {
        case PointerInput::Kind::Move:
            Moved(d, in.position, inserted);  // a pointer seen for the first time looks where it is
            break;
        case PointerInput::Kind::Down:
            // A second button pressed while one is held ends the first press, before the button is
            // overwritten, so its handlers still see the old one.
            if (d.pressed) Release(d);
            d.button = in.button;
            Input::PointerDown(in.pointerId, in.position);
            // Raycasts even without movement, as what lies under the pointer may have changed.
            Moved(d, in.position, true);
            Press(d);
            break;
        case PointerInput::Kind::Up:
            Input::PointerUp(in.pointerId, in.position);
            // Runs while still pressed, so the last stretch of movement reaches the drag before
            // the release.
            Moved(d, in.position, true);
            if (d.pressed) Release(d);
            // A lifted finger no longer hovers, so it leaves everything and is forgotten; negative
            // ids stay and keep hovering.
            if (IsFinger(in.pointerId)) {
                HandleEnterExit(d, nullptr);
                pointers.erase(in.pointerId);
            }
            break;
        case PointerInput::Kind::Scroll: {
            Input::Scrolled(in.scrollDelta);
            Moved(d, in.position, true);
            d.scrollDelta = in.scrollDelta;
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject(),
                                                            [&](IScrollHandler& h) { h.OnScroll(d); });
            d.scrollDelta = Vector2::zero();
            if (IsFinger(in.pointerId) && !d.pressed) pointers.erase(in.pointerId);
            break;
        }
    }
}

void EventSystem::Raycast(PointerEventData& d) {
    CanvasWalker::Raycast(d.position, scratch);
    d.pointerCurrentRaycast = scratch.empty() ? RaycastResult() : scratch.front();
}

// Position and delta are updated before the raycast and the handlers that read them. Without
// movement, a forced call refreshes the hover but doesn't drag.
void EventSystem::Moved(PointerEventData& d, Vector2 position, bool forceRaycast) {
    Vector2 moved = position - d.position;
    bool moving = moved.x != 0.0f || moved.y != 0.0f;
    if (!moving && !forceRaycast) return;
    d.delta = moved;
    d.position = position;
    if (moving) Input::PointerMoved(d.pointerId, position);
    Raycast(d);
    HandleEnterExit(d, d.pointerCurrentRaycast.gameObject());
    if (d.pressed && moving) ProcessDrag(d);
}

void EventSystem::Press(PointerEventData& d) {
    d.eligibleForClick = true;
    d.delta = Vector2::zero();
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.pressed = true;
    // Kept as a Ref because the handlers called below may destroy the object.
    Ref<GameObject> current(d.pointerCurrentRaycast.gameObject());
    DeselectIfSelectionChanged(current.Get());

    GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    Ref<GameObject> pressedRef(newPressed);
    // Without a press handler, the click handler becomes the press target so that Release can
    // still click it.
    if (!pressedRef) pressedRef = Ref<GameObject>(ExecuteEvents::GetEventHandler<IPointerClickHandler>(current.Get()));

    float now = Time::unscaledTime();
    // Counts repeated presses on the same object less than 0.3 seconds apart: presses at 1.0, 1.2
    // and 1.6 count 1, 2 and 1.
    if (pressedRef && pressedRef == d.lastPress && now - d.clickTime < 0.3f) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;

    d.pointerPress = pressedRef;
    d.rawPointerPress = current;
    d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(current.Get()));
    if (d.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Sends pointer up, then click or drop, then end of drag. The press is cleared in between, so
// OnEndDrag no longer sees it, while dragging stays true until that call returns.
void EventSystem::Release(PointerEventData& d) {
    d.pressed = false;
    Ref<GameObject> current(d.pointerCurrentRaycast.gameObject());
    Ref<GameObject> press = d.pointerPress;
    ExecuteEvents::Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current.Get());
    // A click needs the click handler now under the pointer to be the pressed object; a started
    // drag has cleared eligibleForClick and ends in a drop instead.
    if (press && press.Get() == clickHandler && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (d.pointerDrag && d.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(current.Get(), [&](IDropHandler& h) { h.OnDrop(d); });
    }
    d.eligibleForClick = false;
    if (press) d.lastPress = press;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    if (d.pointerDrag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag.Reset();
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    if (!d.pointerDrag) return;
    if (!d.dragging) {
        Vector2 away = d.position - d.pressPosition;
        float t = pixelDragThreshold;
        // Squares are compared to avoid a root: with a threshold of 10, a move of (6, 8) gives 100
        // and starts the drag.
        if (!d.useDragThreshold || away.x * away.x + away.y * away.y >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.Get(),
                                                      [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
            d.eligibleForClick = false;
        }
    }
    if (!d.dragging) return;
    // When the drag belongs to another object, such as a draggable parent of a button, the pressed
    // one gets its pointer up now and can't be clicked by this press.
    if (d.pointerPress && !(d.pointerPress == d.pointerDrag)) {
        Ref<GameObject> press = d.pointerPress;
        ExecuteEvents::Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.lastPress = press;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

// Updates hovered and sends exits before enters. Parents shared by the old and new object hear
// nothing: moving from A/B to A/C exits B and enters C, while A stays hovered.
void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
    Ref<GameObject> target(newEnter);
    if (!target || !d.pointerEnter) {
        // Deepest first: up from the entered object, then anything else still hovered.
        std::vector<Ref<GameObject>> leaving;
        for (GameObject* t = d.pointerEnter.Get(); t; t = t->parent()) {
            auto it = std::find(d.hovered.begin(), d.hovered.end(), Ref<GameObject>(t));
            if (it != d.hovered.end()) leaving.push_back(*it);
        }
        for (auto& h : d.hovered)
            if (std::find(leaving.begin(), leaving.end(), h) == leaving.end()) leaving.push_back(h);
        d.hovered.clear();
        for (auto& h : leaving)
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        if (!target) {
            d.pointerEnter.Reset();
            return;
        }
    }
    if (d.pointerEnter == target) return;
    GameObject* common = CommonRoot(d.pointerEnter.Get(), target.Get());
    if (GameObject* old = d.pointerEnter.Get()) {
        std::vector<Ref<GameObject>> chain;
        // The chain is gathered first, because handlers may change the parents while it is being
        // worked through.
        for (GameObject* t = old; t && t != common; t = t->parent()) chain.emplace_back(t);
        for (auto& ref : chain) {
            ExecuteEvents::Execute<IPointerExitHandler>(ref.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
            auto& h = d.hovered;
            h.erase(std::remove_if(h.begin(), h.end(), [&](const Ref<GameObject>& r) { return !r || r == ref; }), h.end());
        }
    }
    d.pointerEnter = target;
    if (!target) return;
    std::vector<Ref<GameObject>> chain;
    for (GameObject* t = target.Get(); t && t != common; t = t->parent()) chain.emplace_back(t);
    for (auto& ref : chain) {
        ExecuteEvents::Execute<IPointerEnterHandler>(ref.Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        d.hovered.push_back(ref);
    }
}

// Clears the selection unless the selected object is the one that would handle selection for this
// press. It doesn't select the new object.
void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(pressed);
    if (handler != selected.Get()) SetSelectedGameObject(nullptr);
}

// OnSelect and OnDeselect handlers can't change the selection: a nested call is logged and
// ignored. During OnDeselect the old object is still the selected one; during OnSelect the new one
// already is.
void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selecting) {
        Log::Error("EventSystem: SetSelectedGameObject was called while already selecting");
        return;
    }
    if (selected.Get() == object) return;
    selecting = true;
    Ref<GameObject> old = selected;
    ExecuteEvents::Execute<IDeselectHandler>(old.Get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    selected = Ref<GameObject>(object);
    ExecuteEvents::Execute<ISelectHandler>(selected.Get(), [](ISelectHandler& h) { h.OnSelect(); });
    selecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    CanvasWalker::Raycast(screenPoint, results);
    return results;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    CanvasWalker::Raycast(eventData.position, results);
}

// False for an unknown id, which includes a finger that has been lifted.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && bool(it->second.pointerEnter);
}

// Null for an unknown id. The result is good only while the entry exists, so don't keep it: a
// finger's is erased when it lifts, and a reset erases them all.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second;
}

// Asks about the same object that Handle sends keys and text to.
bool EventSystem::TextInputWanted() const {
    return ExecuteEvents::CanHandle<IKeyboardInputHandler>(selected.Get());
}

}  // namespace engine
