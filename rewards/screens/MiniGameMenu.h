#pragma once
// The mini-game's menu: the sugar and ticket balances, the three ways into a round (coins,
// tickets or a rewarded video) and the prize buttons that exchange sugar for diamonds (30 or
// fewer) or coins. A prize button's child 1 text is its sugar price, its child 3 text what it
// pays.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/AdsManager.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class MenuScreen;
class MenuSystem;

class MiniGameMenu : public engine::Component {
public:
    static constexpr int DiamondPrizeLimit = 30;
    static constexpr float DisabledOpacity = 0.2f;

    engine::Ref<engine::Text> totalSugarCount;
    engine::Ref<engine::Text> totalTicketCount;
    std::vector<engine::Ref<engine::GameObject>> PrizeList;
    engine::Ref<MenuScreen> MiniGame;
    engine::Ref<MenuSystem> menuSystem;
    engine::Ref<engine::Button> startWithCoinButton;
    engine::Ref<engine::Button> startWithTicketButton;
    engine::Ref<engine::Button> startWithVideoAdsButton;
    int coinCost = 1000;
    int ticketCost = 10;
    std::vector<engine::Ref<engine::Button>> buttonArray;

    void StartWithCoins();
    void StartWithTickets();
    void StartWithVideoAds();
    void OnAdsResult();
    void OnAdsFailAnalytics(const std::string& reason);

    void SetPrizeButton(engine::GameObject* button);
    void ButtonValueControl(engine::GameObject* button);
    void SetAllButtonsInteractable(bool interactable);
    void SetButtonInteractable(engine::Button* button, bool interactable);
    void CheckTicketEnoughForButton();
    void CheckCoinEnoughForButton();

    // The integer a prize button's child shows; 0 when it shows none.
    static int NumberOf(engine::GameObject* button, int child);

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
    void OnEnable() override;

private:
    const std::vector<engine::Ref<engine::Button>>& Buttons();
    void RefreshBalances();
    void ShowMiniGame();
    void ShowPopUp(const std::string& name);
};
