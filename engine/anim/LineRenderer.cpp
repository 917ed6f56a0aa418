/*
 * Holds the points of two kinds of line: one whose points are set by index, and one that records
 * its object's path by itself. SetPositionCount must make room before SetPosition, which ignores
 * an index outside the list. The trail is ordered oldest to newest and starts empty at each
 * enable.
 */
#include "engine/anim/LineRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"

namespace engine {

REGISTER_COMPONENT(LineRenderer);
REGISTER_COMPONENT(TrailRenderer);

void LineRenderer::SetPositionCount(int count) { points.resize(size_t(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) points[size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points[size_t(index)] : Vector3{};
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return points;
    std::vector<Vector3> world;
    world.reserve(points.size());
    for (const Vector3& p : points) world.push_back(transform().TransformPoint(p));
    return world;
}

void LineRenderer::Configure(const FieldReader& fields) {
    fields.Read("width", width);
    fields.Read("color", color);
    fields.Read("useWorldSpace", useWorldSpace);
    fields.Read("sortingLayerName", sortingLayerName);
}

void TrailRenderer::Configure(const FieldReader& fields) {
    fields.Read("time", time);
    fields.Read("width", width);
    fields.Read("color", color);
    fields.Read("emitting", emitting);
    fields.Read("sortingLayerName", sortingLayerName);
}

void TrailRenderer::OnEnable() { trail.clear(); }

void TrailRenderer::OnDisable() { trail.clear(); }

void TrailRenderer::Update() {
    double now = Time::timeAsDouble();
    // Runs before the emitting test, so a trail that has stopped recording still shortens.
    std::erase_if(trail, [&](const Point& p) { return now - p.madeAt > double(time); });
    if (!emitting) return;
    Vector3 at = transform().position();
    // An object at rest adds no points, and a change in z alone does not count as movement. Its
    // last point still ages out, after which the position is recorded anew.
    if (!trail.empty() && trail.back().position.x == at.x && trail.back().position.y == at.y) return;
    trail.push_back({at, now});
}

}  // namespace engine
