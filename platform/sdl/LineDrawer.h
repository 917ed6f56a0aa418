#pragma once
// Draws line and trail renderers as rows of dots along their points, seen by the camera of
// their canvas (or the main camera), in front of the interface like canvas particles.
#include <vector>

#include "platform/sdl/DrawCommand.h"

namespace engine {

struct Color;
class GameObject;
struct Vector3;

class LineDrawer {
public:
    static void Collect(std::vector<DrawCommand>& out);
    // Dots every half width along the polyline of world points.
    static void AddPolyline(const std::vector<Vector3>& points, float width, const Color& color, const GameObject& owner,
                            std::vector<DrawCommand>& out);
};

}  // namespace engine
