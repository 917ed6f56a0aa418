/*
 * Moves a fly back and forth along a list of waypoints at the speed of the Fly component beneath
 * it. Start builds the list and puts the fly on the first point; FixedUpdate then copies the
 * current speed and lets noktalaraGit take one step. The heading is worked out once per leg and
 * kept until the waypoint is reached, which picks the next index and asks for a new heading.
 */
#include "rewards/screens/FlyController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "rewards/screens/Fly.h"

REGISTER_COMPONENT(FlyController);

void FlyController::Start() {
    fly = GetComponentInChildren<Fly>();
    if (Fly* f = fly.Get()) FlySpeed = f->flySpeed;
    std::vector<engine::GameObject*> points;
    // The children are gathered before any is moved, because SetParent changes the child list this
    // loop indexes.
    for (int i = 2; i < gameObject().childCount(); ++i) points.push_back(gameObject().Children()[size_t(i)].get());
    engine::GameObject* parent = gameObject().parent();
    for (engine::GameObject* point : points) {
        point->SetParent(parent, true);
        gidilecekNoktalar.emplace_back(point);
    }
    if (!gidilecekNoktalar.empty() && gidilecekNoktalar[0])
        transform().SetPosition(gidilecekNoktalar[0]->transform().position());
}

void FlyController::FixedUpdate() {
    if (Fly* f = fly.Get()) FlySpeed = f->flySpeed;
    noktalaraGit();
}

void FlyController::noktalaraGit() {
    int count = int(gidilecekNoktalar.size());
    if (count == 0 || aradakiMesafeSayaci < 0 || aradakiMesafeSayaci >= count) return;
    engine::GameObject* target = gidilecekNoktalar[size_t(aradakiMesafeSayaci)].Get();
    if (!target) return;
    engine::Vector3 here = transform().position();
    engine::Vector3 there = target->transform().position();
    if (aradakiMesafeyiBirkereAl) {
        aradakiMesafe = (there - here).normalized();
        aradakiMesafeyiBirkereAl = false;
    }
    engine::Vector3 scale = transform().localScale;
    scale.x = there.x < here.x ? -1.0f : 1.0f;
    transform().localScale = scale;
    transform().SetPosition(here + aradakiMesafe * (engine::Time::fixedDeltaTime * FlySpeed));
    if (engine::Vector3::Distance(here, there) >= ArriveDistance) return;
    aradakiMesafeyiBirkereAl = true;
    // The ends turn the direction round, so three waypoints give the indexes 0, 1, 2, 1, 0, 1.
    // With a single waypoint the index would become -1, and the range check below brings it back
    // to 0.
    if (aradakiMesafeSayaci == count - 1) ilerimiGerimi = false;
    else if (aradakiMesafeSayaci == 0) ilerimiGerimi = true;
    aradakiMesafeSayaci += ilerimiGerimi ? 1 : -1;
    if (aradakiMesafeSayaci < 0 || aradakiMesafeSayaci >= count) aradakiMesafeSayaci = 0;
}
