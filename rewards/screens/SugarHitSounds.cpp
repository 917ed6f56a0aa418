/*
 * Picks the sound by the tag of the object that was hit, so one component serves both table and
 * cup, and ignores whatever is not tagged "Sugar".
 */
#include "rewards/screens/SugarHitSounds.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "rewards/screens/MiniGameSound.h"

REGISTER_COMPONENT(SugarHitSounds);

void SugarHitSounds::Configure(const engine::FieldReader& fields) {
    sugarInTeaPoint = fields.ReadObject("sugarInTeaPoint");
}

void SugarHitSounds::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* cube = collision.gameObject;
    if (!cube || !cube->CompareTag("Sugar")) return;
    if (gameObject().CompareTag("Table")) {
        MiniGameSound::Play(SoundManagerWwise::minigame_sugar_hit_table);
    } else if (gameObject().CompareTag("Cup")) {
        MiniGameSound::Play(SoundManagerWwise::minigame_sugar_hit_glass);
        // With no point configured, the cube keeps its parent and only the sound is played.
        if (sugarInTeaPoint) cube->SetParent(sugarInTeaPoint.Get(), true);
    }
}
