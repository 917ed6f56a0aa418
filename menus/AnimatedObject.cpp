/*
 * Plays one decoration in step with its story page. Awake collects the possible effects and the
 * page, Start settles on one kind of effect and joins the page's two events, and OnDestroy leaves
 * them. An activation starts a coroutine that waits before it plays, while a deactivation acts at
 * once.
 */
#include "menus/AnimatedObject.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "menus/StorySegment.h"

REGISTER_COMPONENT(AnimatedObject);

using engine::Bind;

void AnimatedObject::Configure(const engine::FieldReader& fields) {
    fields.Read("triggerName", triggerName);
    fields.Read("timeToAddForActivation", timeToAddForActivation);
}

void AnimatedObject::Awake() {
    particleEffect = GetComponent<engine::ParticleSystem>();
    animator = GetComponent<engine::Animator>();
    // The first direct child whose search finds an image decides. What is kept is the object
    // carrying the image, which may lie deeper than the child itself.
    for (const auto& child : gameObject().Children())
        if (engine::Image* image = child->GetComponentInChildren<engine::Image>(true)) {
            objectToActivate = &image->gameObject();
            break;
        }
    storySegment = GetComponentInParent<StorySegment>();
}

void AnimatedObject::Start() {
    // Particles win over an animator and the picture is the fallback, so an object with both
    // components plays only its particles.
    if (particleEffect) typeofAnimation = TypeOfAnimationn::UsingParticleEffect;
    else if (animator) typeofAnimation = TypeOfAnimationn::UsingAnimation;
    else typeofAnimation = TypeOfAnimationn::ObjectActivation;
    if (engine::GameObject* picture = objectToActivate.Get()) picture->SetActive(false);
    StorySegment* page = storySegment.Get();
    if (!page) return;
    page->OnStoryActivation += Bind(this, &AnimatedObject::RunTheAnimation);
    page->OnStoryDeactivation += Bind(this, &AnimatedObject::DeactivateTheAnimationEffect);
    // A page shown before this decoration started has already announced itself.
    if (page->isCurrentlyPlaying) RunTheAnimation();
}

// Each removal must name the same object and method as the Bind in Start, or the page would keep a
// handler to a destroyed decoration.
void AnimatedObject::OnDestroy() {
    if (StorySegment* page = storySegment.Get()) {
        page->OnStoryActivation -= Bind(this, &AnimatedObject::RunTheAnimation);
        page->OnStoryDeactivation -= Bind(this, &AnimatedObject::DeactivateTheAnimationEffect);
    }
}

void AnimatedObject::RunTheAnimation() {
    // A decoration that is inactive, itself or through a parent, skips this showing instead of
    // starting a coroutine.
    if (gameObject().activeInHierarchy()) StartCoroutine(RunAfterDelay());
}

engine::Routine AnimatedObject::RunAfterDelay() {
    co_await engine::WaitForSeconds(timeToAddForActivation);
    switch (typeofAnimation) {
        case TypeOfAnimationn::UsingParticleEffect:
            if (engine::ParticleSystem* particles = particleEffect.Get()) particles->Play();
            break;
        case TypeOfAnimationn::UsingAnimation:
            if (engine::Animator* anim = animator.Get()) {
                // Every run draws a new speed between 0.4 and 1.3, so decorations sharing an
                // animation do not move in lockstep. It is set before the trigger, so the
                // animation starts at that speed.
                anim->SetFloat("SpeedMultiplier", engine::Random::Range(0.4f, 1.3f));
                anim->SetTrigger(triggerName);
            }
            break;
        case TypeOfAnimationn::ObjectActivation:
            if (engine::GameObject* picture = objectToActivate.Get()) picture->SetActive(true);
            break;
    }
}

void AnimatedObject::DeactivateTheAnimationEffect() {
    if (typeofAnimation == TypeOfAnimationn::ObjectActivation) {
        if (engine::GameObject* picture = objectToActivate.Get()) picture->SetActive(false);
    } else if (typeofAnimation == TypeOfAnimationn::UsingParticleEffect) {
        if (engine::ParticleSystem* particles = particleEffect.Get()) particles->Stop();
    }
}
