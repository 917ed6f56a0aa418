/*
 * Keeps the header's texts in step with the saved balances. Grants and charges go to SaveManager
 * first; a shown header then runs a Count coroutine, while a hidden one gets its texts written
 * directly. The last counts are the shared state: each Count starts from one of them and stores
 * the new balance there at its end. Awake has to find the texts before Start or OnEnable fills
 * them.
 */
#include "menus/TopMenuManager.h"

#include <algorithm>

#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "presentation/SoundManagerWwise.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(TopMenuManager);

namespace {

// Texts that Awake could not find stay null and are skipped here, so an incomplete header still
// grants and charges.
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

std::string Balance(int value) { return engine::Format("{0:N0}", value); }

void PlayOnManager(const std::string& eventName) {
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayEvent(eventName);
}

}  // namespace

void TopMenuManager::Awake() {
    // Set before the early return, so Charge finds this header even when it has no ButtonHolder.
    instance = this;
    engine::GameObject* holder = gameObject().Find("ButtonHolder");
    if (!holder) {
        engine::Log::Warning("TopMenuManager: no ButtonHolder below " + name());
        return;
    }
    coinText = Find("CoinContainerButton/CoinText");
    diamondText = Find("DiamondContainerButton/DiamondText");
    experienceText = Find("ExperienceContainer/ExperienceText");
    experienceLevelText = Find("ExperienceContainer/ExperienceLevelText");
    engine::GameObject* bar = holder->Find("ExperienceContainer/ExperienceBarBlue");
    experienceBar = bar ? bar->GetComponent<engine::Image>() : nullptr;
    if (!experienceBar) engine::Log::Warning("TopMenuManager: no ExperienceContainer/ExperienceBarBlue image");
}

engine::Text* TopMenuManager::Find(const std::string& path) const {
    engine::GameObject* found = gameObject().Find("ButtonHolder/" + path);
    engine::Text* text = found ? found->GetComponent<engine::Text>() : nullptr;
    if (!text) engine::Log::Warning("TopMenuManager: no text at ButtonHolder/" + path);
    return text;
}

void TopMenuManager::Start() { SetTopMenuData(); }

void TopMenuManager::OnEnable() {
    // The first enabling comes before Start, which fills the header itself; later ones refresh it
    // here.
    if (!notFirstStart) {
        notFirstStart = true;
        return;
    }
    SetTopMenuData();
}

// ---------------------------------------------------------------------------------------------
// Grants and charges

void TopMenuManager::AddAndSaveMoney(MoneyType moneyType, int amount) {
    // The amount's sign is not checked here, unlike in DecreaseAndSaveMoney.
    if (moneyType == MoneyType::Coin) SaveManager::AddCoins(amount);
    else SaveManager::AddDiamonds(amount);
    UpdateMoney(moneyType);
}

void TopMenuManager::DecreaseAndSaveMoney(MoneyType moneyType, int amount) {
    if (amount > 0) {
        if (moneyType == MoneyType::Coin) SaveManager::DecreaseCoins(amount);
        else SaveManager::DecreaseDiamonds(amount);
    }
    // A hidden header is refreshed even for an amount of 0 or less; a shown one counts only after
    // a real charge.
    if (!IsShown()) ShowSavedBalances();
    else if (amount > 0) StartCount(moneyType);
}

void TopMenuManager::Charge(MoneyType moneyType, int amount, const std::string& who) {
    if (TopMenuManager* wallet = Instance()) {
        wallet->DecreaseAndSaveMoney(moneyType, amount);
        return;
    }
    // This repeats the check of DecreaseAndSaveMoney, which is bypassed without a header, and
    // comes before the warning so that an empty charge logs nothing.
    if (amount <= 0) return;
    engine::Log::Warning(who + ": There is no wallet header; the saved balance is charged directly");
    if (moneyType == MoneyType::Coin) SaveManager::DecreaseCoins(amount);
    else SaveManager::DecreaseDiamonds(amount);
}

void TopMenuManager::UpdateMoney(MoneyType moneyType) {
    if (IsShown()) StartCount(moneyType);
    else ShowSavedBalances();
}

void TopMenuManager::SetMoneyText() {
    if (IsShown()) StartCoroutine(OrderedCount());
    else ShowSavedBalances();
}

void TopMenuManager::SetManualCoinDiamondAmount(int coinCount, int diamondCount) {
    // Moving the last counts along makes the next count start from these numbers. The saved
    // balances are not touched.
    lastCoinCount = coinCount;
    lastDiamondCount = diamondCount;
    SetText(coinText.Get(), Balance(coinCount));
    SetText(diamondText.Get(), Balance(diamondCount));
}

void TopMenuManager::ShowSavedBalances() {
    // The last counts are left alone here; SetTopMenuData brings them up to date when the header
    // is enabled again.
    SetText(coinText.Get(), Balance(SaveManager::GetCoinCount()));
    SetText(diamondText.Get(), Balance(SaveManager::GetDiamondCount()));
}

void TopMenuManager::SetTopMenuData() {
    lastCoinCount = SaveManager::GetCoinCount();
    lastDiamondCount = SaveManager::GetDiamondCount();
    SetText(coinText.Get(), Balance(lastCoinCount));
    SetText(diamondText.Get(), Balance(lastDiamondCount));

    // The level selects the goal, and points over goal fill the bar: 30 points of 120 show
    // "30/120" and a fill of 0.25.
    const int level = SaveManager::GetExperienceLevel();
    SetText(experienceLevelText.Get(), std::to_string(level));
    if (CommonDataManager* common = CommonDataManager::Instance.Get()) {
        goalExperience = common->GetExperienceValue(level);
    } else {
        engine::Log::Warning("TopMenuManager: no CommonDataManager for the experience goal");
        goalExperience = 0;
    }
    const int points = SaveManager::GetExperiencePoints();
    SetText(experienceText.Get(), std::to_string(points) + "/" + std::to_string(goalExperience));
    // An unknown goal shows an empty bar rather than a division by zero.
    if (experienceBar)
        experienceBar->SetFillAmount(goalExperience > 0 ? float(points) / float(goalExperience) : 0.0f);

    AnalyticsBroadcaster::SetUserProperties("Total_Coins", double(lastCoinCount));
    AnalyticsBroadcaster::SetUserProperties("Total_Diamonds", double(lastDiamondCount));
}

// ---------------------------------------------------------------------------------------------
// Counts

void TopMenuManager::StartCount(MoneyType moneyType) { StartCoroutine(Count(moneyType)); }

engine::Routine TopMenuManager::OrderedCount() {
    // The coin count runs as a coroutine of its own, so with a delay of 0.3 s the diamonds start
    // while the coins are still counting.
    StartCount(MoneyType::Coin);
    co_await engine::WaitForSeconds(DiamondCountDelay);
    StartCount(MoneyType::Diamond);
}

engine::Routine TopMenuManager::Count(MoneyType moneyType) {
    const bool coins = moneyType == MoneyType::Coin;
    // The target is read once, at the start of the count. Comparing it with the last count picks
    // the spent or the earned sound; equal values play none.
    const int newValue = coins ? SaveManager::GetCoinCount() : SaveManager::GetDiamondCount();
    const int oldValue = coins ? lastCoinCount : lastDiamondCount;
    if (newValue < oldValue) PlayOnManager(coins ? SoundManagerWwise::ui_coin_spent : SoundManagerWwise::diamond_spent);
    else if (newValue > oldValue)
        PlayOnManager(coins ? SoundManagerWwise::ui_coin_collected : SoundManagerWwise::diamond_earn);

    auto show = [this, coins](const std::string& value) { SetText(coins ? coinText.Get() : diamondText.Get(), value); };
    show(Balance(oldValue));
    if (oldValue != newValue) {
        // Real time keeps the count running at the same pace when game time is slowed or paused.
        const float start = engine::Time::realtimeSinceStartup();
        while (engine::Time::realtimeSinceStartup() < start + CountSeconds) {
            const float progress = engine::Mathf::Clamp01((engine::Time::realtimeSinceStartup() - start) / CountSeconds);
            // Linear interpolation: from 100 to 400, after 0.375 of 0.75 s, progress is 0.5 and
            // the text shows 250.
            show(engine::Format("{0:N0}", float(oldValue) + float(newValue - oldValue) * progress));
            co_await engine::NextFrame{};
        }
    }
    co_await engine::NextFrame{};
    // The last frame of the loop usually falls short of the target, so the exact balance is
    // written here. The last count moves only now, at the end of the count.
    show(Balance(newValue));
    (coins ? lastCoinCount : lastDiamondCount) = newValue;
}

// ---------------------------------------------------------------------------------------------
// Sounds

engine::Routine TopMenuManager::PlaySoundInLoop(std::string sound, float duration) {
    // The routine runs on the caller's object and can outlast this header, so the header is held
    // by a reference that is tested again after the wait.
    engine::Ref<engine::GameObject> header(&gameObject());
    if (SoundManagerWwise* manager = SoundManagerWwise::Instance.Get()) manager->PlayEvent(sound, header.Get());
    co_await engine::WaitForSeconds(duration);
    // The manager is fetched again because it may have gone during the wait. The closing event
    // plays even if the header no longer exists.
    SoundManagerWwise* manager = SoundManagerWwise::Instance.Get();
    if (!manager) co_return;
    if (header) manager->StopEvent(sound, 0, header.Get());
    manager->PlayEvent(SoundManagerWwise::end_coin_calculation);
}

void TopMenuManager::StopSound(const std::string& sound) {
    if (SoundManagerWwise* manager = SoundManagerWwise::Instance.Get()) manager->StopEvent(sound, 0, &gameObject());
}
