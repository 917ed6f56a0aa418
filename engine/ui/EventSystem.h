#pragma once
// Turns the platform's pointer, key and text events into interface events, in frame phase 1.
// One service for the whole game (EventSystem::Get()).
//
// The platform (or UiTestDriver) queues events at any time; the queue is processed in the
// next input phase, in order. The EventSystem installs itself into phase 1 through
// Runtime::SetInputPhase, after whatever phase is already there (a platform's event pump runs
// first): on Install(), and by itself when an event is queued or a canvas is enabled outside
// phase 1 (so also after Runtime::Reset). Process() may also be called from a platform's own
// phase; it does each frame's start-of-frame work once.
//
// Routing, per pointer:
// - down: the front-most hit object (RaycastAll) is pressed; the press goes to the nearest
//   object from it upwards with an IPointerDownHandler (else the nearest click handler
//   becomes the pressed object); the nearest drag handler from it upwards is the drag target
//   and gets OnInitializePotentialDrag.
// - move: enter and exit follow the front-most hit (exit up to the common ancestor, then
//   enter down from it); while pressed, a drag begins once the pointer is pixelDragThreshold
//   (10 px) or more from the press position (at once when the drag target turned
//   useDragThreshold off): begin-drag, then a drag event per move, each carrying the movement
//   since the previous event. When the drag target is not the pressed object, the pressed
//   object gets its up when the drag begins. A drag cancels the click.
// - up: the pressed object gets up wherever the pointer is; then a click when the nearest
//   click handler over the release point is the pressed object and no drag happened;
//   otherwise after a drag, drop to the nearest drop handler from the front-most hit
//   upwards; then end-drag to the drag target. A finger's pointer then exits everything
//   and is forgotten; a mouse pointer keeps hovering.
// - Only active and enabled components receive events; inactive objects are never hit.
// - A press elsewhere than on the selected object deselects it; selectables select
//   themselves on press. Keys and typed text go to the selected object's
//   IKeyboardInputHandler, and always to Input (GetKeyDown during the frame they happened).
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem {
public:
    static EventSystem& Get();
    static EventSystem* current() { return &Get(); }

    float pixelDragThreshold = 10.0f;

    // Platform side.
    void QueuePointer(const PointerInput& input);
    void QueueKey(KeyCode key, bool down);
    void QueueText(const std::string& utf8);

    void Install();
    void EnsureInstalled();
    bool IsInstalled() const;
    void Process();
    // Forgets every pointer, the selection, the queue and the polled input (tests).
    void Reset();

    // Every hit-testable graphic under a screen point, front-most first: canvases by sorting
    // order (overlay in front of camera canvases), then draw order (later siblings in front,
    // children in front of parents). Honours raycastTarget, enabled, active, canvas groups'
    // blocksRaycasts, masks and the alpha threshold.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseLeft) const;
    const PointerEventData* GetPointerData(int pointerId) const;
    GameObject* currentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* object);
    bool alreadySelecting() const { return selecting; }
    // Whether the selected object takes typed text (the platform may start text input).
    bool TextInputWanted() const;

private:
    EventSystem() = default;

    struct Queued {
        enum class Kind { Pointer, Key, Text } kind;
        PointerInput pointer;
        KeyCode key = KeyCode::None;
        bool down = false;
        std::string text;
    };

    void CheckForReset();
    void Handle(const Queued& event);
    void HandlePointer(const PointerInput& input);
    void Raycast(PointerEventData& data);
    void Moved(PointerEventData& data, Vector2 position, bool forceRaycast);
    void Press(PointerEventData& data);
    void Release(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* pressed);

    std::deque<Queued> queue;
    std::map<int, PointerEventData> pointers;
    std::vector<RaycastResult> scratch;
    Ref<GameObject> selected;
    bool selecting = false;
    bool installedOnce = false;
    long long lastFrame = -1;
};

}  // namespace engine
