#include "engine/ui/CanvasWalker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Watched.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// The interface parts of one object: from the roles its rectangle keeps (valid until any
// interface component is made or destroyed), else a cached type look-up per component.
struct Parts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Canvas* canvas = nullptr;
    bool clips = false;
    const UIBehaviour* clipper = nullptr;  // the first; a Mask may hide its own graphic
};

void Note(Parts& p, UIBehaviour* ui, unsigned k) {
    if ((k & UIBehaviour::kGraphic) && !p.graphic && ui->enabled()) p.graphic = static_cast<Graphic*>(ui);
    if ((k & UIBehaviour::kCanvasGroup) && !p.group && ui->enabled()) p.group = static_cast<CanvasGroup*>(ui);
    if ((k & UIBehaviour::kCanvas) && !p.canvas && ui->enabled()) p.canvas = static_cast<Canvas*>(ui);
    if ((k & UIBehaviour::kClipper) && ui->enabled()) {
        p.clips = true;
        if (!p.clipper) p.clipper = ui;
    }
}

Parts Classify(const GameObject& go) {
    Parts p;
    const auto& components = go.Components();
    // Usually the rectangle comes first and knows the other parts.
    if (!components.empty()) {
        UIBehaviour* first = UIBehaviour::Cast(components.front().get());
        if (first && (first->UiKinds() & UIBehaviour::kRectTransform)) {
            p.rect = static_cast<RectTransform*>(first);
            const RectTransform::Roles& r = p.rect->Parts();
            if (!r.simple) {
                for (const RectTransform::Part& part : r.parts) Note(p, part.component, part.kinds);
                return p;
            }
            if (r.graphic && r.graphic->enabled()) p.graphic = static_cast<Graphic*>(r.graphic);
            if (r.group && r.group->enabled()) p.group = static_cast<CanvasGroup*>(r.group);
            if (r.canvas && r.canvas->enabled()) p.canvas = static_cast<Canvas*>(r.canvas);
            if (r.clipper && r.clipper->enabled()) {
                p.clips = true;
                p.clipper = r.clipper;
            }
            return p;
        }
    }
    for (const auto& c : components) {
        UIBehaviour* ui = UIBehaviour::Cast(c.get());
        if (!ui) continue;
        unsigned k = ui->UiKinds();
        if ((k & UIBehaviour::kRectTransform) && !p.rect) p.rect = static_cast<RectTransform*>(ui);
        Note(p, ui, k);
    }
    return p;
}

// The same steps as Transform::InverseTransformPoint for one level, so a point carried down
// the walk lands exactly where InverseTransformPoint would put it.
Vector2 InverseLocal(const Transform& t, Vector2 p) {
    Vector3 v = Vector3(p) - t.localPosition;
    float degrees = -t.localRotationZ;
    if (degrees != 0.0f) {
        float r = degrees * kDegToRad;
        float c = std::cos(r);
        float s = std::sin(r);
        v = {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
    }
    // A division by one gives the number itself: most objects are not scaled, and the
    // divisions are the walk's slowest steps.
    const float x = t.localScale.x == 1.0f ? v.x : v.x / t.localScale.x;
    const float y = t.localScale.y == 1.0f ? v.y : v.y / t.localScale.y;
    return {x, y};
}

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine Then(const Affine& l) const {  // this o l
        return {a * l.a + b * l.c, a * l.b + b * l.d, c * l.a + d * l.c, c * l.b + d * l.d, a * l.tx + b * l.ty + tx,
                c * l.tx + d * l.ty + ty};
    }
    static Affine Local(const Transform& t) {
        float r = t.localRotationZ * kDegToRad;
        float cs = t.localRotationZ == 0.0f ? 1.0f : std::cos(r);
        float sn = t.localRotationZ == 0.0f ? 0.0f : std::sin(r);
        return {cs * t.localScale.x, -sn * t.localScale.y, sn * t.localScale.x, cs * t.localScale.y, t.localPosition.x,
                t.localPosition.y};
    }
};

Affine WorldOf(const GameObject* go) {
    if (!go) return {};
    return WorldOf(go->parent()).Then(Affine::Local(go->transform()));
}

struct Group {
    bool overlay = true;
    float cameraDepth = 0.0f;
    int sortingOrder = 0;
    int index = 0;
    Camera* camera = nullptr;
};

// Back to front.
bool DrawsBefore(const Group& x, const Group& y) {
    if (x.overlay != y.overlay) return !x.overlay;
    if (!x.overlay && x.cameraDepth != y.cameraDepth) return x.cameraDepth < y.cameraDepth;
    if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
    return x.index < y.index;
}

// ---- the walk's flat tree ----------------------------------------------------------

// Every active object below the root canvases, in walk order, with its interface parts found
// once: what hit-testing and drawing walk instead of the hierarchy. It holds while the
// hierarchy stays as it is (objects, components, activity, order, enabled flags: each change
// counts in the runtime's hierarchy version). Places, sizes, colours, group values and the
// hit-test flags are plain fields that code sets at any time, so the walks read them as they
// are and lay the rectangles out on the way, as before.
struct WalkNode {
    GameObject* object;
    RectTransform* rect;  // none: a point to the layout
    Graphic* graphic;
    CanvasGroup* group;
    Canvas* canvas;       // a nested canvas may start a sorting group of its own
    const UIBehaviour* clipper;
    uint32_t parent;      // the node above, or kNoParent for a root canvas
    uint32_t end;         // past the last node of its subtree
};
constexpr uint32_t kNoParent = ~0u;

struct WalkRoot {
    Canvas* canvas;
    uint32_t first, end;
};

struct WalkTree {
    unsigned long long version = ~0ULL;
    std::vector<WalkNode> nodes;
    std::vector<WalkRoot> roots;
};

void AddNodes(GameObject& go, uint32_t parent, std::vector<WalkNode>& nodes) {
    if (!go.activeSelf()) return;
    const Parts p = Classify(go);
    const auto at = uint32_t(nodes.size());
    nodes.push_back({&go, p.rect, p.graphic, p.group, p.canvas, p.clipper, parent, 0});
    for (const auto& child : go.Children()) AddNodes(*child, at, nodes);
    nodes[at].end = uint32_t(nodes.size());
}

// A root canvas and what driving its rectangle needs: all of it holds while the hierarchy
// stays as it is (components and parents count in its version).
struct RootDrive {
    RectTransform* rect;
    Canvas* driver;         // the canvas that drives the rectangle (Canvas::On), or none
    CanvasScaler* scaler;   // the driver's scaler, or none
    bool fromParent;        // the parent has a rectangle: laid out from it (RectTransform::Refresh)
};

// The root canvases' own rectangles are driven before each walk, as RectTransform::Refresh
// drives them; the canvases and their parts are looked up again only when the hierarchy changed.
const std::vector<Canvas*>& DrivenRoots() {
    static std::vector<Canvas*> roots;  // main thread only
    static std::vector<RootDrive> drives;
    static unsigned long long version = ~0ULL;
    Runtime& runtime = Runtime::Get();
    if (version != runtime.HierarchyVersion()) {
        const unsigned long long before = runtime.HierarchyVersion();
        roots = Canvas::RootCanvases();
        drives.clear();
        for (Canvas* c : roots) {
            GameObject& go = c->gameObject();
            RectTransform& rect = RectTransform::Ensure(go);
            rect.Refresh();
            Canvas* driver = Canvas::On(go);
            const GameObject* parent = go.parent();
            drives.push_back({&rect, driver, driver ? go.GetComponent<CanvasScaler>() : nullptr,
                              parent && RectTransform::Of(*parent)});
        }
        // A rectangle added on the way changed the hierarchy: look again next time.
        version = runtime.HierarchyVersion() == before ? before : ~0ULL;
        return roots;
    }
    for (const RootDrive& d : drives) {
        if (d.fromParent) {
            d.rect->Refresh();
            continue;
        }
        if (d.driver) d.driver->DriveRootRect(*d.rect, d.scaler);
        d.rect->ApplyLayout(Rect{});
    }
    return roots;
}

void AddRoots(const std::vector<Canvas*>& roots, WalkTree& tree) {
    tree.nodes.clear();
    tree.roots.clear();
    for (Canvas* c : roots) {
        const auto first = uint32_t(tree.nodes.size());
        AddNodes(c->gameObject(), kNoParent, tree.nodes);
        tree.roots.push_back({c, first, uint32_t(tree.nodes.size())});
    }
}

// A run of nodes taken over as they were, from an old place in the tree to a new one.
struct Kept {
    uint32_t from, to, count;
};

// Makes the tree again where the hierarchy changed, taking the other subtrees over as they are.
// A subtree is taken over when no change was at or below its root; below a change, a child's
// subtree is found among the old node's children. Below an object one of whose children was
// freed, nothing is taken over (the old nodes there may name freed objects).
class TreeUpdate {
public:
    // Fills out (and kept) from the old tree; roots are the old tree's, given their new places.
    void Run(const WalkTree& from, std::vector<WalkNode>& nodes, std::vector<Kept>& taken,
             const HierarchyChanges::Place* places, size_t count, std::vector<WalkRoot>& roots) {
        old = &from;
        out = &nodes;
        kept = &taken;
        changed.clear();
        freed.clear();
        for (size_t k = 0; k < count; ++k) {
            GameObject* at = places[k].object.Get();
            if (!at) continue;  // freed since: its parent's change covers it
            if (places[k].childFreed) freed.push_back(at);
            for (GameObject* up = at; up; up = up->parent()) changed.push_back(up);
        }
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        std::sort(freed.begin(), freed.end());
        out->clear();
        kept->clear();
        for (WalkRoot& root : roots) {
            GameObject& go = root.canvas->gameObject();
            bool fresh = false;
            for (GameObject* up = go.parent(); up && !fresh; up = up->parent()) fresh = Has(freed, up);
            const auto first = uint32_t(out->size());
            if (fresh) AddNodes(go, kNoParent, *out);
            else Emit(root.first, go, kNoParent);
            root.first = first;
            root.end = uint32_t(out->size());
        }
    }

private:
    static bool Has(const std::vector<GameObject*>& set, const GameObject* go) {
        return std::binary_search(set.begin(), set.end(), go);
    }

    void Take(uint32_t from, uint32_t parent) {
        const WalkNode* source = old->nodes.data();
        const uint32_t end = source[from].end;
        const auto to = uint32_t(out->size());
        out->insert(out->end(), source + from, source + end);
        WalkNode* moved = out->data() + to;
        for (uint32_t k = 0; k < end - from; ++k) {
            moved[k].parent = moved[k].parent - from + to;
            moved[k].end = moved[k].end - from + to;
        }
        moved[0].parent = parent;
        if (!kept->empty() && kept->back().from + kept->back().count == from && kept->back().to + kept->back().count == to)
            kept->back().count += end - from;
        else kept->push_back({from, to, end - from});
    }

    // The object whose old node is at `from`.
    void Emit(uint32_t from, GameObject& go, uint32_t parent) {
        if (!Has(changed, &go)) {
            Take(from, parent);
            return;
        }
        if (Has(freed, &go)) {
            AddNodes(go, parent, *out);
            return;
        }
        if (!go.activeSelf()) return;
        const Parts p = Classify(go);
        const auto at = uint32_t(out->size());
        out->push_back({&go, p.rect, p.graphic, p.group, p.canvas, p.clipper, parent, 0});
        // The old node's children, in order, are looked through for each child.
        const WalkNode* source = old->nodes.data();
        const size_t base = oldChildren.size();
        for (uint32_t c = from + 1; c < source[from].end; c = source[c].end) oldChildren.push_back(c);
        const size_t mine = oldChildren.size() - base;
        size_t next = 0;  // usually the next child was the next one before too
        for (const auto& child : go.Children()) {
            if (!child->activeSelf()) continue;
            size_t found = mine;
            if (next < mine && source[oldChildren[base + next]].object == child.get()) found = next;
            for (size_t k = 0; found == mine && k < mine; ++k)
                if (source[oldChildren[base + k]].object == child.get()) found = k;
            if (found == mine) {
                AddNodes(*child, at, *out);
            } else {
                Emit(oldChildren[base + found], *child, at);
                next = found + 1;
            }
        }
        oldChildren.resize(base);
        (*out)[at].end = uint32_t(out->size());
    }

    const WalkTree* old = nullptr;
    std::vector<WalkNode>* out = nullptr;
    std::vector<Kept>* kept = nullptr;
    std::vector<GameObject*> changed;  // the objects changed and those above them
    std::vector<GameObject*> freed;    // the objects one of whose children was freed
    std::vector<uint32_t> oldChildren; // of each node being made, on the way down
};

Group GroupOf(Canvas& c) {
    Group g;
    g.overlay = c.EffectiveRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
    g.camera = g.overlay ? nullptr : c.eventCamera();
    g.cameraDepth = g.camera ? g.camera->depth : 0.0f;
    g.sortingOrder = c.sortingOrder;
    return g;
}

// ---- hit-testing -------------------------------------------------------------------

struct RayFrame {
    Rect rect;
    Vector2 point;
    float alpha = 1.0f;
    bool blocks = true;
    int group = 0;
};

struct RayHit {
    Graphic* graphic;
    int group;
    int order;
};

struct RayContext {
    std::vector<Group> groups;
    std::vector<Vector3> rootWorld;  // the screen point on each group's canvas plane
    std::vector<RayHit> hits;
    std::vector<RayFrame> frames;    // per node of the tree
    int order = 0;
};

// The objects and components of a tree lie apart in memory, and the walk's time is mostly their
// loads: asking for those of a node some steps ahead lets the loads of several nodes overlap.
constexpr uint32_t kNodesAhead = 12;

// Always inlined: a function that only asks for memory counts as doing nothing, and its calls
// would be dropped.
[[gnu::always_inline]] inline void Ahead(const WalkNode& n) {
    const Transform& t = n.object->transform();
    __builtin_prefetch(&t.localPosition);
    __builtin_prefetch(&t.localScale);
    if (n.rect) {
        __builtin_prefetch(&n.rect->anchorMin);
        __builtin_prefetch(&n.rect->LastRect());
    }
    if (n.graphic) __builtin_prefetch(&n.graphic->raycastTarget);
}

// A nested canvas that sorts itself starts a sorting group; a canvas group changes the alpha
// and blocking below it.
[[gnu::always_inline]] inline void EnterGroups(const WalkNode& n, bool isRoot, const RayFrame& parent, RayFrame& f,
                                               RayContext& ctx) {
        if (n.canvas && !isRoot && n.canvas->overrideSorting) {
            Group g = ctx.groups[size_t(parent.group)];
            g.sortingOrder = n.canvas->sortingOrder;
            g.index = int(ctx.groups.size());
            ctx.groups.push_back(g);
            ctx.rootWorld.push_back(ctx.rootWorld[size_t(parent.group)]);
            f.group = g.index;
        }
        if (n.group) {
            if (n.group->ignoreParentGroups) {
                f.alpha = n.group->ClampedAlpha();
                f.blocks = n.group->blocksRaycasts;
            } else {
                f.alpha *= n.group->ClampedAlpha();
                f.blocks = f.blocks && n.group->blocksRaycasts;
            }
        }
}

// One root canvas's nodes, as a depth-first walk would meet them: a node whose subtree cannot
// be hit (collapsed, or clipped away from the point) is skipped with its subtree.
void RaySpan(const WalkTree& tree, const WalkRoot& root, const RayFrame& start, RayContext& ctx) {
    const WalkNode* nodes = tree.nodes.data();
    RayFrame* frames = ctx.frames.data();
    uint32_t i = root.first;
    for (uint32_t k = i; k < root.end && k < i + kNodesAhead; ++k) Ahead(nodes[k]);
    while (i < root.end) {
        const WalkNode& n = nodes[i];
        if (i + kNodesAhead < root.end) Ahead(nodes[i + kNodesAhead]);
        const bool isRoot = n.parent == kNoParent;
        const RayFrame& parent = isRoot ? start : frames[n.parent];
        const Transform& t = n.object->transform();
        // Nothing on or below a collapsed object can be hit.
        if (t.localScale.x == 0.0f || t.localScale.y == 0.0f) {
            i = n.end;
            continue;
        }
        // Worked out in a local (the layout writes through pointers the compiler cannot tell
        // apart from the frames) and kept for the children at the end.
        RayFrame f = parent;
        if (n.rect) {
            if (!isRoot) n.rect->ApplyLayout(parent.rect);
            f.rect = n.rect->LastRect();
        } else {
            f.rect = Rect{};
        }
        f.point = InverseLocal(t, parent.point);
        // Nothing below a clip that misses the point (nested canvases included) can be hit.
        if (n.clipper && !f.rect.Contains(f.point)) {
            i = n.end;
            continue;
        }
        EnterGroups(n, isRoot, parent, f, ctx);
        if (n.graphic && f.blocks && f.rect.Contains(f.point) && n.graphic->raycastTarget &&
            n.graphic->IsRaycastLocationValid(f.point, f.alpha)) {
            ctx.hits.push_back({n.graphic, f.group, ctx.order});
        }
        frames[i] = f;
        ++ctx.order;
        ++i;
    }
}

// ---- the hit-test's flat list ------------------------------------------------------

// Per node of the tree, what a hit-test reads of it, side by side: the local place after
// layout, the inverse rotation, the scale and the rectangle. Made again when the hierarchy
// changed; worked out again, with the subtree below it, when one of its watched values (place,
// rotation, scale, anchors, size, hit-test flag) changed. Canvas groups, nested canvases and the
// graphics' own last word are few and read as they are.
struct HitNode {
    float px, py;  // the local place the layout leaves
    float cs, sn;  // of the inverse rotation, when rotated
    float sx, sy;
    Rect rect;     // none: a point to the layout
    uint32_t parent, end;
    uint8_t flags;
    bool skippable;   // the bounds below hold, and passing by the subtree changes nothing else
    // Bounds of every rectangle of the subtree on the root canvas's plane, widened by far more
    // than the walk's rounding, and the nodes a walk visits there when the point misses them all.
    float x0, y0, x1, y1;
    uint32_t visits;
};
enum : uint8_t {
    kRotated = 1,
    kCollapsed = 2,   // a scale of zero: nothing on or below it is hit
    kClips = 4,
    kTarget = 8,      // a graphic with its hit-test flag
    kGroup = 16,
    kNestedCanvas = 32,
    kLayOut = 64,     // its layout is not done yet: done when a hit-test first meets it
    kParent = 128,    // has children: its frame is kept for them
};

// The bounds' parts that a refresh of some entries reuses for the others.
struct World {
    double a, b, c, d, tx, ty;  // local to the root canvas's plane
    double reach;               // the largest place met on the way, on that plane
    int depth;
};

// Where the watched values of an entry live: a change there refreshes its subtree.
struct Place {
    const char* begin;
    const char* end;
    uint32_t node;
};

struct HitList {
    unsigned long long tree = ~0ULL;  // the walk tree's version the entries follow
    std::uint64_t changes = ~std::uint64_t(0);
    std::vector<HitNode> nodes;
    std::vector<World> worlds;
    std::vector<double> own;      // per node: its own rectangle's box (x0, y0, x1, y1)
    std::vector<double> gathered; // per node: its subtree's box
    std::vector<uint8_t> ownSkippable;
    std::vector<Place> places;    // made when first needed after the list was made
    bool located = false;
    bool placesSorted = false;
    unsigned long long builds = 0;
    unsigned long long refreshes = 0;
    unsigned long long followed = 0;  // times it followed a tree made again in part
};

HitList& Hits() {
    static HitList list;  // main thread only
    return list;
}

// Where a node's rectangles can lie on the root canvas's plane: the walk carries the point down
// in floats, so the bounds are worked out in doubles and widened by 64 float roundings per level
// of the largest place met on the way there (the walk rounds a few times per level). A subtree
// whose bounds miss the point has no hit, and a walk through it counts each node down to the
// clips (which all miss, and are passed by uncounted); one with a nested canvas (its own
// sorting group) or with a layout still to do is always walked. This is a node's own part.
void BoundOwn(HitList& list, size_t i) {
    constexpr double kRounding = 64.0 * 5.960464477539063e-08;  // 64 halves of a float's step
    HitNode& h = list.nodes[i];
    // The walk's inverse step, undone exactly: p = M^-1 (local * s) + place.
    double ia = 1.0, ib = 0.0, ic = -0.0, id = 1.0;  // what the steps below give unrotated
    if (h.flags & kRotated) {
        const double cs = h.cs, sn = h.sn, det = cs * cs + sn * sn;
        ia = cs / det;
        ib = sn / det;
        ic = -sn / det;
        id = cs / det;
    }
    const World up = h.parent == kNoParent ? World{1, 0, 0, 1, 0, 0, 0, 0} : list.worlds[h.parent];
    const double la = ia * h.sx, lb = ib * h.sy, lc = ic * h.sx, ld = id * h.sy;
    World& w = list.worlds[i];
    w.a = up.a * la + up.b * lc;
    w.b = up.a * lb + up.b * ld;
    w.c = up.c * la + up.d * lc;
    w.d = up.c * lb + up.d * ld;
    w.tx = up.a * h.px + up.b * h.py + up.tx;
    w.ty = up.c * h.px + up.d * h.py + up.ty;
    w.depth = up.depth + 1;
    const double xs[2] = {h.rect.x, double(h.rect.x) + double(h.rect.width)};
    const double ys[2] = {h.rect.y, double(h.rect.y) + double(h.rect.height)};
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (double x : xs)
        for (double y : ys) {
            const double wx = w.a * x + w.b * y + w.tx, wy = w.c * x + w.d * y + w.ty;
            x0 = std::min(x0, wx);
            x1 = std::max(x1, wx);
            y0 = std::min(y0, wy);
            y1 = std::max(y1, wy);
        }
    w.reach = std::max({up.reach, std::abs(w.tx), std::abs(w.ty), std::abs(x0), std::abs(x1), std::abs(y0),
                        std::abs(y1)});
    const double widen = kRounding * w.depth * (w.reach + 1.0);
    double* box = &list.own[i * 4];
    box[0] = x0 - widen;
    box[1] = y0 - widen;
    box[2] = x1 + widen;
    box[3] = y1 + widen;
    const float scales[2] = {h.sx, h.sy};
    bool skippable = !(h.flags & (kNestedCanvas | kLayOut));
    for (float sc : scales)
        if (!(std::abs(sc) > 1e-6f && std::abs(sc) < 1e6f)) skippable = false;
    list.ownSkippable[i] = skippable;
}

// A node's subtree bounds from its own and its children's, which are gathered already. Nothing
// below a clip or a collapsed node counts: a walk never goes below a clip that misses the point.
void Gather(HitList& list, size_t i) {
    HitNode& h = list.nodes[i];
    if (h.flags & kCollapsed) {  // never visited: always passed by
        h.visits = 0;
        h.skippable = true;
        h.x0 = h.y0 = INFINITY;
        h.x1 = h.y1 = -INFINITY;
        return;
    }
    double* b = &list.gathered[i * 4];
    std::copy_n(&list.own[i * 4], 4, b);
    bool skippable = list.ownSkippable[i] != 0;
    uint32_t visits = (h.flags & kClips) ? 0 : 1;  // a clip that misses is passed by uncounted
    if (!(h.flags & kClips))
        for (uint32_t c = uint32_t(i) + 1; c < h.end; c = list.nodes[c].end) {
            const HitNode& child = list.nodes[c];
            if (child.flags & kCollapsed) continue;
            const double* cb = &list.gathered[size_t(c) * 4];
            b[0] = std::min(b[0], cb[0]);
            b[1] = std::min(b[1], cb[1]);
            b[2] = std::max(b[2], cb[2]);
            b[3] = std::max(b[3], cb[3]);
            if (!child.skippable) skippable = false;
            visits += child.visits;
        }
    if (!(std::isfinite(b[0]) && std::isfinite(b[1]) && std::isfinite(b[2]) && std::isfinite(b[3])))
        skippable = false;
    h.skippable = skippable;
    h.visits = visits;
    // Floats that hold the doubles' bounds.
    h.x0 = std::nextafter(float(b[0]), -INFINITY);
    h.y0 = std::nextafter(float(b[1]), -INFINITY);
    h.x1 = std::nextafter(float(b[2]), INFINITY);
    h.y1 = std::nextafter(float(b[3]), INFINITY);
}

// Works out one node as the walk would leave it, laying out nothing: a rectangle whose layout
// would change something is marked, and laid out when a hit-test reaches it, as the walk would.
// Its parent's entry is worked out already.
void BuildNode(const WalkTree& tree, HitList& list, size_t i) {
    const WalkNode& n = tree.nodes[i];
    HitNode& h = list.nodes[i];
    const Transform& t = n.object->transform();
    const bool isRoot = n.parent == kNoParent;
    h.parent = n.parent;
    h.end = n.end;
    h.flags = 0;
    Vector2 local{t.localPosition.x, t.localPosition.y};
    if (!n.rect) {
        h.rect = Rect{};
    } else if (isRoot) {
        h.rect = n.rect->LastRect();
    } else {
        const RectTransform::LayoutOutcome o = n.rect->PreviewLayout(list.nodes[n.parent].rect);
        h.rect = o.rect;
        local = o.local;
        if (o.changes) h.flags |= kLayOut;
    }
    h.px = local.x;
    h.py = local.y;
    const float degrees = -t.localRotationZ;
    h.cs = 1.0f;
    h.sn = 0.0f;
    if (degrees != 0.0f) {
        const float r = degrees * kDegToRad;
        h.cs = std::cos(r);
        h.sn = std::sin(r);
        h.flags |= kRotated;
    }
    h.sx = t.localScale.x;
    h.sy = t.localScale.y;
    if (h.sx == 0.0f || h.sy == 0.0f) h.flags |= kCollapsed;
    if (n.clipper) h.flags |= kClips;
    if (n.graphic && n.graphic->raycastTarget) h.flags |= kTarget;
    if (n.group) h.flags |= kGroup;
    if (n.canvas && !isRoot) h.flags |= kNestedCanvas;
    if (n.end > i + 1) h.flags |= kParent;
    BoundOwn(list, i);
}

// Where each node's watched values live: its transform, its rectangle and its hit-test flag.
void AddPlaces(const WalkTree& tree, HitList& list, size_t i) {
    auto add = [&](const void* at, size_t size) {
        const char* begin = static_cast<const char*>(at);
        list.places.push_back({begin, begin + size, uint32_t(i)});
    };
    const WalkNode& n = tree.nodes[i];
    add(&n.object->transform(), sizeof(Transform));
    if (n.rect) add(n.rect, sizeof(RectTransform));
    if (n.graphic) add(&n.graphic->raycastTarget, sizeof(n.graphic->raycastTarget));
}

void Locate(const WalkTree& tree, HitList& list) {
    list.located = true;
    list.placesSorted = false;
    list.places.clear();
    for (size_t i = 0; i < tree.nodes.size(); ++i) AddPlaces(tree, list, i);
}

bool ByAddress(const Place& x, const Place& y) { return x.begin < y.begin; }

// The whole list, for the tree as it is.
void BuildHits(const WalkTree& tree, HitList& list) {
    const size_t count = tree.nodes.size();
    list.nodes.resize(count);
    list.worlds.resize(count);
    list.own.resize(count * 4);
    list.gathered.resize(count * 4);
    list.ownSkippable.resize(count);
    for (size_t i = 0; i < count; ++i) BuildNode(tree, list, i);
    for (size_t i = count; i-- > 0;) Gather(list, i);
    list.located = false;
    ++list.builds;
}

// The node whose watched values live at this address, or none (a value of no object on the
// interface: nothing a hit-test reads). A few places are looked for one by one, more by halves.
const Place* PlaceOf(HitList& list, const void* at, bool many) {
    const char* p = static_cast<const char*>(at);
    if (!many && !list.placesSorted) {
        for (const Place& pl : list.places)
            if (p >= pl.begin && p < pl.end) return &pl;
        return nullptr;
    }
    if (!list.placesSorted) {
        std::sort(list.places.begin(), list.places.end(), ByAddress);
        list.placesSorted = true;
    }
    auto it = std::upper_bound(list.places.begin(), list.places.end(), p,
                               [](const char* x, const Place& pl) { return x < pl.begin; });
    if (it == list.places.begin()) return nullptr;
    --it;
    return p < it->end ? &*it : nullptr;
}

// Works out again the entries below the nodes whose values changed (a node's layout and bounds
// depend on its parent's), and the bounds of the nodes above them: each of those once, children
// before parents (a child's place in the list is after its parent's).
void Refresh(const WalkTree& tree, HitList& list, const void* const* changed, size_t count) {
    static std::vector<uint32_t> moved, above;  // main thread only
    static std::vector<uint8_t> marked;          // per node: in above
    moved.clear();
    if (!list.located) Locate(tree, list);
    for (size_t k = 0; k < count; ++k)
        if (const Place* at = PlaceOf(list, changed[k], count > 8)) moved.push_back(at->node);
    if (moved.empty()) return;
    std::sort(moved.begin(), moved.end());
    if (marked.size() < list.nodes.size()) marked.resize(list.nodes.size(), 0);
    above.clear();
    uint32_t doneTo = 0;  // the nodes before this one that are worked out again
    for (uint32_t first : moved) {
        if (first < doneTo) continue;  // inside a subtree done already
        const uint32_t end = list.nodes[first].end;
        for (uint32_t i = first; i < end; ++i) BuildNode(tree, list, i);
        for (uint32_t i = end; i-- > first;) Gather(list, i);
        // Once a node above is marked, so is every node above it.
        for (uint32_t up = list.nodes[first].parent; up != kNoParent && !marked[up]; up = list.nodes[up].parent) {
            marked[up] = 1;
            above.push_back(up);
        }
        doneTo = end;
    }
    std::sort(above.begin(), above.end(), std::greater<>());
    for (uint32_t up : above) {
        Gather(list, up);
        marked[up] = 0;
    }
    ++list.refreshes;
}

// RaySpan over the flat list: the same steps in the same order on the same numbers.
void HitSpan(const WalkTree& tree, HitList& list, const WalkRoot& root, const RayFrame& start, RayContext& ctx) {
    const WalkNode* nodes = tree.nodes.data();
    HitNode* hits = list.nodes.data();
    RayFrame* frames = ctx.frames.data();
    uint32_t i = root.first;
    const Vector2 onPlane = start.point;
    while (i < root.end) {
        HitNode& h = hits[i];
        if (h.skippable && (onPlane.x < h.x0 || onPlane.x > h.x1 || onPlane.y < h.y0 || onPlane.y > h.y1)) {
            ctx.order += int(h.visits);
            i = h.end;
            continue;
        }
        if (h.flags & kCollapsed) {
            i = h.end;
            continue;
        }
        const bool isRoot = h.parent == kNoParent;
        const RayFrame& parent = isRoot ? start : frames[h.parent];
        if (h.flags & kLayOut) {
            // A moved rectangle's second layout may still move it by a rounding step (its
            // anchored position comes back from the place): marked until a layout leaves it.
            RectTransform& rt = *nodes[i].rect;
            rt.ApplyKnownLayout(parent.rect);
            const Transform& t = nodes[i].object->transform();
            h.px = t.localPosition.x;
            h.py = t.localPosition.y;
            if (!rt.PreviewLayout(parent.rect).changes) h.flags &= uint8_t(~kLayOut);
        }
        RayFrame f = parent;
        f.rect = h.rect;
        float vx = parent.point.x - h.px;
        float vy = parent.point.y - h.py;
        if (h.flags & kRotated) {
            const float rx = vx * h.cs - vy * h.sn;
            const float ry = vx * h.sn + vy * h.cs;
            vx = rx;
            vy = ry;
        }
        f.point = {h.sx == 1.0f ? vx : vx / h.sx, h.sy == 1.0f ? vy : vy / h.sy};
        if ((h.flags & kClips) && !f.rect.Contains(f.point)) {
            i = h.end;
            continue;
        }
        if (h.flags & (kNestedCanvas | kGroup)) EnterGroups(nodes[i], isRoot, parent, f, ctx);
        if ((h.flags & kTarget) && f.blocks && f.rect.Contains(f.point) &&
            nodes[i].graphic->IsRaycastLocationValid(f.point, f.alpha)) {
            ctx.hits.push_back({nodes[i].graphic, f.group, ctx.order});
        }
        if (h.flags & kParent) frames[i] = f;
        ++ctx.order;
        ++i;
    }
}

// ---- drawing -----------------------------------------------------------------------

struct DrawFrame {
    Rect rect;
    Affine world;
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip;
    int group = 0;
};

struct DrawEntry {
    UiDrawItem item;
    int group;
};

struct DrawContext {
    std::vector<Group> groups;
    std::vector<DrawEntry> entries;
    std::vector<DrawFrame> frames;  // per node of the tree
};

Vector2 ToScreen(const Group& g, Vector2 world) {
    if (!g.camera) return world;
    Vector3 s = g.camera->WorldToScreenPoint(Vector3(world));
    return {s.x, s.y};
}

float PixelsPerWorldUnit(const Group& g) {
    if (!g.camera || g.camera->orthographicSize == 0.0f) return 1.0f;
    return float(g.camera->pixelHeight()) / (g.camera->orthographicSize * 2.0f);
}

Rect ScreenBounds(const std::array<Vector2, 4>& corners) {
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

std::array<Vector2, 4> Corners(const Group& g, const Affine& world, const Rect& r) {
    return {ToScreen(g, world.Apply({r.xMin(), r.yMin()})), ToScreen(g, world.Apply({r.xMin(), r.yMax()})),
            ToScreen(g, world.Apply({r.xMax(), r.yMax()})), ToScreen(g, world.Apply({r.xMax(), r.yMin()}))};
}

void DrawSpan(const WalkTree& tree, const WalkRoot& root, const DrawFrame& start, DrawContext& ctx) {
    const WalkNode* nodes = tree.nodes.data();
    DrawFrame* frames = ctx.frames.data();
    for (uint32_t k = root.first; k < root.end && k < root.first + kNodesAhead; ++k) Ahead(nodes[k]);
    for (uint32_t i = root.first; i < root.end; ++i) {
        const WalkNode& n = nodes[i];
        if (i + kNodesAhead < root.end) Ahead(nodes[i + kNodesAhead]);
        const bool isRoot = n.parent == kNoParent;
        const DrawFrame& parent = isRoot ? start : frames[n.parent];
        DrawFrame& f = frames[i];
        f = parent;
        if (n.rect) {
            if (!isRoot) n.rect->ApplyLayout(parent.rect);
            f.rect = n.rect->LastRect();
        } else {
            f.rect = Rect{};
        }
        f.world = parent.world.Then(Affine::Local(n.object->transform()));
        if (n.canvas && !isRoot && n.canvas->overrideSorting) {
            Group g = ctx.groups[size_t(parent.group)];
            g.sortingOrder = n.canvas->sortingOrder;
            g.index = int(ctx.groups.size());
            ctx.groups.push_back(g);
            f.group = g.index;
        }
        if (n.group) f.alpha = n.group->ignoreParentGroups ? n.group->ClampedAlpha() : f.alpha * n.group->ClampedAlpha();
        const Group& group = ctx.groups[size_t(f.group)];
        const bool drawn = n.graphic && n.graphic->drawKind() != Graphic::DrawKind::None &&
                           !(n.clipper && n.clipper->HidesOwnGraphic());
        std::array<Vector2, 4> corners;
        if (drawn || n.clipper) corners = Corners(group, f.world, f.rect);
        const bool ownClipped = f.clipped;
        const Rect ownClip = f.clip;
        if (n.clipper) {
            Rect bounds = ScreenBounds(corners);
            f.clip = f.clipped ? Intersect(f.clip, bounds) : bounds;
            f.clipped = true;
        }
        if (!drawn) continue;
        UiDrawItem item;
        item.graphic = n.graphic;
        item.kind = n.graphic->drawKind();
        if (item.kind == Graphic::DrawKind::Image) item.image = static_cast<const Image*>(n.graphic);
        if (item.kind == Graphic::DrawKind::Text) item.text = static_cast<const Text*>(n.graphic);
        item.corners = corners;
        item.color = n.graphic->DrawColor();
        item.color.a *= f.alpha;
        float ppu = PixelsPerWorldUnit(group);
        item.pixelScale = {std::sqrt(f.world.a * f.world.a + f.world.c * f.world.c) * ppu,
                           std::sqrt(f.world.b * f.world.b + f.world.d * f.world.d) * ppu};
        item.clipped = ownClipped;
        item.clip = ownClip;
        item.sortingOrder = group.sortingOrder;
        item.overlay = group.overlay;
        if (item.color.a > 0.0f) ctx.entries.push_back({item, f.group});
    }
}

void LayoutVisit(GameObject& go, const Rect& parentRect, bool isRoot) {
    if (!go.activeSelf()) return;
    RectTransform* rt = RectTransform::Of(go);
    Rect r;
    if (rt) {
        if (!isRoot) rt->ApplyLayout(parentRect);
        r = rt->LastRect();
    }
    for (const auto& child : go.Children()) LayoutVisit(*child, r, false);
}

// Group indices back to front.
std::vector<int> BackToFront(const std::vector<Group>& groups) {
    std::vector<int> order(groups.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    if (order.size() > 1)
        std::stable_sort(order.begin(), order.end(),
                         [&](int x, int y) { return DrawsBefore(groups[size_t(x)], groups[size_t(y)]); });
    return order;
}

// Entries come in walk order, which is draw order inside each group: bucket them by group
// and lay the groups out back to front.
template <class T>
void ByGroup(const std::vector<T>& entries, const std::vector<Group>& groups, std::vector<const T*>& out) {
    out.clear();
    out.reserve(entries.size());
    if (groups.size() == 1) {
        for (const T& e : entries) out.push_back(&e);
        return;
    }
    std::vector<std::vector<const T*>> buckets(groups.size());
    for (const T& e : entries) buckets[size_t(e.group)].push_back(&e);
    for (int g : BackToFront(groups))
        for (const T* e : buckets[size_t(g)]) out.push_back(e);
}

// The rest of following a tree: the nodes made are worked out and their bounds gathered, the
// places of the nodes taken over stay where they were (and in order; movedTo gives their new
// nodes, none: they stayed) and those of the nodes made are added.
void FollowMade(const WalkTree& tree, HitList& list, const std::vector<uint8_t>& made,
                const std::vector<uint32_t>* movedTo) {
    const size_t count = tree.nodes.size();
    for (size_t i = 0; i < count; ++i)
        if (made[i]) BuildNode(tree, list, i);
    for (size_t i = count; i-- > 0;)
        if (made[i]) Gather(list, i);
    if (list.located) {
        size_t still = 0;
        for (const Place& p : list.places) {
            const uint32_t to = movedTo ? (*movedTo)[p.node] : made[p.node] ? kNoParent : p.node;
            if (to != kNoParent) list.places[still++] = {p.begin, p.end, to};
        }
        list.places.resize(still);
        for (size_t i = 0; i < count; ++i)
            if (made[i]) AddPlaces(tree, list, i);
        if (list.placesSorted) {
            const auto middle = list.places.begin() + std::ptrdiff_t(still);
            std::sort(middle, list.places.end(), ByAddress);
            std::inplace_merge(list.places.begin(), middle, list.places.end(), ByAddress);
        }
    }
    ++list.followed;
}

// The entries for a tree made again in part: those of the nodes taken over are moved along,
// the others are worked out afresh, and the bounds above them gathered again.
void FollowTree(const WalkTree& tree, const std::vector<Kept>& kept, HitList& list) {
    static HitList next;  // its arrays, swapped in (main thread only)
    static std::vector<uint8_t> made;
    static std::vector<uint32_t> movedTo;  // per old node: its new one, or none
    const size_t count = tree.nodes.size();
    // Every node taken over where it was (the changed subtrees kept their sizes): the entries
    // stay in place and only the nodes made are worked out again.
    bool inPlace = count == list.nodes.size();
    for (size_t k = 0; inPlace && k < kept.size(); ++k) inPlace = kept[k].from == kept[k].to;
    if (inPlace) {
        made.assign(count, 1);
        for (const Kept& k : kept) std::fill_n(made.begin() + std::ptrdiff_t(k.to), k.count, uint8_t(0));
        for (size_t i = 0; i < count; ++i) {
            list.nodes[i].parent = tree.nodes[i].parent;
            list.nodes[i].end = tree.nodes[i].end;
        }
        FollowMade(tree, list, made, nullptr);
        return;
    }
    movedTo.assign(list.nodes.size(), kNoParent);
    next.nodes.resize(count);
    next.worlds.resize(count);
    next.own.resize(count * 4);
    next.gathered.resize(count * 4);
    next.ownSkippable.resize(count);
    made.assign(count, 1);
    // Each kept run is copied whole, then its links are taken from the tree.
    for (const Kept& k : kept) {
        std::copy_n(list.nodes.begin() + k.from, k.count, next.nodes.begin() + k.to);
        std::copy_n(list.worlds.begin() + k.from, k.count, next.worlds.begin() + k.to);
        std::copy_n(list.own.begin() + size_t(k.from) * 4, size_t(k.count) * 4, next.own.begin() + size_t(k.to) * 4);
        std::copy_n(list.gathered.begin() + size_t(k.from) * 4, size_t(k.count) * 4,
                    next.gathered.begin() + size_t(k.to) * 4);
        std::copy_n(list.ownSkippable.begin() + k.from, k.count, next.ownSkippable.begin() + k.to);
        std::fill_n(made.begin() + k.to, k.count, uint8_t(0));
        for (uint32_t i = 0; i < k.count; ++i) {
            const uint32_t to = k.to + i;
            next.nodes[to].parent = tree.nodes[to].parent;
            next.nodes[to].end = tree.nodes[to].end;
            movedTo[k.from + i] = to;
        }
    }
    list.nodes.swap(next.nodes);
    list.worlds.swap(next.worlds);
    list.own.swap(next.own);
    list.gathered.swap(next.gathered);
    list.ownSkippable.swap(next.ownSkippable);
    FollowMade(tree, list, made, &movedTo);
}

struct TreeStats {
    unsigned long long builds = 0;
    unsigned long long updates = 0;
};
TreeStats treeStats;  // main thread only

bool SameRoots(const WalkTree& tree, const std::vector<Canvas*>& roots) {
    if (tree.roots.size() != roots.size()) return false;
    for (size_t i = 0; i < roots.size(); ++i) {
        const WalkRoot& r = tree.roots[i];
        if (r.canvas != roots[i] || r.first >= r.end || tree.nodes[r.first].object != &roots[i]->gameObject())
            return false;
    }
    return true;
}

// The tree for the hierarchy as it is now: made again where the hierarchy changed when the places
// of all changes since it was made are known and the root canvases are the same, else made anew.
// The hit-test's list follows a tree made again in part.
const WalkTree& Tree() {
    static WalkTree tree, spare;  // main thread only
    static TreeUpdate update;
    static std::vector<Kept> kept;
    const std::vector<Canvas*>& roots = DrivenRoots();
    Runtime& runtime = Runtime::Get();
    const unsigned long long version = runtime.HierarchyVersion();
    if (tree.version == version) return tree;
    HierarchyChanges& changes = runtime.Changes();
    const HierarchyChanges::Place* places = nullptr;
    size_t count = 0;
    const bool known = changes.Places(places, count) && changes.RestartedAt() == tree.version;
    if (known && SameRoots(tree, roots)) {
        spare.roots = tree.roots;
        update.Run(tree, spare.nodes, kept, places, count, spare.roots);
        std::swap(tree.nodes, spare.nodes);
        std::swap(tree.roots, spare.roots);
        HitList& list = Hits();
        if (list.tree == tree.version) {
            FollowTree(tree, kept, list);
            list.tree = version;
        }
        ++treeStats.updates;
    } else {
        AddRoots(roots, tree);
        ++treeStats.builds;
    }
    tree.version = version;
    changes.Restart(version);
    return tree;
}

// A tree made anew for each walk (what the kept one must match).
const WalkTree& FreshTree() {
    static WalkTree tree;  // main thread only
    AddRoots(DrivenRoots(), tree);
    return tree;
}

// Brings the list up to date with the tree and the watched values: made again when it does not
// follow the tree or when some changed value's place is not known, else the entries below the
// changed values are worked out again.
void Sync(const WalkTree& tree, HitList& list) {
    const std::uint64_t changes = WatchedChanges::Now();
    if (list.tree == tree.version && list.changes == changes) return;
    const void* const* changed = nullptr;
    size_t count = 0;
    const bool known = WatchedChanges::Places(changed, count) && WatchedChanges::RestartedAt() == list.changes;
    if (list.tree == tree.version && known) {
        Refresh(tree, list, changed, count);
    } else {
        BuildHits(tree, list);
        list.tree = tree.version;
    }
    WatchedChanges::Restart();
    list.changes = changes;
}

void RaycastWith(Vector2 screen, std::vector<RaycastResult>& out, bool mayUseList) {
    // Kept between calls (main thread only): no allocation per hit test once warm.
    static RayContext ctx;
    static std::vector<const RayHit*> ordered;
    const WalkTree& tree = mayUseList ? Tree() : FreshTree();
    HitList& list = Hits();
    if (mayUseList) Sync(tree, list);
    ctx.groups.clear();
    ctx.rootWorld.clear();
    ctx.hits.clear();
    ctx.order = 0;
    if (ctx.frames.size() < tree.nodes.size()) ctx.frames.resize(tree.nodes.size());
    for (const WalkRoot& root : tree.roots) {
        GameObject& go = root.canvas->gameObject();
        Group group = GroupOf(*root.canvas);
        Vector3 world(screen.x, screen.y, 0.0f);
        if (group.camera) world = group.camera->ScreenToWorldPoint(world);
        world.z = go.transform().position().z;
        RayFrame start;
        start.point = go.parent() ? Vector2(go.parent()->transform().InverseTransformPoint(world))
                                  : Vector2(world.x, world.y);
        start.group = int(ctx.groups.size());
        group.index = start.group;
        ctx.groups.push_back(group);
        ctx.rootWorld.push_back(world);
        if (mayUseList) HitSpan(tree, list, root, start, ctx);
        else RaySpan(tree, root, start, ctx);
    }
    if (ctx.hits.empty()) {
        out.clear();
        return;
    }
    ByGroup(ctx.hits, ctx.groups, ordered);
    out.resize(ordered.size());
    // Back to front in ordered: the front-most hit goes first. A result that names the same
    // graphic and camera as the last test keeps its handles.
    for (size_t i = 0; i < ordered.size(); ++i) {
        const RayHit& h = *ordered[ordered.size() - 1 - i];
        const Group& g = ctx.groups[size_t(h.group)];
        RaycastResult& r = out[i];
        if (r.graphic.Get() != h.graphic) r.graphic = Ref<Graphic>(h.graphic);
        if (r.eventCamera.Get() != g.camera) r.eventCamera = g.camera ? Ref<Camera>(g.camera) : Ref<Camera>();
        r.screenPosition = screen;
        r.worldPosition = ctx.rootWorld[size_t(h.group)];
        r.sortingOrder = g.sortingOrder;
        r.depth = h.order;
        r.index = int(i);
    }
}

}  // namespace

void CanvasWalker::Raycast(Vector2 screen, std::vector<RaycastResult>& out) { RaycastWith(screen, out, true); }

void CanvasWalker::RaycastByWalk(Vector2 screen, std::vector<RaycastResult>& out) { RaycastWith(screen, out, false); }

unsigned long long CanvasWalker::HitListBuilds() { return Hits().builds; }

unsigned long long CanvasWalker::HitListRefreshes() { return Hits().refreshes; }

unsigned long long CanvasWalker::HitListFollows() { return Hits().followed; }

unsigned long long CanvasWalker::WalkTreeBuilds() { return treeStats.builds; }

unsigned long long CanvasWalker::WalkTreeUpdates() { return treeStats.updates; }

void CanvasWalker::CollectDrawItems(std::vector<UiDrawItem>& out) {
    out.clear();
    static DrawContext ctx;  // kept between frames (main thread only)
    static std::vector<const DrawEntry*> ordered;
    const WalkTree& tree = Tree();
    ctx.groups.clear();
    ctx.entries.clear();
    if (ctx.frames.size() < tree.nodes.size()) ctx.frames.resize(tree.nodes.size());
    for (const WalkRoot& root : tree.roots) {
        GameObject& go = root.canvas->gameObject();
        Group group = GroupOf(*root.canvas);
        DrawFrame start;
        start.world = WorldOf(go.parent());
        start.group = int(ctx.groups.size());
        group.index = start.group;
        ctx.groups.push_back(group);
        DrawSpan(tree, root, start, ctx);
    }
    ByGroup(ctx.entries, ctx.groups, ordered);
    out.reserve(ordered.size());
    for (const DrawEntry* e : ordered) out.push_back(e->item);
}

void CanvasWalker::UpdateLayout(Canvas& root) {
    GameObject& go = root.gameObject();
    RectTransform::Ensure(go).Refresh();
    LayoutVisit(go, Rect{}, true);
}

}  // namespace engine
