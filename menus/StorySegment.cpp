/*
 * Holds one story page's state and switches its object on and off for the teller. Show and Hide
 * keep the playing flag, the active state and the events in step.
 */
#include "menus/StorySegment.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "menus/StoryTeller.h"

REGISTER_COMPONENT(StorySegment);

void StorySegment::Configure(const engine::FieldReader& fields) {
    fields.Read("isThisTheLastSegment", isThisTheLastSegment);
    fields.Read("fadeTime", fadeTime);
    fields.Read("canSetWaitingTime", canSetWaitingTime);
    fields.Read("localWaitingTime", localWaitingTime);
}

void StorySegment::Awake() { parentStoryTeller = GetComponentInParent<StoryTeller>(); }

// Pages wait hidden for their turn; the one the teller opened with stays.
void StorySegment::Start() {
    // The order of the Start calls doesn't matter: if the teller's came first, Show has set the
    // flag, and if this one did, Show activates the page again.
    if (!isCurrentlyPlaying) gameObject().SetActive(false);
}

void StorySegment::SetWaitingTime() {
    StoryTeller* teller = parentStoryTeller.Get();
    if (!teller) return;
    // A page without its own time puts the teller's authored one back, undoing what an earlier
    // page set.
    teller->SetWaitingTime(canSetWaitingTime ? localWaitingTime : teller->GetWaitingTime());
}

void StorySegment::Show() {
    isCurrentlyPlaying = true;
    gameObject().SetActive(true);
    OnStoryActivation.Invoke();
}

void StorySegment::Hide() {
    isCurrentlyPlaying = false;
    gameObject().SetActive(false);
    OnStoryDeactivation.Invoke();
}
