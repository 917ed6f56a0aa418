/*
 * Turns the live particles of enabled systems into draw commands in reference pixels. Collect
 * sorts the systems by whether a canvas lies above them, and Add projects each particle through
 * the matching camera and appends a square or circle centred on it.
 */
#include "platform/sdl/ParticleDrawer.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/sdl/Letterbox.h"

namespace engine {

namespace {
// Below this many reference pixels a dot is drawn as a square.
constexpr float kSmallestDot = 4.0f;
}  // namespace

void ParticleDrawer::Collect(std::vector<DrawCommand>& world, std::vector<DrawCommand>& inCanvases) {
    for (Scene* scene : Runtime::Get().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (ParticleSystem* system : root->GetComponentsInChildren<ParticleSystem>()) {
                if (!system->enabled() || system->particleCount() == 0) continue;
                Add(*system, system->GetComponentInParent<Canvas>() ? inCanvases : world);
            }
        }
    }
}

void ParticleDrawer::Add(const ParticleSystem& system, std::vector<DrawCommand>& out) {
    const GameObject& owner = system.gameObject();
    Canvas* canvas = owner.GetComponentInParent<Canvas>();
    Camera* camera = canvas ? canvas->eventCamera() : Camera::main();
    float alpha = canvas ? CanvasGroup::EffectiveAlpha(owner) : 1.0f;
    // Without a camera a unit counts as one pixel and world positions are taken as screen
    // positions.
    float pixelsPerUnit = camera ? float(Letterbox::kReferenceHeight) / (camera->orthographicSize * 2.0f) : 1.0f;
    // The absolute value keeps mirrored systems visible. At a scale of 0.5 and 108 pixels per unit
    // this is 54, so a particle of size 0.05 is 2.7 pixels wide and becomes a square.
    float scale = std::fabs(system.transform().lossyScale().y) * pixelsPerUnit;
    for (const ParticleSystem::Particle& p : system.GetParticles()) {
        Vector3 at = system.WorldPosition(p);
        Vector3 screen = camera ? camera->WorldToScreenPoint(at) : at;
        float size = p.size * scale;
        // Written as a negation so that a NaN size is skipped as well.
        if (!(size > 0.0f)) continue;
        DrawCommand c;
        c.kind = DrawKind::Particle;
        c.shape = size < kSmallestDot ? ParticleShape::Square : ParticleShape::Circle;
        // Flipped, since screen points have y up and draw commands y down.
        float y = Letterbox::kReferenceHeight - screen.y;
        c.rect = {screen.x - size / 2.0f, y - size / 2.0f, size, size};
        c.color = p.color;
        c.color.a *= alpha;
        out.push_back(std::move(c));
    }
}

}  // namespace engine
