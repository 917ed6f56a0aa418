/*
 * Draws the last frame of an overlay in two passes: Draw first brings the textures up to date
 * through Upload, then sends the batches of each mesh to SDL in order. The textures are kept by
 * picture id between frames, so an unchanged picture costs only a lookup.
 */
#include "platform/sdl/OverlayDrawer.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/util/Log.h"

namespace engine {

static_assert(sizeof(SDL_Color) == 4, "the overlay's colour bytes are read as SDL colours");

// Has to run before the renderer is destroyed, since SDL frees a renderer's textures along with
// it.
OverlayDrawer::~OverlayDrawer() {
    for (auto& [id, uploaded] : textures)
        if (uploaded.texture) SDL_DestroyTexture(uploaded.texture);
}

void OverlayDrawer::Upload(const ImmediateOverlay::Texture& picture) {
    Uploaded& slot = textures[picture.id];
    // A slot without a texture does not count as current, so a failed upload is tried again on the
    // next Draw.
    if (slot.version == picture.version && slot.texture) return;
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    slot = {};
    slot.version = picture.version;
    // Four bytes per pixel: a 64x32 picture needs 8192. With fewer the slot stays without a
    // texture, and SDL_UpdateTexture does not read past the end.
    if (!picture.rgba || picture.width <= 0 || picture.height <= 0 ||
        picture.rgba->size() < size_t(picture.width) * size_t(picture.height) * 4)
        return;
    slot.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width,
                                     picture.height);
    if (!slot.texture) {
        Log::Error(std::string("OverlayDrawer: the overlay's picture does not upload: ") + SDL_GetError());
        return;
    }
    SDL_UpdateTexture(slot.texture, nullptr, picture.rgba->data(), picture.width * 4);
    SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
}

void OverlayDrawer::Draw(const ImmediateOverlay& overlay) {
    for (const ImmediateOverlay::Texture& picture : overlay.Textures()) Upload(picture);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    using Vertex = ImmediateOverlay::Vertex;
    for (const ImmediateOverlay::Mesh& mesh : overlay.LastFrame()) {
        if (mesh.vertices.empty()) continue;
        const Vertex& first = mesh.vertices.front();
        for (const ImmediateOverlay::Batch& batch : mesh.batches) {
            // A batch reaching outside the index list is skipped whole, as SDL would read beyond
            // the array.
            if (batch.indexCount <= 0 || batch.firstIndex < 0 ||
                size_t(batch.firstIndex) + size_t(batch.indexCount) > mesh.indices.size())
                continue;
            SDL_Rect clip{int(std::floor(batch.clipLeft)), int(std::floor(batch.clipTop)),
                          int(std::ceil(batch.clipRight - batch.clipLeft)), int(std::ceil(batch.clipBottom - batch.clipTop))};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer, &clip);
            auto found = textures.find(batch.texture);
            // With no texture the triangles are filled with their vertex colours alone.
            SDL_Texture* texture = found == textures.end() ? nullptr : found->second.texture;
            // SDL reads position, colour and texture coordinates straight from the vertices,
            // stepping by the size of a Vertex. Indices count from the start of the mesh's
            // vertices, not of the batch.
            SDL_RenderGeometryRaw(renderer, texture, &first.x, int(sizeof(Vertex)),
                                  reinterpret_cast<const SDL_Color*>(&first.r), int(sizeof(Vertex)), &first.u,
                                  int(sizeof(Vertex)), int(mesh.vertices.size()), mesh.indices.data() + batch.firstIndex,
                                  batch.indexCount, int(sizeof(int)));
        }
    }
    // Lifted so that the last batch's clip does not cut what is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine
