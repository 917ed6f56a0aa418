/*
 * Scores sugar cubes that enter the trigger area of the glass. The trigger handler starts the
 * sounds, tea pictures, praise and particles, then saves the sugar, slows the cube and passes the
 * new counts to the MiniGameManager found among the parents in Start. The effects are routines
 * that go on after the handler returns, so they check that their objects still exist after
 * waiting.
 */
#include "rewards/screens/ScoreCounter.h"

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "presentation/VelmoraLerpLikePro.h"
#include "rewards/screens/MiniGameManager.h"
#include "rewards/screens/MiniGameSound.h"

REGISTER_COMPONENT(ScoreCounter);

void ScoreCounter::Configure(const engine::FieldReader& fields) {
    particleEffect1 = fields.ReadTemplate("particleEffect1");
    particleEffect2 = fields.ReadTemplate("particleEffect2");
    particleEffectPosition1 = fields.ReadObject("particleEffectPosition1");
    particleEffectPosition2 = fields.ReadObject("particleEffectPosition2");
    fields.Read("teaImageChangeSpeed", teaImageChangeSpeed);
    fields.Read("teaImages", teaImages);
    teaImage = fields.ReadObject("teaImage");
    scoreAnimationText = fields.ReadObject("scoreAnimationText");
}

void ScoreCounter::OnEnable() { goalSNumber = 5; }

void ScoreCounter::Start() {
    gm = GetComponentInParent<MiniGameManager>();
    // Replaces the 5 from OnEnable, which stays in use when there is no manager.
    if (MiniGameManager* manager = gm.Get()) goalSNumber = manager->goalSugarNumber;
}

std::string ScoreCounter::GetMessage(const std::string& praise) {
    // "Perfect!" loses its mark and becomes the term "MiniGame_Perfect"; without a translation the
    // praise is returned unchanged, mark included.
    std::string term = "MiniGame_" + praise.substr(0, praise.size() - (praise.ends_with("!") ? 1 : 0));
    std::string text;
    return engine::LocalizationManager::TryGetTranslation(term, text, true) ? text : praise;
}

void ScoreCounter::OnTriggerEnter2D(engine::Collider2D& other) {
    // The tag is looked for on the body's object, so a collider on a child still leads to the
    // whole cube.
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body || !body->gameObject().CompareTag("Sugar")) return;
    engine::GameObject& cube = body->gameObject();
    MiniGameSound::Play(SoundManagerWwise::minigame_achievement);
    MiniGameSound::Play(SoundManagerWwise::minigame_sugar_in_tea);
    StartCoroutine(TeaAnimation());
    StartCoroutine(ShowPraise());
    StartParticle();
    SaveManager::IncreaseSugarCount(1);
    --goalSNumber;
    cube.tag = "Untagged";  // it cannot score twice
    // A sixth of the speed is kept: (3, -6) becomes (0.5, -1). With the tiny gravity scale below,
    // the cube then drifts on at about that speed until it is destroyed.
    body->SetVelocity(body->velocity() * (1.0f / 6.0f));
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(FloatingGravityScale);
    if (MiniGameManager* manager = gm.Get()) {
        manager->inScoreZone = true;
        manager->goalSugarNumber = goalSNumber;
        ++manager->sugarScore;
    }
    engine::Destroy(&cube, ScoredLifetime);
}

engine::Routine ScoreCounter::TeaAnimation() {
    engine::Ref<ScoreCounter> self(this);
    // Two splash pictures, then the calm one again, which at the default 0.1 is back after 0.2
    // seconds.
    ShowTea(1);
    co_await engine::WaitForSeconds(teaImageChangeSpeed);
    if (!self) co_return;
    ShowTea(2);
    co_await engine::WaitForSeconds(teaImageChangeSpeed);
    if (!self) co_return;
    ShowTea(0);
}

void ScoreCounter::ShowTea(int index) {
    if (!teaImage || index >= int(teaImages.size())) return;
    if (auto* image = teaImage->GetComponent<engine::Image>()) image->sprite = engine::Sprite(teaImages[size_t(index)]);
}

engine::Routine ScoreCounter::ShowPraise() {
    engine::GameObject* holder = scoreAnimationText.Get();
    if (!holder || holder->childCount() == 0) co_return;
    engine::Ref<engine::GameObject> shown(holder);
    const std::string& praise = Praises[size_t(engine::Random::Range(0, int(Praises.size())))];
    // The text sits on the holder's first child and is set before the holder is shown, so the old
    // praise does not flash up.
    if (auto* text = holder->Children().front()->GetComponent<engine::Text>()) text->text = GetMessage(praise);
    holder->SetActive(true);
    engine::Ref<ScoreCounter> self(this);
    co_await engine::WaitForSeconds(PraiseSeconds);
    if (self && shown) shown->SetActive(false);
}

void ScoreCounter::StartParticle() {
    Fly(particleEffect1.Get(), particleEffectPosition1.Get(), {-1.0f, 1.0f, 0.0f});
    Fly(particleEffect2.Get(), particleEffectPosition2.Get(), {1.0f, 1.0f, 0.0f});
}

// Sends a copy of the effect from the anchor by the given offset in 0.3 seconds and then destroys
// it. From (2, 3) with (-1, 1) it ends at (1, 4).
void ScoreCounter::Fly(engine::GameObject* effect, engine::GameObject* anchor, engine::Vector3 by) {
    if (!effect || !anchor) return;
    engine::GameObject* made = engine::Instantiate(effect, anchor->parent(), true);
    engine::Vector3 from = anchor->transform().position();
    made->transform().SetPosition(from);
    engine::Ref<engine::GameObject> moved(made);
    StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        0.3f, from, from + by,
        [moved](engine::Vector3 v) {
            if (moved) moved->transform().SetPosition(v);
        },
        [moved] {
            if (moved) engine::Destroy(moved.Get());
        }));
}
