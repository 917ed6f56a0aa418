/*
 * Runs the counting display of a granted reward. GiveReward empties both labels and starts Count,
 * which plays the sound and raises the number on one label over CountSeconds; its completion
 * either starts the second currency or refreshes the wallet header, so the header changes after
 * the counting. The price labels are addressed by position, so Awake must have gathered them
 * first.
 */
#include "rewards/screens/RewardPopup.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "menus/GamePriceText.h"
#include "menus/TopMenuManager.h"
#include "presentation/ParticleManager.h"
#include "presentation/SimpleTween/SimpleTweener.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(RewardPopup);

using SimpleTween::SimpleTweener;

void RewardPopup::Awake() {
    PopUpMenu::Awake();
    // Positions follow the order in which the search finds the labels: the first is used for
    // coins, the second for diamonds.
    currencyTextArray.clear();
    for (GamePriceText* label : GetComponentsInChildren<GamePriceText>(true)) currencyTextArray.emplace_back(label);
}

void RewardPopup::OnHide() {
    if (ParticleManager* particles = ParticleManager::Instance()) particles->StopAllAnimations();
}

engine::Text* RewardPopup::Label(std::size_t index) const {
    if (index >= currencyTextArray.size() || !currencyTextArray[index]) return nullptr;
    return currencyTextArray[index]->GetComponent<engine::Text>();
}

void RewardPopup::ClearTexts() {
    for (std::size_t i = 0; i < 2; ++i)
        if (engine::Text* label = Label(i)) label->text.clear();
}

// Switches the label's parent, so whatever shares that holder appears and goes with the number.
void RewardPopup::ShowLabel(std::size_t index, bool shown) {
    if (index >= currencyTextArray.size() || !currencyTextArray[index]) return;
    if (engine::GameObject* holder = currencyTextArray[index]->gameObject().parent()) holder->SetActive(shown);
}

void RewardPopup::RefreshHeader() {
    if (TopMenuManager* header = TopMenuManager::Instance()) header->SetMoneyText();
}

void RewardPopup::Count(std::size_t index, int amount, const std::string& sound, SimpleTween::Callback next) {
    if (TopMenuManager* header = TopMenuManager::Instance())
        StartCoroutine(header->PlaySoundInLoop(sound, CountSeconds));
    engine::Ref<RewardPopup> self(this);
    auto write = [self, index](int value) {
        if (!self) return;
        if (engine::Text* label = self->Label(index)) label->text = std::to_string(value);
    };
    SimpleTweener::AddTween<int>([] { return 1; }, write, amount, CountSeconds, &gameObject())
        ->OnCompleted(std::move(next));
}

void RewardPopup::GiveReward(MoneyType moneyType, int amount) {
    ClearTexts();
    const bool coins = moneyType == MoneyType::Coin;
    ShowLabel(0, coins);
    ShowLabel(1, !coins);
    Count(coins ? 0 : 1, amount, coins ? SoundManagerWwise::coin_calculation : SoundManagerWwise::diamond_earn,
          [] { RefreshHeader(); });
}

void RewardPopup::GiveReward(int coinAmount, int diamondAmount) {
    ClearTexts();
    engine::Ref<RewardPopup> self(this);
    // Diamonds start from the completion of the coin count, so with one second for each the header
    // is refreshed after about two. The pop-up may be gone by then, hence the Ref.
    Count(0, coinAmount, SoundManagerWwise::coin_calculation, [self, diamondAmount] {
        if (RewardPopup* popUp = self.Get())
            popUp->Count(1, diamondAmount, SoundManagerWwise::diamond_earn, [] { RefreshHeader(); });
    });
}
