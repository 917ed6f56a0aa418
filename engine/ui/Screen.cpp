/*
 * Holds the window's size and dpi in file-level variables; the setters turn a width or height
 * below 1 into 1 and a dpi that is not positive into 96.
 */
#include "engine/ui/Screen.h"

namespace engine {

namespace {
int screenWidth = 1920;
int screenHeight = 1080;
float screenDpi = 96.0f;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
float Screen::dpi() { return screenDpi; }
void Screen::SetResolution(int w, int h) {
    screenWidth = w > 0 ? w : 1;
    screenHeight = h > 0 ? h : 1;
}
void Screen::SetDpi(float d) { screenDpi = d > 0.0f ? d : 96.0f; }
void Screen::Reset() {
    screenWidth = 1920;
    screenHeight = 1080;
    screenDpi = 96.0f;
}

}  // namespace engine
