/*
 * Translates SDL events into entries of the EventSystem's queue; the interface sees none of them
 * until Dispatch processes it, so a frame's events go through Handle first. Mouse and touch
 * positions arrive in different units, and both end in ToScreen. The finger map links a touch's
 * down, moves and up under one pointer id, and textInput remembers the last state given to SDL so
 * that Dispatch calls it only on a change.
 */
#include "platform/sdl/PointerFeeder.h"

#include <SDL2/SDL.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"
#include "platform/sdl/Letterbox.h"

namespace engine {

namespace {

// Fills in the button and returns its pointer id; a side button falls to the default and acts as
// the left one.
int MouseId(Uint8 button, PointerButton& which) {
    switch (button) {
        case SDL_BUTTON_RIGHT: which = PointerButton::Right; return PointerEventData::kMouseRight;
        case SDL_BUTTON_MIDDLE: which = PointerButton::Middle; return PointerEventData::kMouseMiddle;
        default: which = PointerButton::Left; return PointerEventData::kMouseLeft;
    }
}

}  // namespace

// The letterbox counts y downwards and the interface upwards, so y is flipped: reference point
// (100, 80) becomes (100, 1000).
Vector2 PointerFeeder::ToScreen(Vector2 windowPixel, const Letterbox& box) {
    Vector2 reference = box.ToReference(windowPixel);
    return {reference.x, Letterbox::kReferenceHeight - reference.y};
}

// Looks up a finger's pointer id and, with claim, gives a new finger the lowest one not in use:
// with 0 and 1 held and 0 lifted, the next finger gets 0. Without claim an unknown finger yields
// -100, which is negative like the mouse ids but equal to none of them.
int PointerFeeder::FingerId(int64_t sdlFinger, bool claim) {
    auto it = fingers.find(sdlFinger);
    if (it != fingers.end()) return it->second;
    if (!claim) return -100;
    auto used = [this](int candidate) {
        for (auto& [finger, id] : fingers)
            if (id == candidate) return true;
        return false;
    };
    int id = 0;
    while (used(id)) ++id;
    fingers[sdlFinger] = id;
    return id;
}

void PointerFeeder::Handle(const SDL_Event& e, const Letterbox& box, Vector2 scale) {
    EventSystem& events = EventSystem::Get();
    auto mouseAt = [&](int x, int y) { return ToScreen({x * scale.x, y * scale.y}, box); };
    // SDL gives finger positions as fractions of the window, so they need the pixel size and not
    // the scale: 0.5 across 1280 pixels is 640.
    auto fingerAt = [&](float x, float y) {
        return ToScreen({x * float(box.WindowWidth()), y * float(box.WindowHeight())}, box);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL makes up from touches are dropped here and below; the finger
            // events already bring the same touch, which would otherwise count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            PointerButton button;
            int id = MouseId(e.button.button, button);
            Vector2 p = mouseAt(e.button.x, e.button.y);
            events.QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Down(id, p, button)
                                                              : PointerInput::Up(id, p, button));
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Vector2 p = mouseAt(e.motion.x, e.motion.y);
            // The left pointer moves even with no button down, which carries hovering; the right
            // and middle ones follow only while their button is held.
            events.QueuePointer(PointerInput::Move(PointerEventData::kMouseLeft, p));
            if (e.motion.state & SDL_BUTTON_RMASK) events.QueuePointer(PointerInput::Move(PointerEventData::kMouseRight, p));
            if (e.motion.state & SDL_BUTTON_MMASK)
                events.QueuePointer(PointerInput::Move(PointerEventData::kMouseMiddle, p));
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            int x = 0, y = 0;
            // The position is asked of SDL here, so it is the mouse's latest known one.
            SDL_GetMouseState(&x, &y);
            events.QueuePointer(PointerInput::Scroll(PointerEventData::kMouseLeft, mouseAt(x, y),
                                                     {e.wheel.preciseX, e.wheel.preciseY}));
            return;
        }
        case SDL_FINGERDOWN:
            events.QueuePointer(PointerInput::Down(FingerId(e.tfinger.fingerId, true), fingerAt(e.tfinger.x, e.tfinger.y)));
            return;
        case SDL_FINGERMOTION: {
            int id = FingerId(e.tfinger.fingerId, false);
            // A finger whose press was not seen has no id, and its moves are dropped.
            if (id >= 0) events.QueuePointer(PointerInput::Move(id, fingerAt(e.tfinger.x, e.tfinger.y)));
            return;
        }
        case SDL_FINGERUP: {
            int id = FingerId(e.tfinger.fingerId, false);
            if (id < 0) return;
            // Frees the id for the next finger; the local copy still names this one, and its Up is
            // queued before a later Down can claim the same id.
            fingers.erase(e.tfinger.fingerId);
            events.QueuePointer(PointerInput::Up(id, fingerAt(e.tfinger.x, e.tfinger.y)));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            KeyCode key = MapKey(e.key.keysym.sym);
            if (key != KeyCode::None) events.QueueKey(key, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_TEXTINPUT: events.QueueText(e.text.text); return;
        default: return;
    }
}

void PointerFeeder::Dispatch(bool otherWantsText) {
    EventSystem& events = EventSystem::Get();
    events.Process();
    bool wanted = events.TextInputWanted() || otherWantsText;
    if (wanted != textInput) {
        textInput = wanted;
        if (wanted) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
}

KeyCode PointerFeeder::MapKey(int k) {
    // Letters, digits and the plain ASCII keys share their numbers.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return KeyCode(k);
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_CLEAR: return KeyCode::Clear;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_PAUSE: return KeyCode::Pause;
        case SDLK_ESCAPE: return KeyCode::Escape;
        // The system's back button arrives as its own key and is treated as Escape.
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_MENU: return KeyCode::Menu;
        default: break;
    }
    // Relies on both enums numbering keypad 1 to 9 in a row: keypad 3 becomes Keypad1 + 2. SDL
    // places keypad 0 after 9, so it has its own case above.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode(int(KeyCode::Keypad1) + (k - SDLK_KP_1));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

}  // namespace engine
