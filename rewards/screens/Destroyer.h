#pragma once
// A trigger area at the playfield's edges: a cube that enters it leaves its trail behind and
// is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"

class MiniGameManager;

class Destroyer : public engine::Component, public engine::ICollisionHandler2D {
public:
    engine::Ref<MiniGameManager> gm;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
