/*
 * Builds the frame's draw commands in layers. Collect gathers the interface items and particles
 * into member buffers, turns the items into commands through ToCommand, and slips the world's
 * particles in between the camera canvases and the overlay ones. ToCommand recovers position,
 * size, rotation and mirroring from an item's corners, then copies what its image or text needs.
 */
#include "platform/sdl/CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/LineDrawer.h"
#include "platform/sdl/ParticleDrawer.h"

namespace engine {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

// Turns y up into y down: on a screen 1080 high, y 1080 becomes 0 and y 100 becomes 980.
Vector2 ToReference(Vector2 screen) { return {screen.x, Letterbox::kReferenceHeight - screen.y}; }

DrawFill FillOf(const Image& image, int& origin) {
    origin = image.fillOrigin;
    if (image.type != Image::Type::Filled) return DrawFill::None;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal: return DrawFill::Horizontal;
        case Image::FillMethod::Vertical: return DrawFill::Vertical;
        default: return DrawFill::Radial;  // 90 and 180 degree pies are drawn as full circles
    }
}

void Align(Text::TextAnchor anchor, DrawAlign& x, DrawAlign& y) {
    // The anchor's number is read as row times three plus column: 5 is column 2, End, and row 1,
    // Center.
    int i = int(anchor);
    static const DrawAlign kOrder[3] = {DrawAlign::Start, DrawAlign::Center, DrawAlign::End};
    x = kOrder[i % 3];
    y = kOrder[i / 3];
}

}  // namespace

bool CanvasDrawer::ToCommand(const UiDrawItem& item, DrawCommand& c) {
    if (!item.graphic) return false;
    // Corners: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    Vector2 bl = ToReference(item.corners[0]), tl = ToReference(item.corners[1]), tr = ToReference(item.corners[2]);
    Vector2 across = tr - tl, down = bl - tl;
    float w = across.magnitude(), h = down.magnitude();
    // Written as negations so that a size that is not a number is refused along with zero.
    if (!(w > 0.0f) || !(h > 0.0f)) return false;
    c = DrawCommand{};
    // Mirrored when the down edge is not a quarter turn clockwise of the across edge.
    c.flipX = across.x * down.y - across.y * down.x < 0.0f;
    // The across edge of a mirrored item points left, so it is turned round before the angle is
    // taken; a plain mirror then has rotation 0, not 180.
    Vector2 right = c.flipX ? -across : across;
    c.rotation = std::atan2(right.y, right.x) * kDegrees;
    // The renderer picks its unrotated routes by comparing with exactly 0, so rounding noise is
    // removed here.
    if (std::fabs(c.rotation) < 1e-3f) c.rotation = 0.0f;
    Vector2 middle = (tl + across * 0.5f) + down * 0.5f;
    // The rect is the item as it lies before rotation, placed about its centre, because the
    // rotation is applied about that point.
    c.rect = {middle.x - w / 2.0f, middle.y - h / 2.0f, w, h};
    c.color = item.color;
    if (item.clipped) {
        c.clipped = true;
        // The upper edge becomes the rect's y: a clip at y 100 with height 200 ends at 300 and
        // starts at 1080 - 300 = 780.
        c.clip = {item.clip.x, Letterbox::kReferenceHeight - item.clip.yMax(), item.clip.width, item.clip.height};
    }
    if (item.kind == Graphic::DrawKind::Image && item.image) {
        const Image& image = *item.image;
        c.kind = DrawKind::Image;
        c.sprite = image.sprite.name;
        c.fill = FillOf(image, c.fillOrigin);
        c.fillAmount = image.fillAmount();
        c.fillClockwise = image.fillClockwise;
        c.sliced = image.type == Image::Type::Sliced;
        if (image.preserveAspect && image.sprite.width > 0 && image.sprite.height > 0 && c.fill == DrawFill::None &&
            !c.sliced) {
            // The smaller ratio fits the whole sprite inside: a 50 x 50 sprite in a 200 x 100 item
            // gets min(4, 2) = 2 and is drawn 100 x 100 in the middle.
            float fit = std::min(w / float(image.sprite.width), h / float(image.sprite.height));
            float fw = image.sprite.width * fit, fh = image.sprite.height * fit;
            c.rect = {middle.x - fw / 2.0f, middle.y - fh / 2.0f, fw, fh};
        }
        return true;
    }
    if (item.kind == Graphic::DrawKind::Text && item.text) {
        const Text& text = *item.text;
        if (text.text.empty()) return false;
        c.kind = DrawKind::Text;
        c.text = text.text;
        c.fontTerm = text.font;
        c.fontSize = float(text.fontSize) * item.pixelScale.y;
        c.bold = text.fontStyle == Text::FontStyle::Bold || text.fontStyle == Text::FontStyle::BoldAndItalic;
        c.wrap = text.horizontalOverflow == Text::HorizontalWrapMode::Wrap;
        Align(text.alignment, c.alignX, c.alignY);
        return true;
    }
    return false;
}

void CanvasDrawer::Collect(DrawList& list, Color& background) {
    // Without a main camera the caller's background is left as it was.
    if (Camera* camera = Camera::main()) background = {camera->backgroundColor.r, camera->backgroundColor.g,
                                                       camera->backgroundColor.b, 1.0f};
    items.clear();
    worldParticles.clear();
    canvasParticles.clear();
    UiDrawList::Collect(items);
    ParticleDrawer::Collect(worldParticles, canvasParticles);
    // Camera canvases, then the world's particles, then overlay canvases, then the particles
    // of canvases and the lines and trails on top.
    DrawCommand command;
    bool worldDrawn = false;
    for (const UiDrawItem& item : items) {
        // The first overlay item marks the end of the camera canvases, even if it draws nothing
        // itself.
        if (item.overlay && !worldDrawn) {
            for (DrawCommand& c : worldParticles) list.Add(std::move(c));
            worldDrawn = true;
        }
        // The command can be reused after the move because ToCommand resets it before filling it.
        if (ToCommand(item, command)) list.Add(std::move(command));
    }
    if (!worldDrawn)
        for (DrawCommand& c : worldParticles) list.Add(std::move(c));
    for (DrawCommand& c : canvasParticles) list.Add(std::move(c));
    // The buffer is used a second time, for the lines; its old commands were moved from and must
    // go first.
    canvasParticles.clear();
    LineDrawer::Collect(canvasParticles);
    for (DrawCommand& c : canvasParticles) list.Add(std::move(c));
}

}  // namespace engine
