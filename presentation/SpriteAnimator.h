#pragma once
// Blinks the image on its object between its first picture and changeWithThis, every 0.25 s
// of game time; a stop or a new start always leaves the first picture showing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class SpriteAnimator : public engine::Component {
public:
    engine::Sprite changeWithThis;
    engine::Ref<engine::Image> imageOfTheItem;
    engine::Sprite initialSprite;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;

    void StartSpriteAnimation();
    void StopSpriteAnimation();

private:
    engine::Routine ChangeBetweenSprites();
};
