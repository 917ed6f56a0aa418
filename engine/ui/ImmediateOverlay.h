#pragma once
// A layer that immediate-mode code draws over the interface (the tester panel). The desktop
// platform offers it the window's input first and draws the triangles it hands back after the
// interface, in window pixels; headless, nothing feeds or draws it.
//   platform.SetOverlay(overlay);   // input goes to overlay->Pointer..., then Build each frame
// An input call answers whether the overlay keeps the event from the game.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/KeyCode.h"

namespace engine {

class ImmediateOverlay {
public:
    // Laid out as the platform's renderer reads it: position, picture coordinate, colour bytes.
    struct Vertex {
        float x = 0.0f, y = 0.0f;
        float u = 0.0f, v = 0.0f;
        uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    // Triangles of one picture (0: none) inside a clip rectangle (window pixels).
    struct Batch {
        int texture = 0;
        float clipLeft = 0.0f, clipTop = 0.0f, clipRight = 0.0f, clipBottom = 0.0f;
        int firstIndex = 0;
        int indexCount = 0;
    };
    struct Mesh {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<Batch> batches;
    };
    using Frame = std::vector<Mesh>;
    // A picture the batches name, as RGBA bytes; a new version replaces the old one.
    struct Texture {
        int id = 0;
        int width = 0;
        int height = 0;
        int version = 0;
        const std::vector<uint8_t>* rgba = nullptr;
    };
    struct Modifiers {
        bool shift = false, control = false, alt = false, super = false;
    };

    virtual ~ImmediateOverlay() = default;

    // The platform's text faces (font files), given once before the first frame.
    virtual void UseFonts(const std::string& regularFile, const std::string& boldFile) = 0;

    virtual bool PointerMoved(float x, float y) = 0;
    // button 0 left, 1 right, 2 middle.
    virtual bool PointerButton(int button, bool down) = 0;
    virtual bool Wheel(float dx, float dy) = 0;
    virtual bool Key(KeyCode key, bool down, Modifiers modifiers) = 0;
    virtual bool TextInput(const std::string& utf8) = 0;
    // While true the platform keeps the system's text input on.
    virtual bool WantsTextInput() const = 0;

    // Builds this frame for a window of width x height pixels, dt seconds after the last one.
    virtual void Build(int width, int height, float dt) = 0;
    // The last frame built (drawn again for a screenshot).
    virtual const Frame& LastFrame() const = 0;
    virtual std::vector<Texture> Textures() const = 0;
};

}  // namespace engine
