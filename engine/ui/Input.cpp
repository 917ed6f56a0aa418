/*
 * Holds one shared record of keys, buttons, touches and typed text that the feeding calls write
 * and the query calls read. BeginFrame has to run before a frame's events are fed, since it clears
 * what lasts one frame (presses, releases, scroll, text) and keeps what is held. Several events in
 * one frame add up: a quick tap shows as both down and up.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <bitset>
#include <vector>

namespace engine {

namespace {

struct State {
    // held lasts until the release; down and up mark the change and last one frame.
    std::bitset<kKeyCodeLimit> held, down, up;
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    Vector2 mouse;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::string typed;
};

State& S() {
    static State state;
    return state;
}

int Index(KeyCode key) {
    int k = int(key);
    // Codes out of range share slot 0, which SetKey refuses to write, so queries for them answer
    // false.
    return k >= 0 && k < kKeyCodeLimit ? k : 0;
}

// Mouse button of a pointer: -1 -> 0, -2 -> 1, -3 -> 2, touch 0 -> 0; else none.
int ButtonOf(int pointerId) {
    // The first finger shares button 0 with the left mouse button, so code that polls the mouse
    // also works by touch.
    if (pointerId == 0) return 0;
    if (pointerId < 0 && pointerId >= -3) return -pointerId - 1;
    return -1;
}

Touch* FindTouch(int id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

}  // namespace

bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::None && S().down.test(size_t(Index(key))); }
bool Input::GetKey(KeyCode key) { return key != KeyCode::None && S().held.test(size_t(Index(key))); }
bool Input::GetKeyUp(KeyCode key) { return key != KeyCode::None && S().up.test(size_t(Index(key))); }
bool Input::anyKeyDown() { return S().down.any() || S().mouseDown[0] || S().mouseDown[1] || S().mouseDown[2]; }
bool Input::anyKey() { return S().held.any() || S().mouseHeld[0] || S().mouseHeld[1] || S().mouseHeld[2]; }

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[b]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouseHeld[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[b]; }
Vector3 Input::mousePosition() { return Vector3(S().mouse); }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() { return int(S().touches.size()); }
Touch Input::GetTouch(int index) {
    // An index outside the list gives a default Touch instead of reading past the end.
    if (index < 0 || index >= touchCount()) return Touch();
    return S().touches[size_t(index)];
}

const std::string& Input::inputString() { return S().typed; }

void Input::BeginFrame() {
    State& s = S();
    s.down.reset();
    s.up.reset();
    for (int i = 0; i < 3; ++i) s.mouseDown[i] = s.mouseUp[i] = false;
    s.scroll = Vector2::zero();
    s.typed.clear();
    // Finished touches stay listed through the frame in which they ended, so that polling code
    // sees the end, and go at the start of the next one.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (Touch& t : s.touches) {
        // A finger that sends no event this frame then reads as resting, with no movement.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
}

void Input::SetKey(KeyCode key, bool isDown) {
    State& s = S();
    size_t k = size_t(Index(key));
    if (k == 0) return;
    if (isDown) {
        // A key-down for a key already held, such as a key repeat, is not a new press.
        if (!s.held.test(k)) s.down.set(k);
        s.held.set(k);
    } else {
        // A release without a known press is not reported.
        if (s.held.test(k)) s.up.set(k);
        s.held.reset(k);
    }
}

void Input::AddText(const std::string& text) { S().typed += text; }

void Input::PointerDown(int id, Vector2 p) {
    State& s = S();
    int b = ButtonOf(id);
    if (b >= 0) {
        if (!s.mouseHeld[b]) s.mouseDown[b] = true;
        s.mouseHeld[b] = true;
        s.mouse = p;
    }
    if (id >= 0) {
        Touch* t = FindTouch(id);
        // An id still listed, even as ended, has its entry restarted, so no id appears twice.
        if (!t) {
            s.touches.push_back(Touch{});
            t = &s.touches.back();
        }
        t->fingerId = id;
        t->position = p;
        t->deltaPosition = Vector2::zero();
        t->phase = TouchPhase::Began;
    }
}

void Input::PointerMoved(int id, Vector2 p) {
    State& s = S();
    if (id < 0 || id == 0) s.mouse = p;
    if (Touch* t = id >= 0 ? FindTouch(id) : nullptr) {
        // Movement is summed over the frame: moves from 10 to 13 and on to 18 give a delta of 8,
        // not 5.
        t->deltaPosition += p - t->position;
        t->position = p;
        // A touch that began this frame stays Began although it has moved, so its start is not
        // missed.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    }
}

void Input::PointerUp(int id, Vector2 p) {
    State& s = S();
    int b = ButtonOf(id);
    if (b >= 0) {
        if (s.mouseHeld[b]) s.mouseUp[b] = true;
        s.mouseHeld[b] = false;
        s.mouse = p;
    }
    if (Touch* t = id >= 0 ? FindTouch(id) : nullptr) {
        t->deltaPosition += p - t->position;
        t->position = p;
        t->phase = TouchPhase::Ended;
    }
}

void Input::Scrolled(Vector2 delta) { S().scroll += delta; }

void Input::Reset() { S() = State(); }

}  // namespace engine
