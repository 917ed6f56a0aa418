/*
 * Picks a screen point in Start, converts it to world space and lets an endless routine pull the
 * object toward it each frame. Only x and y of the target are used.
 */
#include "presentation/RandomMovement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Camera.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "engine/util/Random.h"

REGISTER_COMPONENT(RandomMovement);

void RandomMovement::Configure(const engine::FieldReader& fields) { fields.Read("velocidadMax", velocidadMax); }

void RandomMovement::Start() {
    engine::Camera* camera = engine::Camera::main();
    if (camera) {
        const float x = engine::Random::Range(0.0f, float(camera->pixelWidth()));
        const float y = engine::Random::Range(0.0f, float(camera->pixelHeight()));
        target = camera->ScreenToWorldPoint(engine::Vector3(x, y, 0.0f));
    } else {
        engine::Log::Error("RandomMovement: there is no main camera; the object stays where it is");
        // With its own position as target the object keeps its x and y while the loop runs.
        target = transform().position();
    }
    StartCoroutine(MoveObject());
}

engine::Routine RandomMovement::MoveObject() {
    while (true) {
        tiempo += engine::Time::deltaTime();
        // This is the share of the remaining distance covered in one frame: at velocidadMax 0.02
        // it is 0.1 after 5 s and about 0.2 just before tiempo starts over.
        const float f = engine::Mathf::Clamp01(tiempo * velocidadMax);
        const engine::Vector3 p = transform().position();
        transform().SetPosition(engine::Vector3(p.x + (target.x - p.x) * f, p.y + (target.y - p.y) * f, 0.0f));
        if (tiempo > 10.0f) tiempo = 0.0f;
        co_await engine::EndOfFrame{};
    }
}
