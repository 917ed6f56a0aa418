#pragma once
// The polled input of the current frame: keys, mouse buttons and touches as they stood after
// the frame's input phase. GetKeyDown(k) is true during the frame in which k went down
// (from its input phase to the next frame's), GetKeyUp likewise, GetKey while it is held.
// Mouse pointers are the negative pointer ids (-1 left, -2 right, -3 middle); touches are
// ids 0 and up, and touch 0 also counts as mouse button 0, as on a phone.
#include <string>

#include "engine/core/Vector3.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/Touch.h"

namespace engine {

class Input {
public:
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static bool anyKey();

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();

    static int touchCount();
    static Touch GetTouch(int index);
    static bool touchSupported() { return true; }

    // The text typed during this frame.
    static const std::string& inputString();

    // Fed by the EventSystem while it processes the frame's events.
    static void BeginFrame();
    static void SetKey(KeyCode key, bool down);
    static void AddText(const std::string& text);
    static void PointerDown(int pointerId, Vector2 position);
    static void PointerMoved(int pointerId, Vector2 position);
    static void PointerUp(int pointerId, Vector2 position);
    static void Scrolled(Vector2 delta);
    static void Reset();
};

}  // namespace engine
