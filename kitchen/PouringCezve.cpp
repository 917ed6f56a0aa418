/*
 * Plays a pouring animation over a part newly placed on the plate. The plate's OnItemPlaced makes
 * FindPlacedPart remember the part's image. CheckAndPlayAnimCoroutine, called by name or by an
 * animation event, then hides that image, shows the pouring object and starts the animator. After
 * the time of one pour the part reappears and the pouring object goes. A finished pour clears
 * CanCallEvent, so no new one starts until the object is enabled again.
 */
#include "kitchen/PouringCezve.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/ItemFinder.h"
#include "kitchen/LocationHolder.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/PlateCell.h"
#include "kitchen/SpriteChangableItem.h"
#include "presentation/AnimatedObjectFinder.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(PouringCezve);

namespace {
// Makes three methods callable by class and method name; their text argument is ignored.
// OnAnimationEvent accepts the same three names, so a renamed method has to be changed in both
// places.
const bool kActions = engine::ActionRegistry::Register<PouringCezve>(
                          "PouringCezve", "CheckAndPlayAnimCoroutine",
                          [](PouringCezve& p, const std::string&) { p.CheckAndPlayAnimCoroutine(); }) &&
                      engine::ActionRegistry::Register<PouringCezve>(
                          "PouringCezve", "PlayAnim", [](PouringCezve& p, const std::string&) { p.PlayAnim(); }) &&
                      engine::ActionRegistry::Register<PouringCezve>(
                          "PouringCezve", "StopAnim", [](PouringCezve& p, const std::string&) { p.StopAnim(); });
}  // namespace

void PouringCezve::Configure(const engine::FieldReader& fields) {
    if (fields.Has("animatorImage")) animatorImage = fields.ReadComponent<engine::Image>("animatorImage");
    fields.Read("triggerName", triggerName);
}

void PouringCezve::Awake() {
    engine::GameObject* parent = gameObject().parent();
    // The plate cell, the places and the plate item are searched for from the parent down, as they
    // lie beside this object and not below it.
    if (parent) {
        plateCell = parent->GetComponentInChildren<PlateCell>();
        locationManager = parent->GetComponentInChildren<LocationHolderManager>();
        mainItem = DragAndDropItem::GetMainItem(parent);
    }
    itemToBeAnimated = GetComponentInChildren<AnimatedObjectFinder>(true);
    if (PlateCell* plate = plateCell.Get()) {
        // The listener holds a Ref, so a part placed after this object is gone does nothing.
        engine::Ref<PouringCezve> self(this);
        placedListenerId = plate->OnItemPlaced.AddListener([self] {
            if (PouringCezve* pour = self.Get()) pour->FindPlacedPart();
        });
    }
    anim = GetComponent<engine::Animator>();
    particleAnimator = GetComponentInChildren<engine::ParticleSystem>(true);
}

void PouringCezve::OnDestroy() {
    // An id of 0 means no listener was added, so there is nothing to remove.
    if (PlateCell* plate = plateCell.Get(); plate && placedListenerId) plate->OnItemPlaced.RemoveListener(placedListenerId);
}

void PouringCezve::OnEnable() {
    if (engine::ParticleSystem* particles = particleAnimator.Get()) particles->Stop();
    CanCallEvent = true;
    // A plate taken from its pool again holds none of the parts of its last use.
    foundItem = nullptr;
    itemAlphaToBeAnimated = nullptr;
    // The pouring object stays hidden until a pour starts.
    if (AnimatedObjectFinder* pouring = itemToBeAnimated.Get()) pouring->gameObject().SetActive(false);
}

void PouringCezve::FindPlacedPart() {
    LocationHolderManager* places = locationManager.Get();
    if (!places) return;
    // Takes the first ItemFinder found below the places. If there is none, no new image is set,
    // and on a freshly enabled plate the pour is then skipped.
    foundItem = places->gameObject().GetComponentInChildren<ItemFinder>();
    if (ItemFinder* found = foundItem.Get()) itemAlphaToBeAnimated = found->image;
}

void PouringCezve::CheckAndPlayAnimCoroutine() {
    DragAndDropItem* plate = mainItem.Get();
    // Plates shown on a customer don't pour, nor does a plate on which no part image has been
    // found.
    if (!plate || plate->isOnCustomer || !itemAlphaToBeAnimated) return;
    StartCoroutine(FillRoutine());
}

engine::Routine PouringCezve::FillRoutine() {
    engine::Animator* animator = anim.Get();
    if (!animator || !CanCallEvent) co_return;
    if (AnimatedObjectFinder* pouring = itemToBeAnimated.Get()) pouring->gameObject().SetActive(true);
    // The part turns fully transparent, so it seems to appear only when the pour is done.
    if (engine::Image* part = itemAlphaToBeAnimated.Get()) part->color = engine::Color::clear();

    LocationHolderManager* places = locationManager.Get();
    // The pouring picture takes the initial sprite of the item in the first place. If that place
    // has no item with changeable sprites, the last stored sprite is shown again.
    if (places && !places->GetLocationHolders().empty())
        if (LocationHolder* first = places->GetLocationHolders().front().Get())
            if (auto* placed = first->gameObject().GetComponentInChildren<SpriteChangableItem>())
                draggedItemSprite = placed->InitialSprite;
    if (engine::Image* image = animatorImage.Get()) image->sprite = draggedItemSprite;

    animator->SetBool(triggerName, true);
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get())
        sound->PlayEvent(SoundManagerWwise::pour_coffee, &gameObject());

    float speed = animator->GetCurrentAnimatorStateInfo(0).speed;
    // Written as a negated test so that NaN is caught along with zero and negative speeds. Each of
    // them would give the wait below no usable length.
    if (!(speed > 0.0f)) {
        engine::Log::Error("PouringCezve: the pouring state of " + gameObject().name + " has no speed; it lasts 1 s");
        speed = 1.0f;
    }
    // Counts the pour as 1 s long at speed 1, so speed 2 waits 0.5 s and speed 0.5 waits 2 s.
    co_await engine::WaitForSeconds(1.0f / speed);

    CanCallEvent = false;
    // The Refs are read again after the wait, since the part or the pouring object may have gone
    // meanwhile. White shows the part's sprite in its own colours.
    if (engine::Image* part = itemAlphaToBeAnimated.Get()) part->color = engine::Color::white();
    if (AnimatedObjectFinder* pouring = itemToBeAnimated.Get()) pouring->gameObject().SetActive(false);
}

void PouringCezve::PlayAnim() {
    if (engine::ParticleSystem* particles = particleAnimator.Get()) particles->Play();
}

void PouringCezve::StopAnim() {
    if (engine::ParticleSystem* particles = particleAnimator.Get()) particles->Stop();
}

void PouringCezve::OnAnimationEvent(const engine::AnimationEvent& event) {
    // The event carries its target only as text; a name that matches none of the three is ignored.
    if (event.functionName == "PlayAnim") PlayAnim();
    else if (event.functionName == "StopAnim") StopAnim();
    else if (event.functionName == "CheckAndPlayAnimCoroutine") CheckAndPlayAnimCoroutine();
}
