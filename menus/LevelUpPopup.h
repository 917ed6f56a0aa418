#pragma once
// The level-up pop-up "LevelUpPopupMenu": counts the level-up reward that the head-up display
// already saved, coins first, then diamonds, and lets the wallet header catch up.
#include <vector>

#include "engine/core/Ref.h"
#include "menus/PopUpMenu.h"

namespace engine {
class Text;
}
class GamePriceText;
class MenuManager;

class LevelUpPopup : public PopUpMenu {
public:
    static constexpr float CountSeconds = 1.0f;

    engine::Ref<MenuManager> menuManager;
    std::vector<engine::Ref<GamePriceText>> currencyTextArray;  // coins, diamonds
    bool firstTime = true;  // the scene's own start-up enable and disable are skipped

    void LevelUp();
    void GiveReward(int coinAmount, int diamondAmount);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowHeader(bool shown);
    engine::Text* Label(size_t index) const;
};
