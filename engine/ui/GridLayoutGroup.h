#pragma once
// Places the active children of its object in a grid of equal cells: constraintCount columns,
// left to right and top to bottom from the top-left corner inside the padding. With fitHeight
// the object's own height becomes what the rows need (a scroll view's content). The grid is
// laid out when enabled and again whenever the number of active children changes.
//   {"type": "GridLayoutGroup", "cellSize": [200, 200], "spacing": [40, 40], "constraintCount": 5,
//    "padding": [left, top, right, bottom], "fitHeight": true}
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

    void SetLayout();

    void Configure(const FieldReader& fields) override;
    void OnEnable() override { SetLayout(); }
    void LateUpdate() override;

private:
    int ActiveChildren() const;
    int laidOut = -1;
};

}  // namespace engine
