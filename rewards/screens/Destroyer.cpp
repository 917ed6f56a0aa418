/*
 * Removes sugar cubes that enter the trigger, first handing a cube's first child to the manager's
 * SugarTrailParent; objects with other tags pass through.
 */
#include "rewards/screens/Destroyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "rewards/screens/MiniGameManager.h"

REGISTER_COMPONENT(Destroyer);

void Destroyer::Start() { gm = GetComponentInParent<MiniGameManager>(); }

void Destroyer::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& cube = other.gameObject();
    if (!cube.CompareTag("Sugar")) return;
    if (cube.childCount() > 0)
        if (MiniGameManager* manager = gm.Get(); manager && manager->SugarTrailParent)
            cube.Children().front()->SetParent(manager->SugarTrailParent.Get(), true);
    engine::Destroy(&cube);
}
