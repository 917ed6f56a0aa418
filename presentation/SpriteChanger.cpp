/*
 * Switches child objects on and off by index, starting with the first.
 */
#include "presentation/SpriteChanger.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"

REGISTER_COMPONENT(SpriteChanger);

void SpriteChanger::Configure(const engine::FieldReader& fields) {
    auto found = fields.ReadObjects("childObjects");
    childObjects.assign(found.begin(), found.end());
}

void SpriteChanger::Start() { ActivateTheObject(0); }

void SpriteChanger::ActivateTheObject(int index) {
    // A bad index changes nothing, so the child shown before stays visible.
    if (childObjects.empty() || index < 0 || index >= int(childObjects.size())) return;
    for (size_t i = 0; i < childObjects.size(); ++i)
        if (childObjects[i]) childObjects[i]->SetActive(int(i) == index);
}

void SpriteChanger::DeactivateTheObjects() {
    for (auto& child : childObjects)
        if (child) child->SetActive(false);
}

// The flash ends on child 0, whichever was active before; with a single child, index 1 is rejected
// and that child simply stays on.
void SpriteChanger::StartTheAnim() { StartCoroutine("SpriteChangeAnim", SpriteChangeAnim()); }

engine::Routine SpriteChanger::SpriteChangeAnim() {
    ActivateTheObject(1);
    co_await engine::WaitForSeconds(0.3f);
    ActivateTheObject(0);
}
