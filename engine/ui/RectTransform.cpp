/*
 * Keeps a rectangle, its anchored position and the transform's local x, y in step. The getters
 * call Refresh first, which lays out the chain of parent rectangles from the top down and leaves
 * the results in cachedRect and cachedParent. SetSynced stores an anchored position together with
 * a local place, and the next layout compares the transform with that place to tell whether code
 * has moved it. Scene data comes in through ReadAuthored, from an object's "rect" or from
 * Configure.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Blueprints.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Log.h"

namespace engine {

REGISTER_COMPONENT(RectTransform);

namespace {

// The initializer runs for its side effect, adding the extension during static initialization; the
// bool only gives it something to initialize. An object without "rect" is passed over silently,
// one whose "rect" is not an object is logged and gets no component from here.
const bool kRectExtension = [] {
    Blueprints::AddObjectExtension([](GameObject& go, const Json& object) {
        if (!object.is_object() || !object.contains("rect")) return;
        const Json& rectData = object["rect"];
        if (!rectData.is_object()) {
            Log::Error("RectTransform: " + go.name + ": field 'rect' should be an object");
            return;
        }
        RectTransform& rt = RectTransform::Ensure(go);
        rt.ReadAuthored(FieldReader(rectData, nullptr, go.name + ".rect"));
    });
    return true;
}();

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

RectTransform* RectTransform::Of(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (auto* ui = UIBehaviour::Cast(c.get()); ui && (ui->UiKinds() & kRectTransform) && ui->IsAlive())
            return static_cast<RectTransform*>(ui);
    }
    return nullptr;
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (RectTransform* rt = Of(object)) return *rt;
    return *object.AddComponent<RectTransform>();
}

// Keeps the first component of each role: the count is still 0 only when that one is met. A
// component with several kinds counts in each of them. Storing the epoch marks the list as current
// until Parts sees a different one.
void RectTransform::RebuildRoles() {
    roles = Roles();
    for (const auto& c : gameObject().Components()) {
        UIBehaviour* ui = UIBehaviour::Cast(c.get());
        if (!ui || ui == this || !ui->IsAlive()) continue;
        unsigned k = ui->UiKinds();
        roles.parts.push_back({ui, k});
        if (k & kGraphic) { if (!roles.graphics++) roles.graphic = ui; }
        if (k & kCanvasGroup) { if (!roles.groups++) roles.group = ui; }
        if (k & kCanvas) { if (!roles.canvases++) roles.canvas = ui; }
        if (k & kClipper) { if (!roles.clippers++) roles.clipper = ui; }
    }
    roles.simple = roles.graphics <= 1 && roles.groups <= 1 && roles.canvases <= 1 && roles.clippers <= 1;
    rolesEpoch = UIBehaviour::Epoch();
}

void RectTransform::ReadAuthored(const FieldReader& f) {
    f.Read("anchorMin", anchorMin);
    f.Read("anchorMax", anchorMax);
    f.Read("pivot", pivot);
    f.Read("sizeDelta", sizeDelta);
    Vector2 authored = anchored;
    f.Read("anchoredPosition", authored);
    // The authored anchoredPosition wins at the first layout.
    const WatchedVector3& lp = transform().localPosition;
    // Recording the transform's present x, y as already synced makes PreviewLayout derive the
    // place from the anchors instead of reading an anchored position back from the transform.
    SetSynced(authored, {lp.x, lp.y});
}

void RectTransform::SetSynced(Vector2 anchoredPosition, Vector2 local) {
    if (!synced || !SameBits(anchoredPosition, anchored) || !SameBits(local, syncedLocal)) WatchedChanges::Count(this);
    anchored = anchoredPosition;
    syncedLocal = local;
    synced = true;
}

void RectTransform::Configure(const FieldReader& fields) {
    UIBehaviour::Configure(fields);
    ReadAuthored(fields);
}

void RectTransform::Refresh() {
    GameObject* parent = gameObject().parent();
    RectTransform* parentRt = parent ? Of(*parent) : nullptr;
    // Only the direct parent counts: if it has no rectangle, this one is laid out in an empty one
    // at the origin, even when a rectangle exists higher up.
    if (parentRt) {
        parentRt->Refresh();
        ApplyLayout(parentRt->cachedRect);
        return;
    }
    if (Canvas* canvas = Canvas::On(gameObject())) canvas->DriveRootRect(*this);
    ApplyLayout(Rect{});
}

Vector2 RectTransform::anchoredPosition() {
    Refresh();
    return anchored;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Brings cachedParent up to date, since the anchor reference below is computed from it.
    Refresh();
    Vector2 local = AnchorReference(cachedParent) + value;
    WatchedVector3& lp = transform().localPosition;
    lp.x = local.x;
    lp.y = local.y;
    SetSynced(value, local);
}

void RectTransform::SetDriven(Vector2 local) {
    WatchedVector3& lp = transform().localPosition;
    lp.x = local.x;
    lp.y = local.y;
    SetSynced(local, local);  // a driven rectangle has no parent rectangle: the reference is the origin
}

Rect RectTransform::rect() {
    Refresh();
    return cachedRect;
}

Rect RectTransform::parentRect() {
    Refresh();
    return cachedParent;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    // Fetching the corners also lays out this rectangle and its parents, so the transform used
    // below is already in place.
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) c = transform().TransformPoint(c);
    return corners;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) {
    std::array<Vector3, 4> found = GetWorldCorners();
    for (int i = 0; i < 4; ++i) corners[i] = found[size_t(i)];
}

Vector2 RectTransform::offsetMin() {
    Vector2 a = anchoredPosition();
    return a - Mul(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() {
    Vector2 a = anchoredPosition();
    return a + Mul(sizeDelta, Vector2::one() - pivot);
}

// Moves the lower-left edges and keeps the upper-right ones. With pivot x 0.5, width 100 and
// anchored x 10, the edges are -40 and 60; setting -20 gives offset 20, width 80 and anchored x
// 20, so the right edge stays at 60.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition() + Mul(offset, Vector2::one() - pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    SetAnchoredPosition(anchoredPosition() + Mul(offset, pivot));
}

// Takes the anchors' span off the wanted size, as the layout adds it back: in a parent 400 wide
// with anchors 0 to 1, size 300 stores sizeDelta.x -100. The anchored position is kept, so the
// rectangle grows or shrinks about its pivot.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = parentRect();
    if (axis == Axis::Horizontal) sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    Refresh();
}

}  // namespace engine
