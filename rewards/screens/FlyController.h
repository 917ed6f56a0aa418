#pragma once
// The fly's path: its controller flies back and forth along waypoints (its children from the
// third on, moved out beside it at start so that they stay in place), one step per fixed
// step at the speed of its fly.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class Fly;

class FlyController : public engine::Component {
public:
    static constexpr float ArriveDistance = 0.5f;

    float FlySpeed = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> gidilecekNoktalar;  // the waypoints
    bool aradakiMesafeyiBirkereAl = true;  // the direction must be worked out again
    bool ilerimiGerimi = true;             // moving forward through the waypoints
    engine::Vector3 aradakiMesafe;         // unit direction to the current waypoint
    int aradakiMesafeSayaci = 0;           // index of the current waypoint

    // One step along the path.
    void noktalaraGit();

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<Fly> fly;
};
