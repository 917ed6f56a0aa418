#pragma once
// Draws particle systems simply: a coloured dot (a square when it is tiny) at each particle,
// sized by the particle and the system's scale. Systems below a canvas live in its space
// (pixels for overlay canvases, through the canvas's camera otherwise) and fade with its
// groups; the others are seen by the main camera, or taken as screen pixels without one.
#include <vector>

#include "platform/sdl/DrawCommand.h"

namespace engine {

class ParticleSystem;

class ParticleDrawer {
public:
    // Commands for every active system: those in the world and those below canvases.
    static void Collect(std::vector<DrawCommand>& world, std::vector<DrawCommand>& inCanvases);
    static void Add(const ParticleSystem& system, std::vector<DrawCommand>& out);
};

}  // namespace engine
