/*
 * Shows one upgrade row at a time, with its current and next values and the price of the next
 * level, and buys that level. SetInfoBoxDetails is the entry: it remembers the row, looks up its
 * lists in the running map's data and fills the texts. SetPriceInfos leaves the two costs in
 * currentCoinCost and currentDiamondCost, and UpradeButton later checks, records and charges those
 * same fields. A purchase must therefore be done with them before it calls SetInfoBoxDetails
 * again, which can replace them with the next level's costs.
 */
#include "menus/InfoBox.h"

#include <optional>

#include "data/DataManager.h"
#include "data/EnumNames.h"
#include "data/SaveManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "menus/GamePriceText.h"
#include "menus/MenuSystem.h"
#include "menus/TopMenuManager.h"
#include "menus/UpgradeObject.h"
#include "presentation/ParticleManager.h"
#include "presentation/TextUtil.h"
#include "presentation/UpgradeInfoHeader.h"
#include "presentation/UpgradeInfoText.h"
#include "rewards/AchievementUpdateHelper.h"
#include "rewards/GeneralAchievementUpdateHelper.h"
#include "rewards/MissionUpdateHelper.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(InfoBox);

namespace {

using engine::Format;

// The registration runs while static objects are initialised, and the constant is there to trigger
// it. The text "UpradeButton" is the key of the action, so it has to keep its spelling.
const bool kActions =
    engine::ActionRegistry::Register<InfoBox>("InfoBox", "UpradeButton", [](InfoBox& box, const std::string&) {
        box.UpradeButton();
    });

constexpr const char* kLog = "InfoBox";

GamePlayController* Level() { return GamePlayController::Instance.Get(); }
// Entry index of a per-level list; none past its ends.
std::optional<int> At(const std::vector<int>* list, int index) {
    if (!list || index < 0 || index >= int(list->size())) return std::nullopt;
    return (*list)[size_t(index)];
}

// A shown value: the entry plus the offset, or -1 (hidden) when the list has no such entry.
int ValueAt(const std::vector<int>* list, int index, int offset) {
    std::optional<int> value = At(list, index);
    return value ? *value + offset : -1;
}

// Matches a part of the enum's name, and the first hit wins. An unknown item yields an empty term,
// which makes ShowHeader leave the header as it is.
std::string InteriorHeader(const std::string& interiorName) {
    if (interiorName.find("CustomerTime") != std::string::npos) return "IncreaseCustomerWait";
    if (interiorName.find("LevelTime") != std::string::npos) return "IncreaseLevelTime";
    if (interiorName.find("TipAmount") != std::string::npos) return "IncreaseTipAmount";
    return {};
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void InfoBox::Awake() {
    upgradeButton = gameObject().Find("ButtonHolder/UpgradeButton");
    if (engine::GameObject* image = gameObject().Find("Horizontal/UpgradeImage"))
        upgradeImage = image->GetComponent<engine::Image>();
    if (upgradeImage) upgradeImage->preserveAspect = true;
    if (engine::GameObject* slots = gameObject().Find("Horizontal/SlotNumberText"))
        slotNumberText = slots->GetComponent<engine::Text>();
    upgradeCompleteCheck = gameObject().Find("CompletedCheckImage");
    finalUpgradeNotifier = gameObject().Find("Horizontal/FinalUpgradeNotifier");
    if (engine::GameObject* area = gameObject().Find("UpgradeInfoArea")) {
        for (const auto& child : area->Children())
            if (child->IsAlive()) upgradeInfoHolderList.emplace_back(child.get());
        // The position in infoTexts carries meaning for SetUpgradeInfos: current and next of the
        // first value, then current and next of the second. The texts in the scene have to keep to
        // that order.
        for (UpgradeInfoText* text : area->GetComponentsInChildren<UpgradeInfoText>(true)) infoTexts.emplace_back(text);
        for (UpgradeInfoHeader* header : area->GetComponentsInChildren<UpgradeInfoHeader>(true))
            upgradeInfoHeaders.emplace_back(header);
    }
    if (engine::GameObject* prices = gameObject().Find("ButtonHolder/UpgradeButton/PriceInfoArea")) {
        for (const auto& child : prices->Children())
            if (child->IsAlive()) priceInfoHolderList.emplace_back(child.get());
        // Index 0 is used as the coin label and index 1 as the diamond label.
        for (GamePriceText* price : prices->GetComponentsInChildren<GamePriceText>(true)) priceInfos.emplace_back(price);
    }
    // This is only reported. The loops that fill the labels also stop at the end of these lists,
    // so a label that is not there is passed over.
    if (infoTexts.size() < 4 || priceInfos.size() < 2)
        engine::Log::Error("InfoBox: The box needs four value texts below \"UpgradeInfoArea\" and two price labels");
}

void InfoBox::Start() { EnsureUpgradeInfo(); }

// Looks the record up on demand and keeps it once found. Start makes the first attempt, and code
// that uses the record calls this again and must stop when it returns false.
bool InfoBox::EnsureUpgradeInfo() {
    if (upgradeInfo) return true;
    if (DataManager* data = GamePlayController::RunningData()) upgradeInfo = data->upgradeInfo;
    if (!upgradeInfo) engine::Log::Error("InfoBox: There is no upgrade record of the running map");
    return upgradeInfo != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Showing a row

bool InfoBox::FindRow(const UpgradeObject& row, Row& out, bool& found) const {
    // Two failures are kept apart: the return value is false when the data list itself is missing,
    // while found is false when the list exists but has no entry for the row. The content of out
    // counts only when found is true.
    found = false;
    const DataManager* data = GamePlayController::RunningData();
    auto take = [&](const auto& entry, bool secondValue) {
        // Points into the entry's own lists without copying them, so a Row must not be kept beyond
        // the life of the map data.
        out = {&entry.FirstDetail, secondValue ? &entry.SecondDetail : nullptr, &entry.PriceInCoins,
               &entry.PriceInDiamonds};
        found = true;
    };
    // Interior is tested before machine, and a row that is neither is treated as a food.
    if (row.IsInterior()) {
        if (!data || !data->interiorInfoList) return false;
        for (const auto& entry : data->interiorInfoList->InteriorInfos)
            if (entry && entry->ItemType == row.interiorItemType && !found) take(*entry, true);
        return true;
    }
    if (row.IsMachine()) {
        if (!data || !data->slotInfoList) return false;
        for (const auto& entry : data->slotInfoList->SlotInfos)
            if (entry && entry->SlotType == row.slotObject && !found) take(*entry, true);
        return true;
    }
    if (!data || !data->itemInfoList) return false;
    for (const auto& entry : data->itemInfoList->ItemInfos)
        if (entry && entry->ItemFoodType == row.foodObject && !found) take(*entry, false);  // a food has one value
    return true;
}

int InfoBox::TopLevelOf(const UpgradeObject& row) const {
    Row content;
    bool found = false;
    if (!FindRow(row, content, found) || !found) return maxUpgradeLevel;
    // The shortest list sets the limit, so index level can be read in each of these lists whenever
    // level is below the top. If maxUpgradeLevel were 5, then 4 first values, 4 coin prices and 3
    // diamond prices would give 3. The second values are not counted; ValueAt copes with a short
    // list.
    int top = maxUpgradeLevel;
    for (const std::vector<int>* list : {content.first, content.coins, content.diamonds})
        if (list) top = std::min(top, int(list->size()));
    // An empty list would bring the top down to 0, so 1 is the floor.
    return std::max(top, 1);
}

void InfoBox::SetInfoBoxDetails(UpgradeObject* upgradeObject) {
    if (!upgradeObject) return;
    currentUpgradeObject = upgradeObject;
    const UpgradeObject& row = *upgradeObject;
    const int level = row.currentUpgradeLevel;
    GamePlayController* controller = Level();
    engine::Sprite picture;
    int offset = 0;
    bool showCount = false;
    if (row.IsInterior()) {
        if (controller) picture = controller->UpgradeSpriteGetter(row.interiorItemType);
        ShowHeader(0, InteriorHeader(ToString(row.interiorItemType)));
    } else if (row.IsMachine()) {
        ShowHeader(0, row.slotObject == SlotType::TapBoard_0 ? "Tap Count" : "Portion");
        ShowHeader(1, "WaitingTime");
        // Handed to the sprite getter, which can change it. It starts as false, so without a
        // controller the count is shown.
        bool noCount = false;
        if (controller) picture = controller->UpgradeSpriteGetter(row.slotObject, noCount);
        showCount = !noCount;
    } else {
        ShowHeader(0, "Price");
        if (controller) picture = controller->UpgradeSpriteGetter(row.foodObject);
    }
    if (engine::Image* image = upgradeImage.Get()) {
        image->sprite = picture;
        // A row without a picture switches the image off instead of leaving it on with an empty
        // sprite.
        image->SetEnabled(bool(picture));
    }

    Row content;
    bool found = false;
    if (!FindRow(row, content, found)) {
        engine::Log::Error("InfoBox: There is a problem with ItemInfoList Data");
    } else if (found) {
        // Shifts interior values so that the first one reads 1: a list of 0, 5, 10 is shown as 1,
        // 6, 11. Unshifted, the 0 would be hidden by SetUpgradeInfos. An empty list gives an
        // offset of 0.
        if (row.IsInterior()) offset = 1 - At(content.first, 0).value_or(1);
        // Happens each time a food row with data is displayed, so also on the redraw that ends a
        // purchase.
        if (!row.IsInterior() && !row.IsMachine()) RaiseFoodsUpgradedTogether(row, level);
        ShowLevels(content, level, TopLevelOf(row), offset);
        // For an interior row showCount is still false, so its number is written but hidden.
        if (row.IsInterior() || row.IsMachine())
            SetSlotNumber(showCount, level, At(content.first, level - 1).value_or(0));
        else if (slotNumberText)
            slotNumberText->gameObject().SetActive(false);
    }
    // Runs whether or not data was found, so the button and the check mark are set for the new row
    // in each case.
    ChangeUpgradeSettingsAccordingToUpgradeVal();
}

// The value of a level sits at index level - 1, and the price of the next level at index level.
// With level 1, values 10, 15, 20 and coin prices 0, 100, 250, the box shows 10 and 15 at a price
// of 100. At the top there is no next value, and -1 hides it.
void InfoBox::ShowLevels(const Row& row, int level, int top, int offset) {
    if (level < top) {
        SetUpgradeInfos(level, {ValueAt(row.first, level - 1, offset), ValueAt(row.first, level, offset),
                                ValueAt(row.second, level - 1, offset), ValueAt(row.second, level, offset)});
        SetPriceInfos(level, At(row.coins, level).value_or(0), At(row.diamonds, level).value_or(0));
    } else {
        SetUpgradeInfos(level, {ValueAt(row.first, level - 1, offset), -1, ValueAt(row.second, level - 1, offset), -1});
        // Passing maxUpgradeLevel makes SetPriceInfos hide both labels, even when this row's own
        // top is lower.
        SetPriceInfos(maxUpgradeLevel, 0, 0);
    }
}

// The foods of the row's list follow its level; a food already above it keeps its own.
void InfoBox::RaiseFoodsUpgradedTogether(const UpgradeObject& row, int level) {
    const DataManager* data = GamePlayController::RunningData();
    if (!data || !data->itemInfoList || !EnsureUpgradeInfo() || !upgradeInfo->UpgradeValues) return;
    GamePlayController* controller = Level();
    for (const auto& entry : data->itemInfoList->ItemInfos) {
        if (!entry || entry->ItemFoodType != row.foodObject) continue;
        for (const FoodTypeData& together : entry->upgradeTogetherList) {
            const std::string name = together.ToString();
            // Levels are only raised: with this row at 3, a linked food at 2 goes to 3 and one at
            // 4 is skipped. Nothing is charged for it here.
            if (upgradeInfo->GetLevel(name) >= level) continue;
            (*upgradeInfo->UpgradeValues)[name] = level;
            // The save is inside the loop, so each raised level is saved before the prefabs of
            // that food are changed.
            if (controller) SaveManager::SaveMapUpgradeInfo(SaveManager::MapText(controller->mapID), *upgradeInfo);
            if (controller) controller->ChangePrefabsOfUpgradable(name);
        }
        // The first entry of the row's food ends the search, even when its list of linked foods is
        // empty.
        return;
    }
}

void InfoBox::ShowHeader(size_t index, const std::string& term) {
    if (term.empty() || index >= upgradeInfoHeaders.size() || !upgradeInfoHeaders[index]) return;
    ChangeLocalizationOfTheText(upgradeInfoHeaders[index]->gameObject().GetComponent<engine::Text>(), term);
}

void InfoBox::ChangeLocalizationOfTheText(engine::Text* text, const std::string& localizationKey) {
    TextUtil::SetTerm(text, localizationKey);
}

// Even positions hold current values and odd ones the next values. A value of 0 or less is hidden,
// and so is a next value equal to its current one: 10, 15, 4, 4 shows 10, 15 and a single 4.
void InfoBox::SetUpgradeInfos(int, const std::array<int, 4>& values) {
    for (size_t i = 0; i < values.size() && i < infoTexts.size(); ++i) {
        UpgradeInfoText* info = infoTexts[i].Get();
        if (!info) continue;
        const bool hidden = values[i] <= 0 || (i % 2 == 1 && values[i] == values[i - 1]);
        engine::GameObject* holder = info->gameObject().parent();
        SetShown(holder, !hidden);
        // A current value also controls the object above its holder, so a row without a second
        // value loses that whole block and not just one text.
        if (i % 2 == 0 && holder) SetShown(holder->parent(), !hidden);
        if (hidden) continue;
        if (auto* text = info->gameObject().GetComponent<engine::Text>()) text->text = std::to_string(values[i]);
    }
}

void InfoBox::SetPriceInfos(int upgradeIndex, int priceInCoins, int priceInDiamonds) {
    // Stored before the labels are looked at, because UpradeButton relies on these costs even if a
    // label is missing.
    currentCoinCost = priceInCoins;
    currentDiamondCost = priceInDiamonds;
    const std::array<int, 2> prices{priceInCoins, priceInDiamonds};
    for (size_t i = 0; i < prices.size() && i < priceInfos.size(); ++i) {
        GamePriceText* label = priceInfos[i].Get();
        if (!label) continue;
        // A free currency has no label: 100 coins and 0 diamonds leave only the coin label
        // visible.
        const bool written = upgradeIndex < maxUpgradeLevel && prices[i] > 0;
        if (written)
            if (auto* text = label->gameObject().GetComponent<engine::Text>()) text->text = std::to_string(prices[i]);
        SetShown(label->gameObject().parent(), written);
    }
}

void InfoBox::SetSlotNumber(bool condition, int upgradeIndex, int slotNumberInt) {
    engine::Text* text = slotNumberText.Get();
    if (!text) return;
    text->gameObject().SetActive(condition);
    if (upgradeIndex <= maxUpgradeLevel) text->text = "x" + std::to_string(slotNumberInt);
}

void InfoBox::ChangeUpgradeSettingsAccordingToUpgradeVal() {
    const UpgradeObject* row = currentUpgradeObject.Get();
    // Uses the same top as ShowLevels, so the button goes away at the level where no next price is
    // shown. Without a row the button stays visible.
    const bool complete = row && row->currentUpgradeLevel >= TopLevelOf(*row);
    SetShown(upgradeButton.Get(), !complete);
    SetShown(upgradeCompleteCheck.Get(), complete);
    SetShown(finalUpgradeNotifier.Get(), complete);
}

// Can only switch to the completed state; a lower count leaves things as they are. It compares
// with maxUpgradeLevel alone and does not look at the lengths of the row's lists.
void InfoBox::UpdateAccordingToStarCount(int starNumber) {
    if (starNumber < maxUpgradeLevel - 1) return;
    SetShown(upgradeButton.Get(), false);
    SetShown(upgradeCompleteCheck.Get(), true);
    SetShown(finalUpgradeNotifier.Get(), true);
}

// ---------------------------------------------------------------------------------------------
// Buying

void InfoBox::UpradeButton() {
    GamePlayController* controller = Level();
    // Both balances must cover their cost before anything is changed. When both are short, the
    // coin pop-up is the one shown.
    if (SaveManager::GetCoinCount() < currentCoinCost || SaveManager::GetDiamondCount() < currentDiamondCost) {
        auto* menus = controller ? dynamic_cast<MenuSystem*>(controller->menuSystem.Get()) : nullptr;
        if (!menus) {
            engine::Log::Error("InfoBox: There is no menu system to say the balance is short");
            return;
        }
        menus->ShowPopUp(SaveManager::GetCoinCount() < currentCoinCost ? "NoCoinsPopupMenu" : "NoDiamondPopupMenu");
        return;
    }
    UpgradeObject* row = currentUpgradeObject.Get();
    if (!row || !controller) return;
    const int level = row->currentUpgradeLevel;
    // Refuses a level outside the row's lists, for example a click when the row is already at its
    // top.
    if (level < 0 || level + 1 > TopLevelOf(*row)) return;
    ShowStarShine();
    // Recording, payment and the achievement update all read the current costs, so they come
    // before SetInfoBoxDetails, which can overwrite them.
    UpgradeItemDataUpgrades(level + 1, row);
    MakePayment();
    row->ChangeButtonInfo();
    AchievementUpdateHelper::UpdateUpgradeStars();
    GeneralAchievementUpdateHelper::UpdateSpendKitchenOrInterior(currentCoinCost);
    MissionUpdateHelper::UpdateUpgradeKitchenOrInterior();
    SetInfoBoxDetails(row);
}

// Purely visual: if a link in the chain from the level to the particles is missing, the purchase
// goes on without the effect.
void InfoBox::ShowStarShine() {
    GamePlayController* controller = Level();
    IHeadUpDisplay* hud = controller ? controller->menuManager.Get() : nullptr;
    ParticleManager* particles = hud ? hud->Particles() : nullptr;
    if (!particles || !upgradeImage) return;
    particles->CreateTheAnimation(particles->StarShineParticle(), upgradeImage->transform().position(), true);
}

// Stores the new level, swaps the prefabs, then updates the map's statistics and reports the
// purchase. It takes the costs from the fields and does not charge them; MakePayment does that.
void InfoBox::UpgradeItemDataUpgrades(int upgradeTo, UpgradeObject* upgradeObject) {
    GamePlayController* controller = Level();
    DataManager* data = GamePlayController::RunningData();
    if (!upgradeObject || !controller || !data || !EnsureUpgradeInfo()) return;
    const UpgradeObject& row = *upgradeObject;
    const std::string upgradeName = row.GetUpgradeName();
    const std::string map = SaveManager::MapText(controller->mapID);
    // A record without a level table gets an empty one, since the assignment below needs it.
    if (!upgradeInfo->UpgradeValues) upgradeInfo->UpgradeValues.emplace();
    (*upgradeInfo->UpgradeValues)[upgradeName] = upgradeTo;
    SaveManager::SaveMapUpgradeInfo(map, *upgradeInfo);
    controller->ChangePrefabsOfUpgradable(upgradeName);

    // Without statistics for the map, counting starts from a fresh MapInfo.
    if (!data->mapInfo) data->mapInfo = std::make_shared<MapInfo>();
    MapInfo& stats = *data->mapInfo;
    std::string name;
    std::string category;
    // Machines have counters of their own, while foods and interior items share the item counters
    // and the category "Upgrade_Item".
    if (row.IsMachine()) {
        stats.UpgradedSlotCount += 1;
        stats.SpentCoinsToSlotUpgrade += currentCoinCost;
        stats.SpentDiamondsToSlotUpgrade += currentDiamondCost;
        name = data->GetSlotTypeString(row.slotObject);
        category = "Upgrade_Slot";
    } else {
        stats.UpgradedItemCount += 1;
        stats.SpentCoinsToItemUpgrade += currentCoinCost;
        stats.SpentDiamondsToItemUpgrade += currentDiamondCost;
        // An interior item is named by itself, never by the food a reused row carried before.
        name = row.IsInterior() ? data->GetInteriorItemTypeString(row.interiorItemType)
                                : data->GetFoodTypeString(row.foodObject);
        category = "Upgrade_Item";
    }
    // Both currencies are reported, even when one of the costs is 0.
    AnalyticsBroadcaster::LogSpendVirtualCurrency(category, map, "Coin", float(currentCoinCost));
    AnalyticsBroadcaster::LogSpendVirtualCurrency(category, map, "Diamond", float(currentDiamondCost));
    // The counters were raised above, so the two counts sent here already include this upgrade.
    AnalyticsBroadcaster::LogCustomEvent("Object_Upg", name, 1.0f,
                                         AnalyticsBroadcaster::NumericParams{
                                             {"Upgrade_To_Level", upgradeTo},
                                             {"Coin", currentCoinCost},
                                             {"Diamond", currentDiamondCost},
                                             {"Item_Upgrades_B4", stats.UpgradedItemCount},
                                             {"Slot_Upgrades_B4", stats.UpgradedSlotCount}},
                                         AnalyticsBroadcaster::StringParams{{"Map_ID", map}});
    AnalyticsBroadcaster::SetUserProperties(Format("{0}_{1}_Upgrade_Level", map, name), upgradeTo, {},
                                            AnalyticsBroadcaster::NumericParams{
                                                {map + "_Item_Upgrades", stats.UpgradedItemCount},
                                                {map + "_Slot_Upgrades", stats.UpgradedSlotCount}});
    // Saved last, so that the stored statistics include the changes made above.
    SaveManager::SaveMapInfo(map, "main", stats);
}

// Passes on the costs left by SetPriceInfos, so it has to run while they still belong to the level
// being bought.
void InfoBox::MakePayment() {
    TopMenuManager::Charge(MoneyType::Coin, currentCoinCost, kLog);
    TopMenuManager::Charge(MoneyType::Diamond, currentDiamondCost, kLog);
}
