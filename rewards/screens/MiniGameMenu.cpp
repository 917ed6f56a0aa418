/*
 * Takes payment for a round and trades sugar for other currency, reading balances from SaveManager
 * when they are needed instead of keeping copies. Start connects the clicks to their handlers, and
 * OnEnable sets labels and button states afresh for each showing. Those states are only a
 * snapshot, so the paying handlers test the balance again before they deduct. A paid start deducts
 * first and then opens the game screen through the parent MenuSystem. The video start locks the
 * three start buttons and goes on in a callback when the ad reports its result.
 */
#include "rewards/screens/MiniGameMenu.h"

#include <charconv>

#include "data/MoneyType.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "menus/MenuScreen.h"
#include "menus/MenuSystem.h"
#include "menus/TopMenuManager.h"
#include "presentation/OpacitySetter.h"
#include "rewards/screens/MiniGameSound.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(MiniGameMenu);

using engine::Button;
using engine::GameObject;

namespace {
constexpr const char* kCategory = "Mini_Game";

void UpdateHeader(MoneyType type) {
    if (TopMenuManager* header = TopMenuManager::Instance()) header->UpdateMoney(type);
}

void SetLabel(Button* button, int value) {
    if (!button) return;
    if (auto* text = button->GetComponentInChildren<engine::Text>(true)) text->text = std::to_string(value);
}
}  // namespace

void MiniGameMenu::Configure(const engine::FieldReader& fields) {
    totalSugarCount = fields.ReadComponent<engine::Text>("totalSugarCount");
    totalTicketCount = fields.ReadComponent<engine::Text>("totalTicketCount");
    // Emptied first so that configuring again replaces the prizes instead of adding them twice.
    PrizeList.clear();
    for (GameObject* prize : fields.ReadObjects("PrizeList")) PrizeList.emplace_back(prize);
    MiniGame = fields.ReadComponent<MenuScreen>("MiniGame");
    startWithCoinButton = fields.ReadComponent<Button>("startWithCoinButton");
    startWithTicketButton = fields.ReadComponent<Button>("startWithTicketButton");
    startWithVideoAdsButton = fields.ReadComponent<Button>("startWithVideoAdsButton");
    fields.Read("coinCost", coinCost);
    fields.Read("ticketCost", ticketCost);
}

// ---- set-up

void MiniGameMenu::Start() {
    menuSystem = GetComponentInParent<MenuSystem>();
    SetLabel(startWithCoinButton.Get(), coinCost);
    SetLabel(startWithTicketButton.Get(), ticketCost);
    // The listeners hold this Ref and test it on each click, so a click that arrives after the
    // menu is gone does nothing.
    engine::Ref<MiniGameMenu> self(this);
    for (const auto& prize : PrizeList) {
        GameObject* object = prize.Get();
        if (!object) continue;
        ButtonValueControl(object);
        engine::Ref<GameObject> target(object);
        if (auto* button = object->GetComponent<Button>()) button->onClick.AddListener([self, target] {
            if (self && target) self->SetPrizeButton(target.Get());
        });
    }
    // Takes a pointer to a member function so that the three start buttons share one guarded
    // listener; a button that was not configured is skipped.
    auto bind = [self](Button* button, void (MiniGameMenu::*action)()) {
        if (button) button->onClick.AddListener([self, action] {
            if (MiniGameMenu* menu = self.Get()) (menu->*action)();
        });
    };
    bind(startWithCoinButton.Get(), &MiniGameMenu::StartWithCoins);
    bind(startWithTicketButton.Get(), &MiniGameMenu::StartWithTickets);
    bind(startWithVideoAdsButton.Get(), &MiniGameMenu::StartWithVideoAds);
}

// The order matters: all three start buttons are switched on first, then the ticket and coin
// checks switch off what the player can't pay for. Reversed, the blanket call would undo the
// checks. This also ends the lock that a completed video leaves on the buttons.
void MiniGameMenu::OnEnable() {
    RefreshBalances();
    SetAllButtonsInteractable(true);
    for (const auto& prize : PrizeList)
        if (prize) ButtonValueControl(prize.Get());
    CheckTicketEnoughForButton();
    CheckCoinEnoughForButton();
}

const std::vector<engine::Ref<Button>>& MiniGameMenu::Buttons() {
    // Built on the first call from the three configured buttons and then reused, so the fields
    // must be set before anything calls this; a later change to them is not picked up.
    if (buttonArray.empty()) buttonArray = {startWithCoinButton, startWithTicketButton, startWithVideoAdsButton};
    return buttonArray;
}

void MiniGameMenu::RefreshBalances() {
    if (engine::Text* sugar = totalSugarCount.Get()) sugar->text = std::to_string(SaveManager::GetSugarCount());
    if (engine::Text* tickets = totalTicketCount.Get()) tickets->text = std::to_string(SaveManager::GetTicketCount());
}

// ---- buttons

void MiniGameMenu::SetAllButtonsInteractable(bool interactable) {
    for (const auto& button : Buttons()) SetButtonInteractable(button.Get(), interactable);
}

void MiniGameMenu::SetButtonInteractable(Button* button, bool interactable) {
    if (!button) return;
    button->SetInteractable(interactable);
    // The fade comes from the button's own colour set, so its children, such as the label, dim by
    // the same alpha as the button does.
    float alpha = interactable ? button->colors.normalColor.a : button->colors.disabledColor.a;
    OpacitySetter::SetAlphaInChildren(&button->gameObject(), alpha);
}

void MiniGameMenu::CheckTicketEnoughForButton() {
    // A balance equal to the price is enough: at a cost of 10, 10 tickets enable the button and 9
    // disable it.
    SetButtonInteractable(startWithTicketButton.Get(), SaveManager::GetTicketCount() >= ticketCost);
}

void MiniGameMenu::CheckCoinEnoughForButton() {
    SetButtonInteractable(startWithCoinButton.Get(), SaveManager::GetCoinCount() >= coinCost);
}

// Parses the digits at the very start of the child's text and stops at the first other character:
// "30 x" gives 30, "1,000" gives 1, and a leading space gives 0. A number too large for int also
// gives 0. Labels read this way must therefore be plain digits. The index is checked only against
// the child count, so it must not be negative.
int MiniGameMenu::NumberOf(GameObject* button, int child) {
    if (!button || child >= button->childCount()) return 0;
    auto* text = button->Children()[size_t(child)]->GetComponent<engine::Text>();
    if (!text) return 0;
    int value = 0;
    const std::string& s = text->text;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

// Judges one prize by its own price label against the current sugar. With 40 sugar a price of 40
// stays clickable at full opacity, while 41 is disabled and drawn at 0.2.
void MiniGameMenu::ButtonValueControl(GameObject* prize) {
    if (!prize) return;
    const bool affordable = SaveManager::GetSugarCount() >= NumberOf(prize, 1);
    if (auto* button = prize->GetComponent<Button>()) button->SetInteractable(affordable);
    OpacitySetter::SetOpacity(&prize->transform(), affordable ? 1.0f : DisabledOpacity);
}

// ---- the sugar exchange

void MiniGameMenu::SetPrizeButton(GameObject* prize) {
    if (!prize) return;
    auto* button = prize->GetComponent<Button>();
    const int price = NumberOf(prize, 1);
    // The button's state dates from the last refresh, so the balance is tested again at the click.
    // When it falls short, the prize is dimmed and nothing is exchanged.
    if (SaveManager::GetSugarCount() < price) {
        if (button) button->SetInteractable(false);
        OpacitySetter::SetOpacity(&prize->transform(), DisabledOpacity);
        engine::Log::Info("SugarCount can't be minus value");
        return;
    }
    OpacitySetter::SetOpacity(&prize->transform(), 1.0f);
    if (button) button->SetInteractable(true);
    const int amount = NumberOf(prize, 3);
    // There is no separate call for spending sugar here; a negative increase takes the price off.
    SaveManager::IncreaseSugarCount(-price);
    // The size of the payout alone picks the currency: 30 pays diamonds, 31 pays coins.
    const bool diamonds = amount <= DiamondPrizeLimit;
    if (diamonds) SaveManager::AddDiamonds(amount);
    else SaveManager::AddCoins(amount);
    UpdateHeader(diamonds ? MoneyType::Diamond : MoneyType::Coin);
    // One exchange is logged from both sides. A price of 50 for 20 diamonds is earned as
    // "50_Sugar_Exchange" and, below, spent as "20_Diamond_Exchange".
    AnalyticsBroadcaster::LogEarnVirtualCurrency(kCategory, std::to_string(price) + "_Sugar_Exchange",
                                                 diamonds ? "Diamond" : "Coin", float(amount));
    AnalyticsBroadcaster::LogSpendVirtualCurrency(
        kCategory, std::to_string(amount) + (diamonds ? "_Diamond_Exchange" : "_Coin_Exchange"), "Sugar", float(price));
    // Less sugar can put other prizes out of reach, so all are judged again. With 60 sugar, buying
    // at 50 leaves 10, and a prize costing 20 goes dim.
    RefreshBalances();
    for (const auto& other : PrizeList)
        if (other) ButtonValueControl(other.Get());
}

// ---- the ways in

void MiniGameMenu::StartWithCoins() {
    // Tested before anything is deducted: at the default cost of 1000, a balance of 999 brings up
    // the pop-up and stays as it is, while 1000 starts a round and leaves 0.
    if (SaveManager::GetCoinCount() < coinCost) {
        ShowPopUp("NoCoinsPopupMenu");
        return;
    }
    SaveManager::DecreaseCoins(coinCost);
    UpdateHeader(MoneyType::Coin);
    ShowMiniGame();
    AnalyticsBroadcaster::LogSpendVirtualCurrency(kCategory, std::to_string(coinCost) + "_Coin_Pricing", "Coin",
                                                  float(coinCost));
}

void MiniGameMenu::StartWithTickets() {
    // Needed even though the button has its own check, because a video that fails or is not
    // completed switches all start buttons on whatever the balance.
    if (SaveManager::GetTicketCount() < ticketCost) return;
    MiniGameSound::Play(SoundManagerWwise::ticket_spend);
    SaveManager::DecreaseTicket(ticketCost);
    // Tickets are shown on this menu, so its own labels are rewritten; the coin start updates the
    // top header instead.
    RefreshBalances();
    ShowMiniGame();
    AnalyticsBroadcaster::LogSpendVirtualCurrency(kCategory, std::to_string(ticketCost) + "_Ticket_Pricing", "Ticket",
                                                  float(ticketCost));
}

void MiniGameMenu::StartWithVideoAds() {
    // Locked before the ad is requested, so that no other start can be clicked while its result is
    // pending.
    SetAllButtonsInteractable(false);
    if (!AdsManager::IsReady(AdsManager::ShowAdSourceType::MiniGame)) {
        OnAdsFailAnalytics("NoInternet");
        ShowPopUp("NoInternetPopup");
        SetAllButtonsInteractable(true);
        return;
    }
    engine::Ref<MiniGameMenu> self(this);
    // The result may arrive after the menu is gone, hence the Ref. Only Completed opens a round;
    // any other result just unlocks the buttons.
    AdsManager::ShowRewardedAd(AdsManager::ShowAdSourceType::MiniGame, [self](AdsManager::ShowAdsResult result) {
        MiniGameMenu* menu = self.Get();
        if (!menu) return;
        if (result == AdsManager::ShowAdsResult::Completed) menu->OnAdsResult();
        else menu->SetAllButtonsInteractable(true);
    });
}

// Nothing is deducted on this path. The buttons stay locked here, and the next OnEnable releases
// them.
void MiniGameMenu::OnAdsResult() {
    AnalyticsBroadcaster::LogCustomEvent("Watch_Video", kCategory, 1.0f);
    ShowMiniGame();
}

void MiniGameMenu::OnAdsFailAnalytics(const std::string& reason) {
    AnalyticsBroadcaster::LogCustomError(
        AnalyticsBroadcaster::ErrorSeverity::Info,
        engine::Format("Video ad fails to Load! Method Call From: {0} Reason: {1}", "MiniGame", reason));
}

void MiniGameMenu::ShowMiniGame() {
    // Relies on the MenuSystem that Start looks up among the parents; without one no screen is
    // shown.
    if (MenuSystem* menus = menuSystem.Get()) menus->ShowScreen(MiniGame.Get());
}

void MiniGameMenu::ShowPopUp(const std::string& name) {
    if (MenuSystem* menus = menuSystem.Get()) menus->ShowPopUp(name);
}
