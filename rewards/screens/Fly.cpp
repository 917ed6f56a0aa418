/*
 * Switches a fly between calm and angry when sugar hits it. A collision starts HitFly, which
 * raises the speed, shows angryFly and plays the sound, then undoes all three after AngrySeconds.
 */
#include "rewards/screens/Fly.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "rewards/screens/MiniGameSound.h"

REGISTER_COMPONENT(Fly);

using MiniGameSound::Play;
using MiniGameSound::Stop;

void Fly::Configure(const engine::FieldReader& fields) { angryFly = fields.ReadObject("angryFly"); }

void Fly::OnEnable() { Calm(); }
void Fly::Start() { Calm(); }

// Silences the angry sound when the fly is disabled before HitFly reaches its own Stop.
void Fly::OnDisable() { Stop(SoundManagerWwise::minigame_fly_angry); }

void Fly::Calm() {
    if (angryFly) angryFly->SetActive(false);
    flySpeed = CalmSpeed;
}

void Fly::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Sugar")) return;
    Play(SoundManagerWwise::minigame_sugar_hit_fly);
    StartCoroutine(HitFly());
}

engine::Routine Fly::HitFly() {
    Play(SoundManagerWwise::minigame_fly_angry);
    if (angryFly) angryFly->SetActive(true);
    flySpeed = AngrySpeed;
    engine::Ref<Fly> self(this);
    co_await engine::WaitForSeconds(AngrySeconds);
    // The fly may have been destroyed during the wait, so its members are touched only after this
    // test.
    if (!self) co_return;
    self->Calm();
    Stop(SoundManagerWwise::minigame_fly_angry);
}
