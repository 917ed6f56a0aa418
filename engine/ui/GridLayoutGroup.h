#pragma once
// Places the active children of its object in a grid of equal cells: constraintCount columns,
// left to right and top to bottom. The block of cells sits in the padded area as childAlignment
// says ("UpperLeft" by default; "MiddleCenter", "LowerRight"... as the nine names of a box). With
// fitHeight the object's own height becomes what the rows need (a scroll view's content). The
// grid is laid out when enabled and again whenever its active children change.
//   {"type": "GridLayoutGroup", "cellSize": [200, 200], "spacing": [40, 40], "constraintCount": 5,
//    "padding": [left, top, right, bottom], "childAlignment": "MiddleCenter", "fitHeight": true}
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GridLayoutGroup final : public UIBehaviour {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    int constraintCount = 1;
    float paddingLeft = 0.0f;
    float paddingTop = 0.0f;
    float paddingRight = 0.0f;
    float paddingBottom = 0.0f;
    bool fitHeight = false;
    // Where the block of cells sits in the padded area: 0 left / top, 0.5 middle, 1 right / bottom.
    Vector2 childAlignment{0.0f, 0.0f};

    void SetLayout();

    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    // Lays out again when the active children changed; not while hidden (see
    // UIBehaviour::IsHidden), and at once when shown again.
    void LateUpdate() override;
    void OnCanvasGroupChanged() override;

private:
    bool ChildrenChanged() const;
    std::vector<const GameObject*> laidOut;
    bool everLaidOut = false;
};

}  // namespace engine
