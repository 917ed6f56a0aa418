/*
 * Finds the three marker children on Awake and switches between them through one shared helper.
 */
#include "menus/LockHolder.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(LockHolder);

void LockHolder::Awake() {
    lockImage = gameObject().Find("Lock");
    unlockImage = gameObject().Find("Unlock");
    doneImage = gameObject().Find("Done");
    UnlockTheItem();
}

void LockHolder::UnlockTheItem() { ShowOnly(unlockImage); }
void LockHolder::LockTheItem() { ShowOnly(lockImage); }
void LockHolder::SetCompletedTheItem() { ShowOnly(doneImage); }

// The argument must be one of the three members, because the loop compares addresses: passing a
// copy would hide every marker.
void LockHolder::ShowOnly(const engine::Ref<engine::GameObject>& shown) {
    for (const engine::Ref<engine::GameObject>* marker : {&lockImage, &unlockImage, &doneImage}) {
        if (*marker) (*marker)->SetActive(marker == &shown);
    }
}
