/*
 * Runs a round of sugar throwing as a state machine driven from Update. OnEnable resets the
 * counters, creates the cubes and sets Start; AnimateSugarToSlinghot then brings a cube to the
 * slingshot and sets Playing on its arrival. When the throw is over, Update starts WinLoseControl,
 * which ends the round as Won or Lost or sends the next cube. OnDisable clears the round, so each
 * activation begins afresh.
 */
#include "rewards/screens/MiniGameManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "kitchen/GameStateManager.h"
#include "rewards/screens/MiniGameMove.h"
#include "rewards/screens/MiniGamePauseMenu.h"
#include "rewards/screens/MiniGameSound.h"
#include "rewards/screens/MinigameEndScreen.h"
#include "rewards/screens/SlingShot.h"
#include "services/AdsManager.h"

REGISTER_COMPONENT(MiniGameManager);

using engine::GameObject;
using engine::Vector3;

void MiniGameManager::Configure(const engine::FieldReader& fields) {
    numberOfSugarsLeft = fields.ReadComponent<engine::Text>("numberOfSugarsLeft");
    sugarIconForSugarLeft = fields.ReadObject("sugarIconForSugarLeft");
    slingshot = fields.ReadComponent<SlingShot>("slingshot");
    if (fields.Has("FlyList")) {
        std::vector<std::string> paths;
        fields.Read("FlyList", paths);
        FlyList.clear();
        // Paths that load no object are left out, so the list can be shorter than the authored
        // one.
        for (const std::string& path : paths)
            if (GameObject* t = engine::Resources::Load<GameObject>(path)) FlyList.emplace_back(t);
    }
    sugar = fields.ReadTemplate("sugar");
    sugarCreationPoint = fields.ReadObject("sugarCreationPoint");
    SugarsParent = fields.ReadObject("SugarsParent");
    SugarTrailParent = fields.ReadObject("SugarTrailParent");
    bardak = fields.ReadObject("bardak");
    flySpawnPoint = fields.ReadObject("flySpawnPoint");
    bardakPos1 = fields.ReadObject("bardakPos1");
    bardakPos2 = fields.ReadObject("bardakPos2");
    fields.Read("throwSpeed", throwSpeed);
    pauseMenu = fields.ReadComponent<MiniGamePauseMenu>("pauseMenu");
    pauseButton = fields.ReadComponent<MiniGamePauseButton>("pauseButton");
    endScreen = fields.ReadComponent<MinigameEndScreen>("endScreen");
}

// ---- round start and end

void MiniGameManager::OnEnable() {
    MiniGameSound::Play(SoundManagerWwise::minigame_ambience);
    MiniGameSound::Play(SoundManagerWwise::stop_level_music);
    currentSugarIndex = 0;
    sugarScore = 0;
    goalSugarNumber = SugarsPerRound;
    // The counters are set before SummonSugars because it writes sugarNumber into the label.
    sugarNumber = SugarsPerRound;
    inScoreZone = false;
    SummonSugars();
    // The next Update sees this state and sends the first cube on its way.
    CurrentGameState = MiniGameState::Start;
    if (GameStateManager* states = GameStateManager::Instance.Get()) states->SetCurrentGameState(GameState::InMiniGame);
    // Rebuilt after the cubes are made, from the living children tagged "Sugar", so destroyed
    // cubes do not count. The list's order is the throwing order, since currentSugarIndex walks
    // along it.
    SugarsList.clear();
    if (GameObject* parent = SugarsParent.Get())
        for (const auto& child : parent->Children())
            if (child->CompareTag("Sugar") && child->IsAlive()) SugarsList.emplace_back(child.get());
    DestroyTrail();
    if (endScreen) endScreen->gameObject().SetActive(false);
    if (pauseMenu) pauseMenu->gameObject().SetActive(false);
    AdsManager::ShowBannerAd(AdsManager::ShowAdSourceType::LoadingBanner, true);
}

void MiniGameManager::Start() {
    // Unlike the cubes, the fly is not made anew on each activation; the flag keeps it to one
    // attempt here.
    if (!flySummoned) SummonFly();
}

void MiniGameManager::OnDisable() {
    for (const std::string* event :
         {&SoundManagerWwise::minigame_ambience, &SoundManagerWwise::minigame_fly_angry,
          &SoundManagerWwise::minigame_spoon_release, &SoundManagerWwise::minigame_sugar_hit_glass,
          &SoundManagerWwise::minigame_sugar_hit_table, &SoundManagerWwise::minigame_achievement,
          &SoundManagerWwise::minigame_sugar_hit_fly})
        MiniGameSound::Stop(*event);
    MiniGameSound::Play(SoundManagerWwise::play_level_music);
    // OnEnable creates a full set of cubes each time, so those of this round must go or they would
    // add up.
    DestroySugars();
    sugarScore = 0;
    if (SlingShot* sling = slingshot.Get()) sling->slingshotState = SlingshotState::Idle;
    if (GameStateManager* states = GameStateManager::Instance.Get()) states->SetCurrentGameState(GameState::InMainMenu);
    AdsManager::HideBannerAd(AdsManager::ShowAdSourceType::LoadingBanner, true);
}

void MiniGameManager::SummonSugars() {
    if (sugarIconForSugarLeft) sugarIconForSugarLeft->SetActive(true);
    SetSugarsLeftText();
    GameObject* cubeTemplate = sugar.Get();
    if (!cubeTemplate) return;
    for (int i = 0; i < SugarsPerRound; ++i) {
        GameObject* cube = engine::Instantiate(cubeTemplate, SugarsParent.Get(), true);
        if (sugarCreationPoint) cube->transform().SetPosition(sugarCreationPoint->transform().position());
        // The cubes wait together at the creation point, unseen and with their colliders off,
        // until AnimateSugarToSlinghot shows the one whose turn it is.
        InvisibleSugar(cube);
    }
}

void MiniGameManager::DestroySugars() {
    for (const auto& cube : SugarsList)
        if (cube) engine::Destroy(cube.Get());
    SugarsList.clear();
}

void MiniGameManager::SummonFly() {
    // Set before the checks, so the attempt counts as made even when there is no fly to choose or
    // no place for it.
    flySummoned = true;
    if (FlyList.empty() || !flySpawnPoint) return;
    GameObject* chosen = FlyList[size_t(engine::Random::Range(0, int(FlyList.size())))].Get();
    if (!chosen) return;
    GameObject* made = engine::Instantiate(chosen, flySpawnPoint.Get(), true);
    made->transform().SetPosition(flySpawnPoint->transform().position());
    made->transform().localRotationZ = 0.0f;
    fly = made;
}

void MiniGameManager::DestroyFly() {
    if (fly) engine::Destroy(fly.Get());
    fly = nullptr;
}

// ---- the frame

void MiniGameManager::Update() {
    if (CurrentGameState == MiniGameState::Start) {
        StartCoroutine(AnimateSugarToSlinghot());
    } else if (CurrentGameState == MiniGameState::Playing && slingshot &&
               slingshot->slingshotState == SlingshotState::SugarFlying) {
        // A throw ends in one of two ways: its cube no longer exists, or it lies in the score zone
        // and enough time has passed.
        const bool gone = CurrentSugar() == nullptr;
        // Despite its name timeSinceThrown holds a moment, not a duration: it is subtracted from
        // the current time to get the seconds since the throw.
        const bool scoredLongAgo = engine::Time::time() - slingshot->timeSinceThrown > ThrowScoreSeconds && inScoreZone;
        if (gone || scoredLongAgo) {
            --sugarNumber;
            SetSugarsLeftText();
            SetSlingshotEnabled(false);
            StartCoroutine(WinLoseControl());
            // Leaving Playing keeps the next frames from counting the same throw again.
            // WinLoseControl waits a second before it sets a state of its own, so this assignment
            // does not overwrite its verdict.
            CurrentGameState = MiniGameState::SugarMovingToSlingshot;
        }
    }
    HandleBackButton();
}

void MiniGameManager::HandleBackButton() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    MiniGamePauseMenu* menu = pauseMenu.Get();
    // One key works both ways: it resumes when the pause menu is open and opens the menu
    // otherwise.
    if (menu && menu->gameObject().activeSelf()) menu->Resume();
    else if (MiniGamePauseButton* button = pauseButton.Get()) button->ShowMinigamePauseMenu();
}

// ---- routines

engine::Routine MiniGameManager::AnimateSugarToSlinghot() {
    // Moves the state on from Start, or Update would launch this routine again on the next frame.
    CurrentGameState = MiniGameState::SugarMovingToSlingshot;
    engine::Ref<MiniGameManager> self(this);
    GameObject* cube = CurrentSugar();
    if (cube) VisibleSugar(cube);
    StartCoroutine(AnimationSound());
    co_await engine::WaitForSeconds(1.0f);
    if (!self) co_return;
    DestroySugarAnimation();
    // Looked up again after the wait, because the cube found before it may have been destroyed in
    // the meantime.
    engine::Ref<GameObject> moving(CurrentSugar());
    SlingShot* sling = slingshot.Get();
    if (!moving || !sling || !sling->sugarWaitPosition) co_return;
    Vector3 from = moving->transform().position();
    Vector3 to = sling->sugarWaitPosition->transform().position();
    float dx = from.x / 10.0f - to.x;
    float dy = from.y / 10.0f - to.y;
    float duration = std::sqrt(dx * dx + dy * dy) / 15.0f;
    auto tween = MiniGameMove::To(*moving, to, duration);
    if (!tween) co_return;
    // Play begins only when the cube has arrived. The callback holds references rather than raw
    // pointers and gives up if the manager is gone by then.
    tween->OnCompleted([self, moving] {
        MiniGameManager* manager = self.Get();
        if (!manager) return;
        manager->CurrentGameState = MiniGameState::Playing;
        manager->SetSlingshotEnabled(true);
        if (SlingShot* s = manager->slingshot.Get()) s->sugarToThrow = moving;
    });
}

// Decides what follows a throw, after a pause of one second.
engine::Routine MiniGameManager::WinLoseControl() {
    engine::Ref<MiniGameManager> self(this);
    co_await engine::WaitForSeconds(1.0f);
    if (!self) co_return;
    // Tested before the cubes run out, so reaching the goal with the last cube still wins.
    if (goalSugarNumber <= 0) {
        DestroyTrail();
        CurrentGameState = MiniGameState::Won;
        co_return;
    }
    // The index counts from 0: with 5 cubes, index 4 is the last and 4 >= 4 ends the round. The
    // cast to int makes an empty list give -1 instead of wrapping round, so that ends it too.
    if (currentSugarIndex >= int(SugarsList.size()) - 1) {
        DestroyTrail();
        CurrentGameState = MiniGameState::Lost;
        co_return;
    }
    // Clears what the finished throw left behind; a flying state and a set score zone could make
    // Update end the next throw too early.
    if (SlingShot* sling = slingshot.Get()) sling->slingshotState = SlingshotState::Idle;
    inScoreZone = false;
    if (GameObject* glass = bardak.Get(); glass && bardakPos1 && bardakPos2) {
        Vector3 at = glass->transform().position();
        float x1 = bardakPos1->transform().position().x;
        float x2 = bardakPos2->transform().position().x;
        // The two markers may stand in either order, so the smaller x is put first. Only x
        // changes; the glass keeps its height and depth.
        newBardakPos = {engine::Random::Range(std::min(x1, x2), std::max(x1, x2)), at.y, at.z};
        // Dividing the distance by 10 gives a steady speed: 25 units take 2.5 seconds. The routine
        // does not wait for the glass to arrive.
        MiniGameMove::To(*glass, newBardakPos, Vector3::Distance(at, newBardakPos) / 10.0f);
    }
    // Must come before the index moves on, while CurrentSugar still means the cube just thrown. A
    // cube that is already gone leaves no trail.
    if (GameObject* cube = CurrentSugar()) KeepTrail(*cube);
    ++currentSugarIndex;
    // Update starts this routine for the first cube only; each later one is started from here.
    StartCoroutine(AnimateSugarToSlinghot());
}

engine::Routine MiniGameManager::AnimationSound() {
    engine::Ref<MiniGameManager> self(this);
    for (int i = 0; i < 3; ++i) {
        MiniGameSound::Play(SoundManagerWwise::minigame_sugar_hit_table);
        // Leaving after the third sound skips a pointless last wait. The three sounds span about
        // 0.66 seconds, within the second that AnimateSugarToSlinghot waits before the cube moves.
        if (i == 2) break;
        co_await engine::WaitForSeconds(0.33f);
        if (!self) co_return;
    }
}

// ---- cubes and trails

GameObject* MiniGameManager::CurrentSugar() const {
    // Null means either an index outside the list or a cube that has been destroyed; Update takes
    // both as the end of a throw.
    if (currentSugarIndex < 0 || currentSugarIndex >= int(SugarsList.size())) return nullptr;
    return SugarsList[size_t(currentSugarIndex)].Get();
}

// Undoes InvisibleSugar. Both use the cube without a null test, so the caller must make sure there
// is one.
void MiniGameManager::VisibleSugar(GameObject* cube) {
    if (auto* collider = cube->GetComponent<engine::CircleCollider2D>()) collider->SetEnabled(true);
    if (auto* image = cube->GetComponent<engine::Image>()) image->SetEnabled(true);
}

void MiniGameManager::InvisibleSugar(GameObject* cube) {
    if (auto* collider = cube->GetComponent<engine::CircleCollider2D>()) collider->SetEnabled(false);
    if (auto* image = cube->GetComponent<engine::Image>()) image->SetEnabled(false);
}

// The cubes are moved by tweens only; there is no clip to switch off.
void MiniGameManager::DestroySugarAnimation() {}

void MiniGameManager::DestroyTrail() {
    GameObject* parent = SugarTrailParent.Get();
    if (!parent) return;
    for (const auto& child : parent->Children()) engine::Destroy(child.get());
}

void MiniGameManager::KeepTrail(GameObject& cube) {
    GameObject* parent = SugarTrailParent.Get();
    if (!parent || cube.childCount() == 0) return;
    // One trail is kept at a time: while a living one is under the parent, later cubes keep
    // theirs.
    for (const auto& child : parent->Children())
        if (child->IsAlive()) return;
    // Moving the cube's first child out from under it lets the trail outlast the cube, until
    // DestroyTrail removes it.
    cube.Children().front()->SetParent(parent, true);
}

void MiniGameManager::SetSugarsLeftText() {
    if (engine::Text* text = numberOfSugarsLeft.Get()) text->text = "x" + std::to_string(sugarNumber);
}

// Switched off when a throw ends and on again when the next cube arrives, so the slingshot is
// disabled in between.
void MiniGameManager::SetSlingshotEnabled(bool enabled) {
    if (SlingShot* sling = slingshot.Get()) sling->SetEnabled(enabled);
}
