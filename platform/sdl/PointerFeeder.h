#pragma once
// Feeds SDL's mouse, touch, wheel, key and text events to the EventSystem: positions go
// through the letterbox into screen points (1920 x 1080, from the bottom left), mouse buttons
// are pointers -1, -2 and -3, each finger takes the lowest free id from 0, and Escape is the
// back key like any other key.
#include <cstdint>
#include <map>

#include "engine/core/Vector2.h"
#include "engine/ui/KeyCode.h"

union SDL_Event;

namespace engine {

class Letterbox;

class PointerFeeder {
public:
    // One SDL event; windowToPixels scales window points to drawing pixels (high-DPI).
    void Handle(const SDL_Event& event, const Letterbox& box, Vector2 windowToPixels);
    // Runs the queued events through the interface (phase 1); the system's text input stays on
    // while a text field or otherWantsText wants it.
    void Dispatch(bool otherWantsText = false);

    static KeyCode MapKey(int sdlKey);
    // A window pixel as a screen point of the interface.
    static Vector2 ToScreen(Vector2 windowPixel, const Letterbox& box);

private:
    int FingerId(int64_t sdlFinger, bool claim);

    std::map<int64_t, int> fingers;
    bool textInput = false;
};

}  // namespace engine
