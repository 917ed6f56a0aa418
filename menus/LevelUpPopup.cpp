/*
 * Plays the level-up reward as a chain of one-second counts: coins, then diamonds, then the final
 * prices and the header's real amounts. Enabling the pop-up shows the header, sets it back to the
 * amounts before the reward and starts the chain; disabling hides the header again. Nothing here
 * adds to the saved wallet, so the reward must be saved before the pop-up opens.
 */
#include "menus/LevelUpPopup.h"

#include <string>

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "menus/GamePriceText.h"
#include "menus/MenuManager.h"
#include "menus/TopMenuManager.h"
#include "presentation/SimpleTween/SimpleTweener.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(LevelUpPopup);

using SimpleTween::SimpleTweener;

void LevelUpPopup::Awake() {
    PopUpMenu::Awake();
    menuManager = GetComponentInParent<MenuManager>();
    currencyTextArray.clear();
    for (GamePriceText* label : GetComponentsInChildren<GamePriceText>(true)) currencyTextArray.emplace_back(label);
}

void LevelUpPopup::OnEnable() {
    if (firstTime) return;
    ShowHeader(true);
    LevelUp();
}

// The first disable clears firstTime without touching the header; enables after it run the show.
void LevelUpPopup::OnDisable() {
    if (!firstTime) ShowHeader(false);
    firstTime = false;
}

void LevelUpPopup::ShowHeader(bool shown) {
    MenuManager* hud = menuManager.Get();
    if (!hud) {
        engine::Log::Error("LevelUpPopup: MenuManager is null");
        return;
    }
    hud->ShowTopMenu(shown, false, false);
}

void LevelUpPopup::LevelUp() {
    GamePlayController* level = GamePlayController::Instance.Get();
    if (!level) return;
    // The saved counts already contain the reward, so it is subtracted for display: 500 saved
    // coins with a reward of 50 show as 450 until SetMoneyText runs at the end.
    if (TopMenuManager* header = TopMenuManager::Instance())
        header->SetManualCoinDiamondAmount(SaveManager::GetCoinCount() - level->levelUpCoin,
                                           SaveManager::GetDiamondCount() - level->levelUpDiamond);
    GiveReward(level->levelUpCoin, level->levelUpDiamond);
}

// Gives null for an index past the labels found in Awake, so a pop-up with fewer labels still runs
// its counts.
engine::Text* LevelUpPopup::Label(size_t index) const {
    if (index >= currencyTextArray.size() || !currencyTextArray[index]) return nullptr;
    return currencyTextArray[index]->GetComponent<engine::Text>();
}

void LevelUpPopup::GiveReward(int coinAmount, int diamondAmount) {
    // Both labels are emptied first, so the diamond label stays blank while the coins count.
    for (size_t i = 0; i < 2; ++i)
        if (engine::Text* label = Label(i)) label->text.clear();
    TopMenuManager* header = TopMenuManager::Instance();
    if (header) StartCoroutine(header->PlaySoundInLoop(SoundManagerWwise::coin_calculation, CountSeconds));

    // The tween callbacks run later and hold this Ref instead of a plain pointer, so each can
    // check that the pop-up still exists.
    engine::Ref<LevelUpPopup> self(this);
    auto write = [self](size_t index, int value) {
        if (!self) return;
        if (engine::Text* label = self->Label(index)) label->text = std::to_string(value);
    };
    auto finish = [self, coinAmount, diamondAmount] {
        LevelUpPopup* popUp = self.Get();
        if (!popUp) return;
        if (popUp->currencyTextArray.size() > 0 && popUp->currencyTextArray[0])
            popUp->currencyTextArray[0]->SetPrice(coinAmount);
        if (popUp->currencyTextArray.size() > 1 && popUp->currencyTextArray[1])
            popUp->currencyTextArray[1]->SetPrice(diamondAmount);
        if (TopMenuManager* top = TopMenuManager::Instance()) top->SetMoneyText();
    };
    auto diamonds = [self, write, finish, diamondAmount] {
        LevelUpPopup* popUp = self.Get();
        // A pop-up that was closed during the coin count ends the chain here, before a sound
        // coroutine starts on an inactive object.
        if (!popUp || !popUp->gameObject().activeInHierarchy()) return;
        if (TopMenuManager* top = TopMenuManager::Instance())
            popUp->StartCoroutine(top->PlaySoundInLoop(SoundManagerWwise::diamond_earn, CountSeconds));
        SimpleTweener::AddTween<int>([] { return 0; }, [write](int v) { write(1, v); }, diamondAmount, CountSeconds,
                                     &popUp->gameObject())
            ->OnCompleted(finish);
    };
    SimpleTweener::AddTween<int>([] { return 0; }, [write](int v) { write(0, v); }, coinAmount, CountSeconds,
                                 &gameObject())
        ->OnCompleted(diamonds);
}
