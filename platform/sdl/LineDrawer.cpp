/*
 * Turns the enabled line and trail renderers of the loaded scenes into particle commands, one per
 * dot. Collect walks the scenes and passes the points of each renderer to AddPolyline, which
 * projects them to the screen and appends overlapping circles to the caller's list.
 */
#include "platform/sdl/LineDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/LineRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/sdl/Letterbox.h"

namespace engine {

void LineDrawer::Collect(std::vector<DrawCommand>& out) {
    for (Scene* scene : Runtime::Get().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (LineRenderer* line : root->GetComponentsInChildren<LineRenderer>())
                if (line->enabled()) AddPolyline(line->WorldPoints(), line->width, line->color, line->gameObject(), out);
            for (TrailRenderer* trail : root->GetComponentsInChildren<TrailRenderer>()) {
                if (!trail->enabled()) continue;
                std::vector<Vector3> points;
                for (const TrailRenderer::Point& p : trail->GetPoints()) points.push_back(p.position);
                AddPolyline(points, trail->width, trail->color, trail->gameObject(), out);
            }
        }
    }
}

void LineDrawer::AddPolyline(const std::vector<Vector3>& points, float width, const Color& color,
                             const GameObject& owner, std::vector<DrawCommand>& out) {
    if (points.empty()) return;
    Canvas* canvas = owner.GetComponentInParent<Canvas>();
    Camera* camera = canvas ? canvas->eventCamera() : Camera::main();
    // Without a camera there is no projection, so the line is left out.
    if (!camera) return;
    float pixelsPerUnit = float(Letterbox::kReferenceHeight) / (camera->orthographicSize * 2.0f);
    // With an orthographic size of 5 a unit is 1080 / 10 = 108 pixels, so a width of 0.1 gives
    // dots of 10.8. The minimum of 2 keeps thin lines visible and the step below at one pixel or
    // more.
    float size = std::max(width * pixelsPerUnit, 2.0f);
    float alpha = canvas ? CanvasGroup::EffectiveAlpha(owner) : 1.0f;
    auto dot = [&](Vector3 screen) {
        DrawCommand c;
        c.kind = DrawKind::Particle;
        c.shape = ParticleShape::Circle;
        // Screen points have y up, draw commands y down.
        float y = Letterbox::kReferenceHeight - screen.y;
        c.rect = {screen.x - size / 2.0f, y - size / 2.0f, size, size};
        c.color = color;
        c.color.a *= alpha;
        out.push_back(std::move(c));
    };
    Vector3 previous = camera->WorldToScreenPoint(points.front());
    dot(previous);
    for (size_t i = 1; i < points.size(); ++i) {
        Vector3 next = camera->WorldToScreenPoint(points[i]);
        float length = Vector3::Distance({previous.x, previous.y, 0}, {next.x, next.y, 0});
        // Rounded up so gaps never exceed half a dot: 100 pixels with dots of 10.8 take 19 steps.
        // Coinciding points still take one.
        int steps = std::max(1, int(std::ceil(length / (size / 2.0f))));
        // Starts at 1 because the dot at previous is already drawn.
        for (int s = 1; s <= steps; ++s) dot(Vector3::Lerp(previous, next, float(s) / float(steps)));
        previous = next;
    }
}

}  // namespace engine
