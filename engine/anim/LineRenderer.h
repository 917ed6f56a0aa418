#pragma once
// A polyline through world points (or points in the object's own space), drawn with a width
// and a colour; the sorting layer name is kept for the renderer's order.
// Authored as { "type": "LineRenderer", "width": 0.1, "color": [1, 1, 1, 1],
//               "useWorldSpace": true, "sortingLayerName": "Foreground" }.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class LineRenderer final : public Component {
public:
    float width = 0.1f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool useWorldSpace = true;
    std::string sortingLayerName = "Default";

    int positionCount() const { return int(points.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // The points in world space, as drawn.
    std::vector<Vector3> WorldPoints() const;

    void Configure(const FieldReader& fields) override;

private:
    std::vector<Vector3> points;
};

// Leaves a fading line behind its moving object: the object's world position is recorded each
// frame (Update, on game time) and each point is dropped `time` seconds after it was made.
// While `emitting` is off nothing new is recorded. Deactivating the object clears the trail.
class TrailRenderer final : public Component {
public:
    float time = 0.5f;
    float width = 0.1f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool emitting = true;
    std::string sortingLayerName = "Default";

    struct Point {
        Vector3 position;
        double madeAt = 0.0;
    };
    const std::vector<Point>& GetPoints() const { return trail; }
    void Clear() { trail.clear(); }

    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<Point> trail;
};

}  // namespace engine
