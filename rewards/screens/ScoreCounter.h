#pragma once
// The area inside the glass: a cube that falls in adds one sugar to the saved count at once,
// splashes the tea, shows a praise and floats until it is taken away half a second later.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/routines/Routine.h"

class MiniGameManager;

class ScoreCounter : public engine::Component, public engine::ICollisionHandler2D {
public:
    static constexpr float PraiseSeconds = 1.0f;
    static constexpr float ScoredLifetime = 0.5f;
    static constexpr float FloatingGravityScale = -1e-10f;
    inline static const std::vector<std::string> Praises = {"Perfect!", "Amazing!", "Great!", "Excellent!"};

    int goalSNumber = 5;
    engine::Ref<MiniGameManager> gm;
    engine::Ref<engine::GameObject> particleEffect1;
    engine::Ref<engine::GameObject> particleEffect2;
    engine::Ref<engine::GameObject> particleEffectPosition1;
    engine::Ref<engine::GameObject> particleEffectPosition2;
    float teaImageChangeSpeed = 0.1f;
    std::vector<std::string> teaImages;  // calm, splash, splash
    engine::Ref<engine::GameObject> teaImage;
    engine::Ref<engine::GameObject> scoreAnimationText;

    void StartParticle();
    // The praise in the player's language, fixed for right-to-left scripts.
    static std::string GetMessage(const std::string& praise);

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void Configure(const engine::FieldReader& fields) override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine TeaAnimation();
    engine::Routine ShowPraise();
    void Fly(engine::GameObject* effect, engine::GameObject* anchor, engine::Vector3 by);
    void ShowTea(int index);
};
