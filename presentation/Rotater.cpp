/*
 * Turns the object in a named routine that OnEnable starts and OnDisable stops by the same name,
 * leaving the angle where it was.
 */
#include "presentation/Rotater.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Rotater);

namespace {
constexpr const char* kLoop = "RotateObject";
}

void Rotater::OnEnable() { StartCoroutine(kLoop, RotateObject()); }

void Rotater::OnDisable() { StopCoroutine(kLoop); }

engine::Routine Rotater::RotateObject() {
    while (true) {
        transform().localRotationZ += 1.0f;
        co_await engine::WaitForSeconds(0.01f);
    }
}
