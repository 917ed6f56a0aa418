/*
 * Holds what a chopping board needs to know about the item lying on it and carries out the item's
 * side of a tap: the sound and the stage picture. Configure fills the data from the scene fields,
 * then OnEnable finds the item to repaint and may replace the configured effects.
 */
#include "kitchen/TapBehaviour.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/sound/SoundEmitter.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/KitchenFields.h"
#include "kitchen/SpriteChangableItem.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(TapBehaviour);

void TapBehaviour::Configure(const engine::FieldReader& fields) {
    KitchenFields::ReadFoodType(fields, "afterTapType", afterTapType);
    fields.Read("KeepTheSameFoodType", KeepTheSameFoodType);
    if (fields.Has("ingredientTapSound")) ingredientTapSound = fields.ReadComponent<engine::SoundEmitter>("ingredientTapSound");
    KitchenFields::ReadSprites(fields, "OnBoardSprites", OnBoardSprites);
    if (fields.Has("tapEffects")) {
        tapEffects.clear();
        for (engine::ParticleSystem* effect : fields.ReadComponents<engine::ParticleSystem>("tapEffects"))
            tapEffects.emplace_back(effect);
    }
}

// The effects are looked for beside this object, among its parent's children. The first child
// named "TapEffect" wins and its particle systems replace the configured list, even when it has
// none.
void TapBehaviour::OnEnable() {
    spriteChangableItem = GetComponent<SpriteChangableItem>();
    if (engine::GameObject* root = gameObject().parent()) {
        for (const auto& child : root->Children()) {
            if (child->name != "TapEffect") continue;
            tapEffects.clear();
            for (engine::ParticleSystem* effect : child->GetComponentsInChildren<engine::ParticleSystem>())
                tapEffects.emplace_back(effect);
            break;
        }
    }
    // Asks for the pool of the after-tap food now, ahead of the last tap that will need such an
    // item.
    if (GamePlayController* controller = GamePlayController::Instance.Get()) controller->SpawnNewPool(afterTapType);
}

void TapBehaviour::PlayTapStartSound() {
    if (engine::SoundEmitter* sound = ingredientTapSound.Get()) {
        sound->Post(&gameObject());
        return;
    }
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get())
        sound->PlayEvent(SoundManagerWwise::other_veggie, &gameObject());
}

// Valid indexes run from 0 to size - 1, so with 3 pictures index 3 is refused and the item keeps
// the picture it has.
void TapBehaviour::ApplyBoardSprite(int index) {
    if (index < 0 || index >= static_cast<int>(OnBoardSprites.size())) {
        engine::Log::Error(engine::Format("TapBehaviour: {0} has no board picture {1} of {2}", gameObject().name, index,
                                          static_cast<int>(OnBoardSprites.size())));
        return;
    }
    if (SpriteChangableItem* item = spriteChangableItem.Get()) item->ChangeImage(OnBoardSprites[static_cast<size_t>(index)]);
}
