#pragma once
// The rectangle of an interface object, laid out against its parent's rectangle the usual
// anchored way: the anchors pick a point or span of the parent's rectangle, the pivot is the
// point of this rectangle that anchoredPosition places relative to the anchors, and the size
// is the anchors' span plus sizeDelta.
//
// The object's Transform stays the one source of its placement: the layout writes
// localPosition (x, y) from anchoredPosition, and when code moved the transform itself
// (SetPosition, SetParent keeping the world position, a tween) the next layout reads the new
// anchoredPosition back from it instead. Layout runs lazily whenever a rectangle is asked
// for, and for every canvas at each hit test and draw (Canvas::ForceUpdateCanvases too).
//
// Scene data author it as an object's "rect":
//   "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//            "anchoredPosition": [x, y], "sizeDelta": [w, h]}
// which adds this component (first, before the object's "components"); "rect" wins over
// "position" for x and y. Defaults: anchors and pivot (0.5, 0.5), size 100 x 100.
#include <array>
#include <vector>

#include <cstring>

#include "engine/core/Vector3.h"
#include "engine/core/Watched.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform final : public UIBehaviour {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() : UIBehaviour(kRectTransform) {}

    // Watched: a change counts (WatchedChanges), so hit-tests notice it.
    WatchedVector2 anchorMin = Vector2{0.5f, 0.5f};
    WatchedVector2 anchorMax = Vector2{0.5f, 0.5f};
    WatchedVector2 pivot = Vector2{0.5f, 0.5f};
    WatchedVector2 sizeDelta = Vector2{100.0f, 100.0f};

    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 value);
    // The rectangle in the object's own space (its pivot at the origin).
    Rect rect();
    // Corners in world space: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    std::array<Vector3, 4> GetWorldCorners();
    void GetWorldCorners(Vector3 (&corners)[4]);
    std::array<Vector3, 4> GetLocalCorners();
    // The lower-left and upper-right edges relative to the anchors.
    Vector2 offsetMin();
    Vector2 offsetMax();
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The parent's rectangle this one was last laid out in.
    Rect parentRect();

    // The object's rectangle, or none (an object without one is a point to the layout).
    static RectTransform* Of(const GameObject& object);
    // The object's rectangle, added when missing.
    static RectTransform& Ensure(GameObject& object);

    // Layout. Refresh lays out the parents first; ApplyLayout is one step with the parent's
    // rectangle known (the canvas walk goes top-down with it). A layout that changes anything
    // counts as a watched change.
    void Refresh();
    void ApplyLayout(const Rect& parentRectangle);  // inline below: the walk calls it per object
    // What ApplyLayout would leave, without doing it: the transform's local x, y, the
    // rectangle, and whether it would change anything at all.
    struct LayoutOutcome {
        Vector2 local;
        Vector2 anchored;
        Rect rect;
        bool changes;
    };
    LayoutOutcome PreviewLayout(const Rect& parentRectangle) const;
    // ApplyLayout for a caller that holds the outcome already (the hit-test's list, which
    // worked it out from the values as they are): its change is not counted.
    void ApplyKnownLayout(const Rect& parentRectangle) { Write(PreviewLayout(parentRectangle), parentRectangle); }
    const Rect& LastRect() const { return cachedRect; }
    // A canvas that drives its own rectangle (size, scale, place on screen) sets its local
    // place here; it is then read as the anchored position.
    void SetDriven(Vector2 local);

    void Configure(const FieldReader& fields) override;
    void Awake() override { Refresh(); }

    // Reads the "rect" of one object description (the Blueprints extension).
    void ReadAuthored(const FieldReader& rectFields);

    // The other interface components of this object with their kinds, in order (the canvas
    // walk reads this instead of looking at every component of every object).
    struct Part {
        UIBehaviour* component;
        unsigned kinds;
    };
    // The first of each role, and how many there are of each (more than one is rare and
    // makes the walk go through parts in order).
    struct Roles {
        UIBehaviour* graphic = nullptr;
        UIBehaviour* group = nullptr;
        UIBehaviour* canvas = nullptr;
        UIBehaviour* clipper = nullptr;
        int graphics = 0, groups = 0, canvases = 0, clippers = 0;
        bool simple = true;  // at most one of each role
        std::vector<Part> parts;
    };
    const Roles& Parts() {
        if (rolesEpoch != UIBehaviour::Epoch()) RebuildRoles();
        return roles;
    }

private:
    void BeforeWake() override { Refresh(); }

    Vector2 AnchorReference(const Rect& parent) const {
        float tx = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
        float ty = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
        return {parent.x + parent.width * tx, parent.y + parent.height * ty};
    }
    void RebuildRoles();
    void Write(const LayoutOutcome& o, const Rect& parent);
    // Sets the anchored position and the place it was last laid out at, counting a change.
    void SetSynced(Vector2 anchoredPosition, Vector2 local);
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    // Read by the canvas walk for every object: kept together, next to the anchors.
    Vector2 anchored;
    Vector2 syncedLocal;      // the local x, y the last layout wrote or read
    bool synced = false;      // false: the next layout takes the transform as it is
    unsigned rolesEpoch = 0;
    Roles roles;
    Rect cachedRect{-50.0f, -50.0f, 100.0f, 100.0f};
    Rect cachedParent;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

inline RectTransform::LayoutOutcome RectTransform::PreviewLayout(const Rect& parent) const {
    const WatchedVector3& lp = gameObject().transform().localPosition;
    const Vector2 ref = AnchorReference(parent);
    LayoutOutcome o;
    o.local = {lp.x, lp.y};
    if (!synced || !(o.local == syncedLocal)) {
        o.anchored = o.local - ref;  // the transform was moved: it holds the truth
    } else {
        o.anchored = anchored;
        o.local = ref + anchored;
    }
    const float w = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float h = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    o.rect = {-pivot.x * w, -pivot.y * h, w, h};
    o.changes = !synced || !SameBits(o.local, Vector2{lp.x, lp.y}) || !SameBits(o.local, syncedLocal) ||
                !SameBits(o.anchored, anchored) || !SameBits(o.rect, cachedRect) || !SameBits(parent, cachedParent);
    return o;
}

inline void RectTransform::Write(const LayoutOutcome& o, const Rect& parent) {
    if (!o.changes) return;
    WatchedVector3& lp = gameObject().transform().localPosition;
    lp.x.Unwatched() = o.local.x;
    lp.y.Unwatched() = o.local.y;
    anchored = o.anchored;
    syncedLocal = o.local;
    synced = true;
    cachedRect = o.rect;
    cachedParent = parent;
}

inline void RectTransform::ApplyLayout(const Rect& parent) {
    const LayoutOutcome o = PreviewLayout(parent);
    if (!o.changes) return;
    Write(o, parent);
    WatchedChanges::Count(this);
}

}  // namespace engine
