#pragma once
// The tap-board data of a choppable item: what it becomes when its taps are done, the
// pictures it shows on the board stage by stage, the effects and the sound of one tap.
#include <vector>

#include "data/FoodTypeData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class ParticleSystem;
class SoundEmitter;
}  // namespace engine
class SpriteChangableItem;

class TapBehaviour : public engine::Component {
public:
    FoodTypeData afterTapType;
    bool KeepTheSameFoodType = false;
    engine::Ref<engine::SoundEmitter> ingredientTapSound;
    std::vector<engine::Sprite> OnBoardSprites;
    std::vector<engine::Ref<engine::ParticleSystem>> tapEffects;
    engine::Ref<SpriteChangableItem> spriteChangableItem;

    void Configure(const engine::FieldReader& fields) override;
    void OnEnable() override;

    // The item's own tap sound, else "OtherVeggie", on this object.
    void PlayTapStartSound();
    // The item shows stage picture index; an index outside the list is logged and ignored.
    void ApplyBoardSprite(int index);
    const std::vector<engine::Ref<engine::ParticleSystem>>& GetTapEffects() const { return tapEffects; }

    static bool ValidateBoardSprites(const std::vector<engine::Sprite>& sprites) { return !sprites.empty(); }
    static bool ValidateSprite(const engine::Sprite& sprite) { return bool(sprite); }
};
