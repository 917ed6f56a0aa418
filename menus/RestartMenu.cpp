/*
 * Reacts to the end-of-game event, to which the menu listens only between OnEnable and OnDisable,
 * so it must be enabled before the level ends. The handler books the result first and then starts
 * the show. The three money counts go through actionQueue, which one consumer coroutine empties in
 * order, while the customer counts, the sound loop and the ribbon or star animation run beside it.
 * The last money count calls OnCountsComplete, which unlocks what Reset locked. Scene parts are
 * held as references and checked at use, so a missing one drops only its own piece of the show.
 */
#include "menus/RestartMenu.h"

#include <cmath>
#include <string>

#include "data/LevelLabel.h"
#include "data/SaveManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "kitchen/GamePlayController.h"
#include "menus/MenuManager.h"
#include "menus/TopMenuManager.h"
#include "presentation/ParticleManager.h"
#include "presentation/SimpleTween/SimpleTweener.h"
#include "presentation/SoundManagerWwise.h"
#include "presentation/StarManager.h"
#include "rewards/GeneralAchievementUpdateHelper.h"
#include "rewards/MissionUpdateHelper.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(RestartMenu);

using engine::Bind;
using engine::Format;
using engine::GameObject;

namespace {

const std::string kValues = "RestartWindow/VerticalContainer/HorizontalContainer/";

// Gives null both when the path leads nowhere and when the object there has no text.
engine::Text* TextAt(GameObject& screen, const std::string& path) {
    GameObject* go = screen.Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}


// The translation of a term used as a format with the level number.
std::string LevelLine(const std::string& term, int levelNumber) {
    std::string format;
    if (!engine::LocalizationManager::TryGetTranslation(term, format)) {
        engine::Log::Warning("RestartMenu: There is no translation of " + term);
        // The term itself serves as the format, so the ribbon still shows a text, though without
        // the level number, as the term has no placeholder.
        format = term;
    }
    return Format(format, levelNumber);
}

// Turns a 0 to 1 channel into a byte, rounding to the nearest: 0.5 gives 127.5 + 0.5 = 128. The
// clamp keeps the result within 0 to 255, outside which the conversion to a byte would be
// undefined.
uint8_t Channel(float c) { return uint8_t(engine::Mathf::Clamp01(c) * 255.0f + 0.5f); }

}  // namespace

void RestartMenu::Configure(const engine::FieldReader& fields) {
    if (fields.Has("times2Icon")) times2Icon = fields.ReadObject("times2Icon");
    if (fields.Has("doubleCoinButton")) doubleCoinButton = fields.ReadComponent<engine::Button>("doubleCoinButton");
    // Emptied first so that a second Configure replaces the list instead of adding to it.
    navigationButtons.clear();
    for (engine::Button* b : fields.ReadComponents<engine::Button>("navigationButtons")) navigationButtons.emplace_back(b);
}

void RestartMenu::Awake() {
    GameObject& screen = gameObject();
    earningsText = TextAt(screen, kValues + "EarnTipContainer/InfoBoxEarnings/ValueText");
    tipsText = TextAt(screen, kValues + "EarnTipContainer/InfoBoxTips/ValueText");
    totalEarningsText = TextAt(screen, kValues + "TotalContainer/InfoBoxTotal/ValueText");
    servedCustomerText = TextAt(screen, kValues + "InfoBoxCustomers/ServedCustomer/CustomerText");
    lostCustomerText = TextAt(screen, kValues + "InfoBoxCustomers/LostCustomer/CustomerText");
    starManager = GetComponentInChildren<StarManager>(true);
    if (GameObject* ribbon = screen.Find("RestartWindow/VerticalContainer/RedRibbon")) {
        redRibbon = ribbon->GetComponent<engine::Image>();
        levelCompletedText = ribbon->GetComponentInChildren<engine::Text>(true);
    }
    // ValueTexts leaves out what was not found, so fewer than five means that a path did not match
    // the scene. It is only a warning because the later steps skip missing parts.
    if (ValueTexts().size() < 5 || !redRibbon)
        engine::Log::Warning("RestartMenu: Some parts of the result window are missing on " + screen.name);
}

std::vector<engine::Text*> RestartMenu::ValueTexts() const {
    std::vector<engine::Text*> texts;
    for (const auto* ref : {&earningsText, &tipsText, &totalEarningsText, &servedCustomerText, &lostCustomerText})
        if (engine::Text* t = ref->Get()) texts.push_back(t);
    return texts;
}

void RestartMenu::ShowValueTexts(bool shown) {
    for (engine::Text* t : ValueTexts()) t->gameObject().SetActive(shown);
}

// Resets on each opening, so the last level's numbers, stars and unlocked buttons do not show
// before the new result arrives.
void RestartMenu::OnEnable() {
    GamePlayController::OnEndOfGame += Bind(this, &RestartMenu::OnGameEnd);
    ShowValueTexts(true);
    Reset();
}

// Undoes OnEnable. The subscription must go with the same object and method that were added; if it
// stayed, the next opening would add a second one and the coins would be booked twice.
void RestartMenu::OnDisable() {
    ShowValueTexts(false);
    if (engine::Text* total = totalEarningsText.Get()) total->text = "0";
    if (TopMenuManager* header = TopMenuManager::Instance()) header->StopSound(SoundManagerWwise::coin_calculation);
    // Stopping the sound ends what is playing now; stopping the routine keeps the loop from
    // starting it again.
    if (lastRoutine) StopCoroutine(lastRoutine);
    lastRoutine = engine::Coroutine();
    GamePlayController::OnEndOfGame -= Bind(this, &RestartMenu::OnGameEnd);
}

void RestartMenu::Reset() {
    for (engine::Text* t : ValueTexts()) t->text = "0";
    if (engine::Text* ribbonText = levelCompletedText.Get()) ribbonText->text.clear();
    if (engine::Image* ribbon = redRibbon.Get()) ribbon->color = engine::Color::white();
    if (StarManager* stars = starManager.Get()) stars->ResetStars();
    if (engine::Button* doubleCoin = doubleCoinButton.Get()) doubleCoin->gameObject().SetActive(false);
    if (GameObject* stamp = times2Icon.Get()) stamp->SetActive(false);
    for (const auto& b : navigationButtons)
        if (engine::Button* button = b.Get()) button->SetInteractable(false);
    // The handle must be emptied along with the stop: AddAction starts a consumer only when there
    // is none, so a stale handle would leave the next counts queued for ever.
    if (actionConsumer) StopCoroutine(actionConsumer);
    actionConsumer = engine::Coroutine();
    actionQueue.clear();
}

// Does the bookkeeping first and the show after it. Without a level nothing is booked and the
// buttons stay locked.
void RestartMenu::OnGameEnd() {
    GamePlayController* level = GamePlayController::Instance.Get();
    if (!level) {
        engine::Log::Error("RestartMenu: There is no level to show the result of");
        return;
    }
    const int total = level->totalEarnings;
    // The stored ID counts from 0 and the player's number from 1, so ID 4 is level 5.
    const int levelNumber = level->lastPlayedLevelID + 1;
    // Whoever was not served counts as lost: 12 customers with 9 served gives 3.
    const int lost = level->totalCustomers - level->customersServed;

    // The coins are booked before any animation starts, so leaving the menu during the counts does
    // not change what was earned.
    SaveManager::AddCoins(total);
    GeneralAchievementUpdateHelper::UpdateEarnedCoin(total);
    MissionUpdateHelper::UpdateEarnedCoin(total);
    AnalyticsBroadcaster::LogEarnVirtualCurrency("End_Game", LevelLabel(level->mapID, levelNumber),
                                                 "Coin", float(total));
    LogGameEnd();

    if (level->finalStarCount > 0) {
        if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayEvent(SoundManagerWwise::ui_applause);
        // The particles of the level's own display come first; the shared instance is the
        // fallback.
        ParticleManager* particles = nullptr;
        if (IHeadUpDisplay* hud = level->menuManager.Get()) particles = hud->Particles();
        if (!particles) particles = ParticleManager::Instance();
        if (particles)
            if (engine::ParticleSystem* confetti = particles->ConfettiParticle()) confetti->Play();
        if (engine::Text* ribbonText = levelCompletedText.Get()) ribbonText->text = LevelLine("LevelCompleted", levelNumber);
        // The animation takes the star count less one, so three stars pass 2. This branch runs
        // only with at least one star, so the value does not fall below 0.
        if (StarManager* stars = starManager.Get())
            StartCoroutine(stars->StarAnimationInGame(level->finalStarCount - 1, [] {}));
    } else {
        StartCoroutine(ChangeColor(redRibbon));
        if (engine::Text* ribbonText = levelCompletedText.Get()) ribbonText->text = LevelLine("LevelFailed", levelNumber);
    }

    // The order here is the order on screen. Each count takes CountDelay plus CountSeconds, 1.2 s,
    // so the three need about 3.6 s. Only the total is marked as last, and it has to stay at the
    // end, because it unlocks the buttons.
    AddAction(CountUp(earningsText, level->inGameEarnings, false));
    AddAction(CountUp(tipsText, level->tipEarnings, false));
    AddAction(CountUp(totalEarningsText, total, true));

    // The handle is kept so that OnDisable can end the loop.
    if (TopMenuManager* header = TopMenuManager::Instance())
        lastRoutine = StartCoroutine(header->PlaySoundInLoop(SoundManagerWwise::coin_calculation, 3.0f));

    // These two counts bypass the queue and run at the same time as the money counts. The setter
    // holds a reference and checks it, as the text may be gone before the tween ends.
    for (auto [text, value] : {std::pair{servedCustomerText, level->customersServed}, std::pair{lostCustomerText, lost}}) {
        engine::Text* target = text.Get();
        if (!target) continue;
        engine::Ref<engine::Text> ref(target);
        SimpleTween::SimpleTweener::AddTween<int>(
            [] { return 0; }, [ref](int v) { if (ref) ref->text = std::to_string(v); }, value, CountSeconds,
            &target->gameObject());
    }

    GeneralAchievementUpdateHelper::UpdateLoseCustomers(lost);
}

void RestartMenu::LogGameEnd() {
    GamePlayController* level = GamePlayController::Instance.Get();
    // Checked here as well, since the method is public and can be called without OnGameEnd.
    if (!level) return;
    engine::Log::Info(Format("VelmoraGames: In-Game Earnings: {0}", level->inGameEarnings));
    engine::Log::Info(Format("VelmoraGames: Tip Earnings: {0}", level->tipEarnings));
    engine::Log::Info(Format("VelmoraGames: Total Earnings: {0}", level->totalEarnings));
    engine::Log::Info(Format("VelmoraGames: Served Customer: {0}", level->customersServed));
    engine::Log::Info(Format("VelmoraGames: Lost Customer: {0}", level->totalCustomers - level->customersServed));
}

void RestartMenu::AddAction(engine::Routine action) {
    // Queued before the consumer starts, because a consumer that finds the queue empty ends at
    // once.
    actionQueue.push_back(std::move(action));
    if (!actionConsumer) actionConsumer = StartCoroutine(ConsumeActions());
}

engine::Routine RestartMenu::ConsumeActions() {
    while (!actionQueue.empty()) {
        // The action is moved out and its slot removed before the wait. While it runs, AddAction
        // may push to the queue or Reset may clear it, and neither then touches the routine being
        // awaited.
        engine::Routine next = std::move(actionQueue.front());
        actionQueue.pop_front();
        co_await std::move(next);
    }
    // An empty handle tells AddAction to start a new consumer next time.
    actionConsumer = engine::Coroutine();
}

// Counts from 0 to the value by elapsed time, not by frames: 250 shows 125 after half a second.
// The reference is taken by value so that the coroutine keeps its own copy across the waits.
engine::Routine RestartMenu::CountUp(engine::Ref<engine::Text> text, int value, bool last) {
    co_await engine::WaitForSeconds(CountDelay);
    const float start = engine::Time::time();
    while (engine::Time::time() < start + CountSeconds) {
        const float t = engine::Mathf::Clamp01((engine::Time::time() - start) / CountSeconds);
        if (text) text->text = std::to_string(int(std::nearbyint(float(value) * t)));
        co_await engine::NextFrame{};
    }
    // The loop usually ends on a frame short of the full second, so the exact value is written
    // here.
    if (text) text->text = std::to_string(value);
    // Does not depend on the text, so the buttons unlock even if the total's field is missing.
    if (last) OnCountsComplete();
}

// Ends the show. The double-coin button appears only after a level won with at least one star; the
// navigation buttons unlock after a failure too.
void RestartMenu::OnCountsComplete() {
    GamePlayController* level = GamePlayController::Instance.Get();
    if (engine::Button* doubleCoin = doubleCoinButton.Get())
        doubleCoin->gameObject().SetActive(level && level->finalStarCount > 0);
    if (TopMenuManager* header = TopMenuManager::Instance()) header->UpdateMoney(MoneyType::Coin);
    for (const auto& b : navigationButtons)
        if (engine::Button* button = b.Get()) button->SetInteractable(true);
}

engine::Routine RestartMenu::ChangeColor(engine::Ref<engine::Image> image) {
    float elapsed = 0.0f;
    while (elapsed < DarkenSeconds) {
        co_await engine::EndOfFrame{};
        // The image may have been destroyed during the wait, so it is checked after each one.
        if (!image) co_return;
        const float t = engine::Mathf::Clamp01(elapsed / DarkenSeconds);
        // Each step starts from the colour now shown, not from the first one, so the darkening
        // builds up. From 255 towards 70, a step with t = 0.1 gives 236.5, cut to 236, and the
        // next with t = 0.2 gives 202.
        const engine::Color c = image->color;
        const Color32 from{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
        auto step = [t](uint8_t a, uint8_t b) { return uint8_t(float(a) + (float(b) - float(a)) * t); };
        image->color = {step(from.r, darkColor.r) / 255.0f, step(from.g, darkColor.g) / 255.0f,
                        step(from.b, darkColor.b) / 255.0f, step(from.a, darkColor.a) / 255.0f};
        elapsed += engine::Time::deltaTime();
    }
}
