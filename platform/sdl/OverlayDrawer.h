#pragma once
// Draws the frames of an immediate-mode overlay on an SDL renderer: its pictures become
// textures (made again when their version changes), each batch is clipped and drawn as
// triangles through SDL_RenderGeometryRaw.
#include <map>

#include "engine/ui/ImmediateOverlay.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class OverlayDrawer {
public:
    explicit OverlayDrawer(SDL_Renderer* renderer) : renderer(renderer) {}
    ~OverlayDrawer();
    OverlayDrawer(const OverlayDrawer&) = delete;
    OverlayDrawer& operator=(const OverlayDrawer&) = delete;

    void Draw(const ImmediateOverlay& overlay);

private:
    void Upload(const ImmediateOverlay::Texture& picture);

    struct Uploaded {
        SDL_Texture* texture = nullptr;
        int version = -1;
    };
    SDL_Renderer* renderer;
    std::map<int, Uploaded> textures;
};

}  // namespace engine
