#pragma once
// A decoration of a story page: a second after its page is shown it plays its particles,
// fires its animation trigger, or shows its picture; when the page goes it stops.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine
class StorySegment;

class AnimatedObject : public engine::Component {
public:
    enum class TypeOfAnimationn { UsingParticleEffect = 0, UsingAnimation = 1, ObjectActivation = 2 };

    engine::Ref<engine::ParticleSystem> particleEffect;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> objectToActivate;
    engine::Ref<StorySegment> storySegment;
    std::string triggerName;
    float timeToAddForActivation = 1.0f;
    TypeOfAnimationn typeofAnimation = TypeOfAnimationn::ObjectActivation;

    void RunTheAnimation();
    void DeactivateTheAnimationEffect();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RunAfterDelay();
};
