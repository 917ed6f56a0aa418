#pragma once
// The reward pop-up "RewardPopupMenu": shows a granted amount counting up from 1 over a second
// of game time with its sound, then lets the wallet header show the new balances. It only
// shows: the caller pays.
#include <cstddef>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "engine/core/Ref.h"
#include "menus/PopUpMenu.h"
#include "presentation/SimpleTween/Delegates.h"

namespace engine {
class Text;
}
class GamePriceText;

class RewardPopup : public PopUpMenu {
public:
    static constexpr float CountSeconds = 1.0f;

    std::vector<engine::Ref<GamePriceText>> currencyTextArray;  // [0] coins, [1] diamonds

    // Only the chosen currency's label is shown.
    void GiveReward(MoneyType moneyType, int amount);
    // Coins first, then diamonds; the labels stay shown or hidden as they are.
    void GiveReward(int coinAmount, int diamondAmount);

    // The creation step finds the price labels below the pop-up.
    void Awake() override;
    // Hidden: the scene's particle effects stop.
    void OnHide() override;

protected:
    engine::Text* Label(std::size_t index) const;

private:
    void ClearTexts();
    void ShowLabel(std::size_t index, bool shown);
    // The label counts from 1 to amount while the sound plays; then runs next.
    void Count(std::size_t index, int amount, const std::string& sound, SimpleTween::Callback next);
    static void RefreshHeader();
};
