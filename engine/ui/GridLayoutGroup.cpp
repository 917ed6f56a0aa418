#include "engine/ui/GridLayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Configure(const FieldReader& f) {
    UIBehaviour::Configure(f);
    f.Read("cellSize", cellSize);
    f.Read("spacing", spacing);
    f.Read("constraintCount", constraintCount);
    std::vector<float> padding;
    if (f.Read("padding", padding) && padding.size() == 4) {
        paddingLeft = padding[0];
        paddingTop = padding[1];
        paddingRight = padding[2];
        paddingBottom = padding[3];
    }
    f.Read("fitHeight", fitHeight);
}

int GridLayoutGroup::ActiveChildren() const {
    int count = 0;
    for (const auto& child : gameObject().Children())
        if (child->IsAlive() && child->activeSelf()) ++count;
    return count;
}

void GridLayoutGroup::LateUpdate() {
    if (ActiveChildren() != laidOut) SetLayout();
}

void GridLayoutGroup::SetLayout() {
    const int columns = constraintCount > 0 ? constraintCount : 1;
    int index = 0;
    for (const auto& child : gameObject().Children()) {
        if (!child->IsAlive() || !child->activeSelf()) continue;
        const int column = index % columns;
        const int row = index / columns;
        RectTransform& rt = RectTransform::Ensure(*child);
        rt.anchorMin = rt.anchorMax = {0.0f, 1.0f};
        rt.pivot = {0.5f, 0.5f};
        rt.sizeDelta = cellSize;
        rt.SetAnchoredPosition({paddingLeft + float(column) * (cellSize.x + spacing.x) + cellSize.x / 2.0f,
                                -(paddingTop + float(row) * (cellSize.y + spacing.y) + cellSize.y / 2.0f)});
        ++index;
    }
    laidOut = index;
    if (!fitHeight) return;
    const int rows = (index + columns - 1) / columns;
    RectTransform& own = RectTransform::Ensure(gameObject());
    own.sizeDelta.y = paddingTop + paddingBottom + float(rows) * cellSize.y + float(rows > 0 ? rows - 1 : 0) * spacing.y;
}

}  // namespace engine
