#pragma once
// The detail box of the upgrade screen: for the selected row the picture, the value now and
// after the next level (sale price of a food; machine count and preparation time of a
// machine; the bonus of an interior item), the price of the next level, a completion mark at
// the row's highest level, and the upgrade button that buys that level.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
class GamePriceText;
class UpgradeInfo;
class UpgradeInfoHeader;
class UpgradeInfoText;
class UpgradeObject;

class InfoBox : public engine::Component {
public:
    engine::Ref<engine::GameObject> upgradeButton;  // "ButtonHolder/UpgradeButton"
    engine::Ref<engine::Image> upgradeImage;        // "Horizontal/UpgradeImage"
    engine::Ref<engine::Text> slotNumberText;       // "Horizontal/SlotNumberText"
    engine::Ref<engine::GameObject> upgradeCompleteCheck;  // "CompletedCheckImage"
    engine::Ref<engine::GameObject> finalUpgradeNotifier;  // "Horizontal/FinalUpgradeNotifier"
    std::vector<engine::Ref<engine::GameObject>> upgradeInfoHolderList;  // children of "UpgradeInfoArea"
    std::vector<engine::Ref<UpgradeInfoText>> infoTexts;  // first now, first next, second now, second next
    std::vector<engine::Ref<engine::GameObject>> priceInfoHolderList;
    std::vector<engine::Ref<GamePriceText>> priceInfos;  // coins, diamonds
    std::vector<engine::Ref<UpgradeInfoHeader>> upgradeInfoHeaders;  // first and second value
    std::shared_ptr<UpgradeInfo> upgradeInfo;  // the map's record, taken at start
    int maxUpgradeLevel = 4;
    engine::Ref<UpgradeObject> currentUpgradeObject;
    int currentCoinCost = 0;
    int currentDiamondCost = 0;

    void SetInfoBoxDetails(UpgradeObject* upgradeObject);
    // Buys the next level of the row shown.
    void UpradeButton();
    void UpgradeItemDataUpgrades(int upgradeTo, UpgradeObject* upgradeObject);
    void MakePayment();
    // Four values: a text is hidden for 0 or less, a next value also when it does not change.
    void SetUpgradeInfos(int upgradeIndex, const std::array<int, 4>& upgradeInfoDetails);
    void SetPriceInfos(int upgradeIndex, int priceInCoins, int priceInDiamonds);
    void SetSlotNumber(bool condition, int upgradeIndex, int slotNumberInt);
    void ChangeUpgradeSettingsAccordingToUpgradeVal();
    void UpdateAccordingToStarCount(int starNumber);
    static void ChangeLocalizationOfTheText(engine::Text* text, const std::string& localizationKey);

    // The highest level the row can reach: maxUpgradeLevel, or fewer when its content row lists
    // fewer levels (a price or value list that ends sooner).
    int TopLevelOf(const UpgradeObject& row) const;

    void Awake() override;
    void Start() override;

private:
    struct Row {
        const std::vector<int>* first = nullptr;
        const std::vector<int>* second = nullptr;
        const std::vector<int>* coins = nullptr;
        const std::vector<int>* diamonds = nullptr;
    };
    // The content row of the upgrade; false (logged) when the map has no such table.
    bool FindRow(const UpgradeObject& row, Row& out, bool& found) const;
    void ShowLevels(const Row& row, int level, int top, int offset);
    void RaiseFoodsUpgradedTogether(const UpgradeObject& row, int level);
    void ShowHeader(size_t index, const std::string& term);
    void ShowStarShine();
    bool EnsureUpgradeInfo();
};
