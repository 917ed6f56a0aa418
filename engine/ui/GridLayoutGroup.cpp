/*
 * Computes where a block of equal cells goes inside its object and writes anchors, size and
 * position into each active child. SetLayout does the whole job and records which children it
 * placed. LateUpdate compares that record with the present children and lays out again only on a
 * difference, so code that alters cell size, spacing or padding later has to call SetLayout
 * itself.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace engine {

REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Configure(const FieldReader& f) {
    UIBehaviour::Configure(f);
    f.Read("cellSize", cellSize);
    f.Read("spacing", spacing);
    f.Read("constraintCount", constraintCount);
    std::vector<float> padding;
    // A padding list of another length than four is ignored and leaves all four sides as they
    // were.
    if (f.Read("padding", padding) && padding.size() == 4) {
        paddingLeft = padding[0];
        paddingTop = padding[1];
        paddingRight = padding[2];
        paddingBottom = padding[3];
    }
    f.Read("fitHeight", fitHeight);
    std::string alignment;
    if (f.Read("childAlignment", alignment)) {
        static const std::pair<const char*, Vector2> kAlignments[] = {
            {"UpperLeft", {0.0f, 0.0f}},   {"UpperCenter", {0.5f, 0.0f}},  {"UpperRight", {1.0f, 0.0f}},
            {"MiddleLeft", {0.0f, 0.5f}},  {"MiddleCenter", {0.5f, 0.5f}}, {"MiddleRight", {1.0f, 0.5f}},
            {"LowerLeft", {0.0f, 1.0f}},   {"LowerCenter", {0.5f, 1.0f}},  {"LowerRight", {1.0f, 1.0f}}};
        bool known = false;
        for (const auto& [name, value] : kAlignments)
            if (alignment == name) {
                childAlignment = value;
                known = true;
            }
        if (!known) Log::Error("GridLayoutGroup: unknown childAlignment \"" + alignment + "\"; the cells stay upper left");
    }
}

// Walks the active children in step with laidOut, so a new, removed, hidden or reordered child
// counts as a change. The stored pointers are only compared, not followed, as a child may be gone
// by now.
bool GridLayoutGroup::ChildrenChanged() const {
    size_t at = 0;
    for (const auto& child : gameObject().Children()) {
        if (!child->IsAlive() || !child->activeSelf()) continue;
        if (at == laidOut.size() || laidOut[at] != child.get()) return true;
        ++at;
    }
    // Fewer children than last time match all the way, so the leftover count shows the removal.
    return at != laidOut.size();
}

void GridLayoutGroup::OnEnable() {
    SetLayout();
    PauseWhileHidden();
}

void GridLayoutGroup::LateUpdate() {
    // An empty grid never differs from an empty record; everLaidOut makes its first layout happen
    // all the same.
    if (!everLaidOut || ChildrenChanged()) SetLayout();
}

void GridLayoutGroup::OnCanvasGroupChanged() {
    if (!PauseWhileHidden()) LateUpdate();
}

void GridLayoutGroup::SetLayout() {
    const int columns = constraintCount > 0 ? constraintCount : 1;
    laidOut.clear();
    for (const auto& child : gameObject().Children())
        if (child->IsAlive() && child->activeSelf()) laidOut.push_back(child.get());
    everLaidOut = true;
    const int count = int(laidOut.size());
    // Rounds up: 7 children in 5 columns give (7 + 4) / 5 = 2 rows, and no children give 0.
    const int rows = (count + columns - 1) / columns;
    // The block of cells in the padded area, placed by the alignment.
    const int usedColumns = count < columns ? count : columns;
    const Vector2 block{float(usedColumns) * cellSize.x + float(usedColumns > 0 ? usedColumns - 1 : 0) * spacing.x,
                        float(rows) * cellSize.y + float(rows > 0 ? rows - 1 : 0) * spacing.y};
    const Rect area = RectTransform::Ensure(gameObject()).rect();
    // The free space is shared out by the alignment. Three 200-wide cells with spacing 40 make a
    // block of 680; in an unpadded width of 1000, centring starts it at (1000 - 680) * 0.5 = 160.
    const float left = paddingLeft + (area.width - paddingLeft - paddingRight - block.x) * childAlignment.x;
    const float top = paddingTop + (area.height - paddingTop - paddingBottom - block.y) * childAlignment.y;
    int index = 0;
    for (const auto& child : gameObject().Children()) {
        if (!child->IsAlive() || !child->activeSelf()) continue;
        const int column = index % columns;
        const int row = index / columns;
        RectTransform& rt = RectTransform::Ensure(*child);
        rt.anchorMin = rt.anchorMax = {0.0f, 1.0f};
        rt.pivot = {0.5f, 0.5f};
        rt.sizeDelta = cellSize;
        // The position is that of the cell's centre, measured from the parent's top left corner,
        // with y negative going down. With left and top 0, 200-unit cells and spacing 40, the
        // second cell of the first row lands at (340, -100).
        rt.SetAnchoredPosition({left + float(column) * (cellSize.x + spacing.x) + cellSize.x / 2.0f,
                                -(top + float(row) * (cellSize.y + spacing.y) + cellSize.y / 2.0f)});
        ++index;
    }
    if (!fitHeight) return;
    RectTransform& own = RectTransform::Ensure(gameObject());
    own.sizeDelta.y = paddingTop + paddingBottom + float(rows) * cellSize.y + float(rows > 0 ? rows - 1 : 0) * spacing.y;
}

}  // namespace engine
