// One fixed step of the mini-game's playfield with 50 bodies: the table, the glass's walls and
// its scoring area, the edge areas, the fly and 46 sugar cubes in flight or piled on the table
// (goal: under 0.2 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

void Box(const char* name, Vector3 at, Vector2 size, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
}

Rigidbody2D* Ball(const char* name, Vector3 at, float radius, RigidbodyType2D type) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetBodyType(type);
    go->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return body;
}

void BM_PlayfieldStepWith50Bodies(benchmark::State& state) {
    Runtime& runtime = Runtime::Get();
    runtime.Reset();
    Box("Table", {0.0f, -4.0f, 0.0f}, {17.8f, 2.0f}, false);
    Box("LeftWall", {3.7f, -1.9f, 0.0f}, {0.15f, 2.0f}, false);
    Box("RightWall", {5.2f, -1.9f, 0.0f}, {0.15f, 2.0f}, false);
    Box("Bottom", {4.45f, -2.9f, 0.0f}, {1.5f, 0.15f}, false);
    Box("ScoreZone", {4.45f, -2.1f, 0.0f}, {1.2f, 1.4f}, true);
    Box("LeftEdge", {-9.4f, 0.0f, 0.0f}, {0.9f, 28.0f}, true);
    Box("RightEdge", {9.4f, 0.0f, 0.0f}, {0.9f, 28.0f}, true);
    Box("BottomEdge", {0.0f, -6.0f, 0.0f}, {28.0f, 0.9f}, true);
    Ball("Fly", {1.8f, 2.8f, 0.0f}, 0.37f, RigidbodyType2D::Kinematic)->SetVelocity({1.0f, 0.0f});
    const int cubes = int(state.range(0)) - 9;
    for (int i = 0; i < cubes; ++i) {
        // Half of them thrown from the spoon, half falling onto a pile on the table.
        Vector3 at = i % 2 ? Vector3{-5.2f + 0.05f * float(i), -0.9f + 0.1f * float(i % 7), 0.0f}
                           : Vector3{-3.0f + 0.47f * float(i % 13), -2.7f + 0.5f * float(i / 13), 0.0f};
        Rigidbody2D* cube = Ball("Sugar", at, 0.23f, RigidbodyType2D::Dynamic);
        cube->SetGravityScale(1.5f);
        if (i % 2) cube->SetVelocity({6.0f + 0.1f * float(i), 8.0f - 0.05f * float(i)});
    }
    runtime.Step(Time::fixedDeltaTime);  // bodies are made
    if (Physics2D::bodyCount() != int(state.range(0))) throw std::runtime_error("the playfield lacks bodies");
    for (int i = 0; i < 25; ++i) runtime.Step(Time::fixedDeltaTime);  // into flight and onto the pile
    std::vector<GameObject*> roots = runtime.ActiveScene().GetRootGameObjects();
    GameObject* first = roots[roots.size() - 2];  // a thrown cube
    const float before = first->transform().position().y;
    for (auto _ : state) Physics2D::Simulate(Time::fixedDeltaTime);
    if (!(first->transform().position().y != before)) throw std::runtime_error("the world did not move");
    state.counters["bodies"] = double(Physics2D::bodyCount());
    runtime.Reset();
}
BENCHMARK(BM_PlayfieldStepWith50Bodies)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
