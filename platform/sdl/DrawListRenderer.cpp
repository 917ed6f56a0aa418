/*
 * Draws a frame's commands in order by two means: the SDL renderer, and, when a target surface is
 * given, software drawing straight onto that surface for unrotated images, texts and opaque quads.
 * Render paints the bars and background, prepares sprites, texts and scaled pictures, then draws
 * command by command. Renderer work is queued while software drawing is immediate, so UseRenderer
 * marks queued work and UsePicture flushes it before the surface is touched. The helpers rely on
 * the letterbox, the surface and the clip that Render sets, so they run only within it.
 */
#include "platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/util/Mathf.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kDotSize = 64;

// Command colours are unclamped, so 1.5 becomes 255 here; 0.5 becomes 128.
Uint8 ToByte(float v) { return Uint8(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); }
SDL_Color ToColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

SDL_FRect ToF(const ScreenRect& r) { return {r.x, r.y, r.w, r.h}; }

// Edges are rounded rather than sizes, so rects that touch still touch in pixels. An x of 0.4 with
// width 10.2 covers 0 to 11, and a neighbour starting at 10.6 begins at 11.
SDL_Rect ToPixels(const ScreenRect& r) {
    int l = int(std::lround(r.x)), t = int(std::lround(r.y));
    int rr = int(std::lround(r.right())), b = int(std::lround(r.bottom()));
    return {l, t, std::max(rr - l, 0), std::max(b - t, 0)};
}

// The texture keeps these values until they are set again, so they are set anew ahead of a copy
// that needs its own colour.
void Tint(SDL_Texture* texture, SDL_Color color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

// A point of the unit square (0..1, y down) for a radial angle, clockwise from straight up.
SDL_FPoint OnSquare(float degrees) {
    float a = degrees * kPi / 180.0f;
    float dx = std::sin(a), dy = -std::cos(a);
    // Stretches the direction until its longer part is half a side, which puts the point on the
    // square's edge: 90 degrees gives (1, 0.5) and 45 degrees gives the corner (1, 0).
    float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& texts)
    : renderer(renderer), atlas(atlas), texts(texts) {}

DrawListRenderer::~DrawListRenderer() {
    // The dot is the texture made by this class; the renderer, the atlas and the text cache are
    // handed in and are not released here.
    if (dot) SDL_DestroyTexture(dot);
}

void DrawListRenderer::Render(const DrawList& list, const Letterbox& letterbox, Color background,
                              SDL_Surface* target) {
    box = &letterbox;
    picture = target;
    rendererPending = false;
    SDL_Rect area = ToPixels(letterbox.Viewport());
    SDL_Color bg = ToColor(background);
    // A clip left in force would cut the background fill.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // The bars: the two strips beside the area, above and below or left and right.
    int windowW = letterbox.WindowWidth(), windowH = letterbox.WindowHeight();
    // With an area 562 high at y 219 in a 1000 x 1000 window, the strips are y 0 to 219 and 781 to
    // 1000. When the area fills the window both strips are empty.
    SDL_Rect bars[2] = {area.w < windowW ? SDL_Rect{0, 0, area.x, windowH} : SDL_Rect{0, 0, windowW, area.y},
                        area.w < windowW ? SDL_Rect{area.x + area.w, 0, windowW - area.x - area.w, windowH}
                                         : SDL_Rect{0, area.y + area.h, windowW, windowH - area.y - area.h}};
    if (picture) {
        SDL_SetClipRect(picture, nullptr);
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(picture, &bar, SDL_MapRGB(picture->format, 0, 0, 0));
        SDL_FillRect(picture, &area, SDL_MapRGB(picture->format, bg.r, bg.g, bg.b));
    } else {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer, &area);
    }
    // The background had to overwrite what was there; from here on translucent quads must mix with
    // what lies below.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    // The frame's sprites and texts not made yet are made together, ahead of their first use.
    sprites.clear();
    textsAhead.clear();
    for (const DrawCommand& c : list.Commands()) {
        // These point at the strings inside the commands, which stay put because the list does not
        // change during Render.
        if (c.kind == DrawKind::Image && !c.sprite.empty()) sprites.push_back(&c.sprite);
        // DrawText skips texts with no alpha, so none are made for them.
        if (c.kind == DrawKind::Text && ToColor(c.color).a != 0) textsAhead.push_back(TextRequest(c));
    }
    atlas.PaintAhead(sprites);
    texts.RenderAhead(textsAhead);
    // So are the scaled pictures: the images are gone through as they are drawn, which places
    // their sprites in the same order, and note what they will ask the cache for.
    if (picture) {
        // While planning is set, DrawImage stops once BlitImage has noted the size it wants and
        // draws nothing. Commands clipped away are passed over just as in the real pass, so no
        // pictures are made for them.
        planning = true;
        for (const DrawCommand& c : list.Commands()) {
            SDL_Rect clip;
            if (c.kind == DrawKind::Image && ClipOf(c, area, clip)) DrawImage(c);
        }
        planning = false;
        scaled.MakeWanted();
    }

    // No real clip has a negative width, so the first command drawn sets its own clip. After that
    // the clip is set only when it differs from the last one.
    SDL_Rect current{-1, -1, -1, -1};
    for (const DrawCommand& c : list.Commands()) {
        SDL_Rect clip;
        if (!ClipOf(c, area, clip)) continue;
        if (clip.x != current.x || clip.y != current.y || clip.w != current.w || clip.h != current.h) {
            current = clip;
            SetClip(current);
        }
        switch (c.kind) {
            case DrawKind::Image: DrawImage(c); break;
            case DrawKind::Text: DrawText(c); break;
            case DrawKind::Particle: DrawParticle(c); break;
        }
    }
    // Brings renderer work still queued onto the surface before the frame ends.
    UsePicture();
    SDL_RenderSetClipRect(renderer, nullptr);
    if (picture) SDL_SetClipRect(picture, nullptr);
    picture = nullptr;
    texts.EndFrame();
    scaled.EndFrame();
}

// Gives the window pixels a command may touch and returns false when there are none. An unclipped
// command gets the whole area.
bool DrawListRenderer::ClipOf(const DrawCommand& c, const SDL_Rect& area, SDL_Rect& clip) const {
    clip = area;
    if (!c.clipped) return true;
    ScreenRect inside = box->Viewport().Intersect(box->ToWindow(c.clip));
    if (inside.empty()) return false;
    clip = ToPixels(inside);
    // Rounding can empty a thin strip: edges at 10.1 and 10.4 both become 10.
    return clip.w > 0 && clip.h > 0;
}

void DrawListRenderer::SetClip(const SDL_Rect& clip) {
    // Kept because UsePicture must restore it after a flush and DrawVisiblePart cuts to it.
    clipRect = clip;
    if (picture) SDL_SetClipRect(picture, &clip);
    // Changing the renderer's clip queues a command; order against blits is kept by UseRenderer.
    SDL_RenderSetClipRect(renderer, &clip);
}

// Called ahead of renderer draws, so that the next software draw knows there is something to
// flush.
void DrawListRenderer::UseRenderer() { rendererPending = true; }

// Must come before a software draw. Without the flush, commands queued earlier would land on the
// surface later and cover what is drawn now. The flag is cleared, so a run of software draws
// flushes only once.
void DrawListRenderer::UsePicture() {
    if (!rendererPending) return;
    rendererPending = false;
    SDL_RenderFlush(renderer);
    if (picture) SDL_SetClipRect(picture, &clipRect);  // the renderer sets its own while it draws
}

// Picks one route per image: a pie, a plain quad when there is no texture, a software blit, nine
// pieces, the visible part of a huge picture, or an ordinary copy. It also runs in the planning
// pass, where it must return before anything is drawn.
void DrawListRenderer::DrawImage(const DrawCommand& c) {
    SDL_Color color = ToColor(c.color);
    float amount = engine::Mathf::Clamp01(c.fillAmount);
    if (color.a == 0 || c.rect.w <= 0.0f || c.rect.h <= 0.0f) return;
    if (c.fill != DrawFill::None && amount <= 0.0f) return;
    SDL_FRect target = ToF(box->ToWindow(c.rect));

    const SpriteAtlas::Region* region = c.sprite.empty() ? nullptr : &atlas.Find(c.sprite);
    SDL_Texture* texture = region ? region->texture : nullptr;
    const SDL_Rect source = region ? region->source : SDL_Rect{0, 0, 0, 0};
    const int border = region ? region->border : 0;
    // The renderer takes the tint with each copy it queues; drawing onto the picture applies it itself.
    const bool blit = picture && c.rotation == 0.0f;
    // Only blits use the scaled pictures, so a rotated image has nothing to plan.
    if (planning && !blit) return;
    if (texture && !blit) Tint(texture, color);

    // A full pie is simply the whole image and takes the routes below.
    if (c.fill == DrawFill::Radial && amount < 1.0f) {
        if (!planning) DrawRadial(texture, texture ? &source : nullptr, c, target, color);
        return;
    }
    SDL_FRect part = target;
    SDL_Rect from = source;
    if ((c.fill == DrawFill::Horizontal || c.fill == DrawFill::Vertical) && amount < 1.0f) {
        bool horizontal = c.fill == DrawFill::Horizontal;
        // Horizontal origin 0 keeps the left part, vertical origin 0 the bottom part.
        bool keepFar = horizontal ? c.fillOrigin == 1 : c.fillOrigin != 1;
        // Target and source are cut by the same share. With a target 200 wide, a source 40 wide
        // and amount 0.25, the part is 50 wide and reads 10 columns; origin 1 moves them to
        // target.x + 150 and source.x + 30.
        if (horizontal) {
            part.w = target.w * amount;
            from.w = int(std::lround(source.w * amount));
            if (keepFar) from.x = source.x + source.w - from.w;
            if (keepFar != c.flipX) part.x = target.x + target.w - part.w;  // a mirror keeps the other side
        } else {
            part.h = target.h * amount;
            from.h = int(std::lround(source.h * amount));
            if (keepFar) {
                part.y = target.y + target.h - part.h;
                from.y = source.y + source.h - from.h;
            }
        }
    }
    if (!texture) {
        if (planning) return;
        // No sprite: a plain quad in the colour; a sprite whose page failed: magenta.
        FillQuad(part, c.rotation, c.sprite.empty() ? color : SDL_Color{255, 0, 255, color.a});
        return;
    }
    // A small amount can round the source to nothing: 10 pixels at 0.04 give 0.
    if (from.w <= 0 || from.h <= 0) return;
    if (blit) {
        if (BlitImage(c, *region, target, part, color) || planning) return;
        // The tint was left out above because a blit was expected; the renderer now takes over and
        // needs it.
        Tint(texture, color);
    }
    UseRenderer();
    // Nine pieces are drawn only for an upright, unmirrored and unfilled image; otherwise the
    // sprite is stretched as one.
    if (c.sliced && c.fill == DrawFill::None && border > 0 && c.rotation == 0.0f && !c.flipX) {
        DrawSliced(texture, source, border, target);
        return;
    }
    if (c.rotation == 0.0f && part.w == target.w && part.h == target.h && Oversized(target)) {
        DrawVisiblePart(texture, source, target, c.flipX);
        return;
    }
    // SDL measures the pivot from the corner of the drawn part, so the whole image's centre is
    // converted to that. With a target at x 100, 200 wide, and only the right half kept, the part
    // starts at 200 and the pivot's x is 0; a partial fill thus turns about the same point as a
    // full one.
    SDL_FPoint pivot{target.x + target.w / 2.0f - part.x, target.y + target.h / 2.0f - part.y};
    SDL_RenderCopyExF(renderer, texture, &from, &part, c.rotation, &pivot,
                      c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Returns true when the image needs no more work, because it was drawn, planned or has no pixels,
// and false when the renderer must draw it instead.
bool DrawListRenderer::BlitImage(const DrawCommand& c, const SpriteAtlas::Region& region, const SDL_FRect& target,
                                 const SDL_FRect& part, SDL_Color color) {
    SDL_Rect whole = ToPixels({target.x, target.y, target.w, target.h});
    SDL_Rect kept = ToPixels({part.x, part.y, part.w, part.h});
    if (whole.w <= 0 || whole.h <= 0) return true;
    // A picture drawn larger than the cache's whole budget (a background zoomed far past the
    // window) is not kept: the renderer scales the part that shows.
    if (Oversized(target)) return false;
    bool sliced = c.sliced && c.fill == DrawFill::None;
    int border = sliced ? std::max(1, int(std::lround(region.border * box->Scale()))) : 0;
    if (planning) {
        // Size, border and flip are the same as in the Get below, so the picture made ahead is the
        // one looked up later.
        scaled.Want(region, whole.w, whole.h, border, c.flipX);
        return true;
    }
    // The picture is asked for at the whole image's size even for a partial fill, so a bar whose
    // amount changes keeps using one picture and cuts a different part from it.
    const SoftPicture* sized = scaled.Get(region, whole.w, whole.h, border, c.flipX);
    if (!sized) return false;
    // The kept part of a fill is the same part of the sized picture.
    SDL_Rect from{kept.x - whole.x, kept.y - whole.y, kept.w, kept.h};
    if (from.w <= 0 || from.h <= 0) return true;
    UsePicture();
    sized->Draw(from, picture, kept.x, kept.y, color);
    return true;
}

// BlitImage uses this to pass over the cache and DrawImage to choose DrawVisiblePart, so both go
// by one limit.
bool DrawListRenderer::Oversized(const SDL_FRect& target) {
    return double(target.w) * double(target.h) > double(SpriteSurfaceCache::kPixelBudget);
}

void DrawListRenderer::DrawVisiblePart(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                                       bool flipX) {
    // The source pixels under the clip, two more at each side for the filter, drawn where they
    // fall in the whole picture: the renderer then scales no more than shows.
    const float perX = float(source.w) / target.w, perY = float(source.h) / target.h;
    // The overlap of the picture and the current clip, in window pixels; if it is empty there is
    // nothing to draw.
    const float x0 = std::max(target.x, float(clipRect.x)), x1 = std::min(target.x + target.w, float(clipRect.x + clipRect.w));
    const float y0 = std::max(target.y, float(clipRect.y)), y1 = std::min(target.y + target.h, float(clipRect.y + clipRect.h));
    if (x1 <= x0 || y1 <= y0) return;
    constexpr int kMargin = 2;
    // Widens a range to whole source pixels plus the margin but stays inside the sprite, so the
    // copy takes in no neighbour on the page. 10.3 to 20.6 becomes 8 to 23.
    auto span = [](float from, float to, int size, int& first, int& end) {
        first = std::max(0, int(std::floor(from)) - kMargin);
        end = std::min(size, int(std::ceil(to)) + kMargin);
    };
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    // Columns counted from the picture's left edge as drawn; a mirrored one shows them from its right.
    const float u0 = (x0 - target.x) * perX, u1 = (x1 - target.x) * perX;
    // In a mirrored sprite 100 wide, drawn columns 10 to 30 come from source columns 70 to 90,
    // widened to 68 to 92. The left offset below is then 100 - 92 = 8, which is 10 less the
    // margin.
    if (flipX) span(float(source.w) - u1, float(source.w) - u0, source.w, c0, c1);
    else span(u0, u1, source.w, c0, c1);
    span((y0 - target.y) * perY, (y1 - target.y) * perY, source.h, r0, r1);
    if (c1 <= c0 || r1 <= r0) return;
    const SDL_Rect from{source.x + c0, source.y + r0, c1 - c0, r1 - r0};
    const float left = flipX ? float(source.w - c1) : float(c0);
    // Whole source pixels are mapped back with the same ratio, so they land exactly where the full
    // picture would put them. The margin may reach past the clip, which cuts it off.
    const SDL_FRect to{target.x + left / perX, target.y + float(r0) / perY, float(c1 - c0) / perX, float(r1 - r0) / perY};
    SDL_RenderCopyExF(renderer, texture, &from, &to, 0.0, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// The corners keep their proportions, the edge pieces stretch one way and the middle both ways.
// The texture must already carry its tint.
void DrawListRenderer::DrawSliced(SDL_Texture* texture, const SDL_Rect& source, int border, const SDL_FRect& target) {
    float b = border * box->Scale();
    // At most half of each side, so opposite corners cannot overlap: a border of 16 in a target 20
    // wide becomes 10. The middle column is then 0 wide and is skipped below.
    b = std::min({b, target.w / 2.0f, target.h / 2.0f});
    const int sx[4] = {source.x, source.x + border, source.x + source.w - border, source.x + source.w};
    const int sy[4] = {source.y, source.y + border, source.y + source.h - border, source.y + source.h};
    const float dx[4] = {target.x, target.x + b, target.x + target.w - b, target.x + target.w};
    const float dy[4] = {target.y, target.y + b, target.y + target.h - b, target.y + target.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect from{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            SDL_FRect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (from.w <= 0 || from.h <= 0 || to.w <= 0.0f || to.h <= 0.0f) continue;
            SDL_RenderCopyF(renderer, texture, &from, &to);
        }
    }
}

// Draws the pie as triangles that share the image's centre, each reaching to two neighbouring
// points on the edge of the square.
void DrawListRenderer::DrawRadial(SDL_Texture* texture, const SDL_Rect* source, const DrawCommand& c,
                                  const SDL_FRect& target, SDL_Color color) {
    float amount = engine::Mathf::Clamp01(c.fillAmount);
    static const float kStart[4] = {180.0f, 90.0f, 0.0f, 270.0f};  // bottom, right, top, left
    float start = kStart[std::clamp(c.fillOrigin, 0, 3)];
    float sweep = 360.0f * amount * (c.fillClockwise ? 1.0f : -1.0f);

    // The pie's edge on the square: its two ends and every corner between them.
    std::vector<SDL_FPoint> edge{OnSquare(start)};
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    std::vector<float> corners;
    // Corners lie at 45 degrees plus multiples of 90. An anticlockwise sweep can run down towards
    // -360, so the search starts at -315. From the bottom, clockwise by half, the range 180 to 360
    // takes in 225 and 315, which gives the left half.
    for (float corner = 45.0f - 360.0f; corner < hi + 360.0f; corner += 90.0f)
        if (corner > lo && corner < hi) corners.push_back(corner);
    // The points must follow the sweep from its start, so an anticlockwise pie takes its corners
    // from high to low.
    if (sweep < 0.0f) std::reverse(corners.begin(), corners.end());
    for (float corner : corners) edge.push_back(OnSquare(corner));
    edge.push_back(OnSquare(start + sweep));

    int texW = 1, texH = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    float rad = c.rotation * kPi / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    float cx = target.x + target.w / 2.0f, cy = target.y + target.h / 2.0f;
    auto vertex = [&](SDL_FPoint u) {
        // Only the position is mirrored while the texture coordinate keeps the plain u, so the
        // picture and the pie's shape flip together.
        float px = ((c.flipX ? 1.0f - u.x : u.x) - 0.5f) * target.w, py = (u.y - 0.5f) * target.h;
        SDL_Vertex v;
        v.position = {cx + px * cs - py * sn, cy + px * sn + py * cs};
        v.color = texture ? SDL_Color{255, 255, 255, 255} : color;
        v.tex_coord = {0.0f, 0.0f};
        if (texture && source) {
            v.tex_coord = {(source->x + u.x * source->w) / float(texW), (source->y + u.y * source->h) / float(texH)};
            v.color = color;
        }
        return v;
    };
    std::vector<SDL_Vertex> vertices;
    SDL_Vertex middle = vertex({0.5f, 0.5f});
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
        vertices.push_back(middle);
        vertices.push_back(vertex(edge[i]));
        vertices.push_back(vertex(edge[i + 1]));
    }
    // The colour travels with the vertices here, so the texture's own tint goes back to plain
    // white.
    if (texture) Tint(texture, {255, 255, 255, 255});
    UseRenderer();
    SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), nullptr, 0);
}

void DrawListRenderer::FillQuad(const SDL_FRect& target, float rotation, SDL_Color color) {
    // SDL_FillRect writes the colour without blending, so only an opaque, upright quad may go this
    // way; the others need the renderer.
    if (picture && rotation == 0.0f && color.a == 255) {
        SDL_Rect r = ToPixels({target.x, target.y, target.w, target.h});
        UsePicture();
        SDL_FillRect(picture, &r, SDL_MapRGB(picture->format, color.r, color.g, color.b));
        return;
    }
    UseRenderer();
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    if (rotation == 0.0f) {
        SDL_RenderFillRectF(renderer, &target);
        return;
    }
    float rad = rotation * kPi / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    float cx = target.x + target.w / 2.0f, cy = target.y + target.h / 2.0f;
    SDL_Vertex v[4];
    const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        float px = corners[i][0] * target.w, py = corners[i][1] * target.h;
        v[i].position = {cx + px * cs - py * sn, cy + px * sn + py * cs};
        v[i].color = color;
        v[i].tex_coord = {0.0f, 0.0f};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
}

// Used both for preparing texts and for drawing them, so the two ask for the same entry. The
// request points at the command's own string and must not outlive it.
TextCache::Request DrawListRenderer::TextRequest(const DrawCommand& c) const {
    const float scale = box->Scale();
    TextCache::Request r;
    r.text = &c.text;
    r.face = c.bold ? FontLibrary::Face::Bold : FontLibrary::FaceForTerm(c.fontTerm);
    // A size of 32 at scale 0.5 gives 16 pixels; tiny windows still get at least 1. A wrap width
    // of 0 marks a text that does not wrap.
    r.pixelSize = std::max(1, int(std::lround(c.fontSize * scale)));
    r.wrapWidth = c.wrap ? std::max(1, int(std::lround(c.rect.w * scale))) : 0;
    r.align = c.alignX;
    r.inSoftware = picture && c.rotation == 0.0f && !c.flipX;
    return r;
}

void DrawListRenderer::DrawText(const DrawCommand& c) {
    SDL_Color color = ToColor(c.color);
    if (color.a == 0) return;
    const TextCache::Entry* entry = texts.Get(TextRequest(c));
    if (!entry) return;
    SDL_FRect area = ToF(box->ToWindow(c.rect));
    // A text 40 wide in a room of 100 starts at 30 when centred and at 60 when aligned to the end.
    // One wider than its room sticks out evenly on both sides when centred.
    auto place = [](DrawAlign align, float start, float room, float size) {
        if (align == DrawAlign::Center) return start + (room - size) / 2.0f;
        if (align == DrawAlign::End) return start + room - size;
        return start;
    };
    // Whole pixels, so that a text made at its final size is not smeared between them.
    SDL_FRect to{std::round(place(c.alignX, area.x, area.w, float(entry->width))),
                 std::round(place(c.alignY, area.y, area.h, float(entry->height))), float(entry->width),
                 float(entry->height)};
    if (entry->picture) {
        UsePicture();
        entry->picture->Draw({0, 0, entry->width, entry->height}, picture, int(to.x), int(to.y), color);
        return;
    }
    UseRenderer();
    Tint(entry->texture, color);
    if (c.rotation == 0.0f && !c.flipX) {
        SDL_RenderCopyF(renderer, entry->texture, nullptr, &to);
    } else {
        // The centre of the command's rect, not of the text, is the turning point, so an aligned
        // text turns with its box.
        SDL_FPoint pivot{area.x + area.w / 2.0f - to.x, area.y + area.h / 2.0f - to.y};
        SDL_RenderCopyExF(renderer, entry->texture, nullptr, &to, c.rotation, &pivot,
                          c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

void DrawListRenderer::DrawParticle(const DrawCommand& c) {
    SDL_Color color = ToColor(c.color);
    if (color.a == 0) return;
    SDL_FRect target = ToF(box->ToWindow(c.rect));
    if (c.shape == ParticleShape::Square) {
        FillQuad(target, c.rotation, color);
        return;
    }
    // A circle is the dot texture stretched over the rect and drawn without rotation; if the dot
    // cannot be made, the particle is left out.
    if (SDL_Texture* texture = Dot()) {
        UseRenderer();
        Tint(texture, color);
        SDL_RenderCopyF(renderer, texture, nullptr, &target);
    }
}

// Made on first use and kept until the destructor. After a failure nothing is stored, so the next
// call tries again.
SDL_Texture* DrawListRenderer::Dot() {
    if (dot) return dot;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < kDotSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kDotSize; ++x) {
            float d = std::hypot(x + 0.5f - kDotSize / 2.0f, y + 0.5f - kDotSize / 2.0f);
            // The radius is 32: cover is full up to a distance of 31.5, half at 32 and none from
            // 32.5, which gives a soft rim one pixel wide.
            float cover = engine::Mathf::Clamp01(kDotSize / 2.0f - d + 0.5f);
            // Even the clear pixels are white, so linear scaling does not darken the rim and the
            // tint alone sets the colour.
            row[x] = (Uint32(std::lround(cover * 255.0f)) << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(s);
    dot = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (dot) {
        SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(dot, SDL_ScaleModeLinear);
    }
    return dot;
}

}  // namespace engine
