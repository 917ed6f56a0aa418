/*
 * Drives the screen on which level tables are inspected, their goal prices tuned and their orders
 * checked for mistakes. Choosing a map loads its tables into dataManager and goes on to its first
 * level; choosing a level computes the sale totals and shows them. CalculatePriceInfos also leaves
 * two price borders behind, and ChangeGoalInData judges new goals by them, so the totals of a
 * level must be calculated before its goal is changed. The bulk operations walk through the same
 * selection methods as the lists do and put the user's selection back at the end.
 */
#include "devtools/screens/DataChecker.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/CommonDataManager.h"
#include "data/FoodTypeData.h"
#include "data/ItemInfo.h"
#include "data/ItemTypeGroup.h"
#include "data/LevelInfo.h"
#include "devtools/screens/DropdownType.h"
#include "devtools/screens/MapTables.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "menus/GamePriceText.h"
#include "menus/InputFieldType.h"

REGISTER_COMPONENT(DataChecker);

namespace {

// Positions in inputFieldTypes and dropdowns, which Awake fills in the order the child search
// returns. The panel's children must therefore keep this order: tip, miss, goal, and map, level,
// upgrade.
enum Field { TipField = 0, MissField = 1, GoalField = 2 };
enum List { MapList = 0, LevelList = 1, UpgradeList = 2 };

int CeilToInt(float value) { return int(std::ceil(value)); }

// Strips spaces and tabs only; text made of nothing else gives an empty string.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A number written in the whole text; false for anything else.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty()) return false;
    const char* end = trimmed.data() + trimmed.size();
    // from_chars stops at the first character it cannot use and still reports success, so the
    // comparison with end is what refuses "12abc". It takes no leading plus sign and does not
    // depend on the locale.
    auto [at, error] = std::from_chars(trimmed.data(), end, out);
    return error == std::errc() && at == end;
}

// The result of the parse is not needed: value keeps its 0 when the text is empty or does not
// start with a number.
int IntArg(const std::string& text) {
    int value = 0;
    ParseWhole(text, value);
    return value;
}

float FloatArg(const std::string& text) {
    float value = 0.0f;
    ParseWhole(text, value);
    return value;
}

// The sale price at upgrade level u (0-based); a row without that level adds nothing.
int SalePrice(const ItemInfo& row, int u) {
    // Callers pass fixed levels such as 0 and 3 without looking at the row, so the range is
    // checked here. A short row lowers the total and leaves a warning, and the calculation goes
    // on.
    if (u < 0 || u >= int(row.FirstDetail.size())) {
        engine::Log::Warning(engine::Format("DataChecker: {0} has no sale price for upgrade level {1}",
                                            row.ItemFoodType.ToString(), u));
        return 0;
    }
    return row.FirstDetail[size_t(u)];
}

// The initializer runs once during static initialization and registers the methods under the names
// by which the interface calls them. The bool is just a carrier for that side effect.
const bool kActions = [] {
    using engine::ActionRegistry;
    // The three adapters bring the member functions to the one form the registry takes, a
    // component and a text. Each captures the member pointer by value, because the returned lambda
    // outlives the adapter's call.
    auto text = [](void (DataChecker::*m)(const std::string&)) {
        return [m](DataChecker& c, const std::string& arg) { (c.*m)(arg); };
    };
    auto plain = [](void (DataChecker::*m)()) { return [m](DataChecker& c, const std::string&) { (c.*m)(); }; };
    auto number = [](void (DataChecker::*m)(int)) {
        return [m](DataChecker& c, const std::string& arg) { (c.*m)(IntArg(arg)); };
    };
    ActionRegistry::Register<DataChecker>("DataChecker", "ChangeMapID", number(&DataChecker::ChangeMapID));
    ActionRegistry::Register<DataChecker>("DataChecker", "ChangeLevelID", number(&DataChecker::ChangeLevelID));
    ActionRegistry::Register<DataChecker>("DataChecker", "ChangeUpgradeLevel", number(&DataChecker::ChangeUpgradeLevel));
    ActionRegistry::Register<DataChecker>("DataChecker", "ChangeDifficulty", number(&DataChecker::ChangeDifficulty));
    ActionRegistry::Register<DataChecker>("DataChecker", "NextLevel", plain(&DataChecker::NextLevel));
    ActionRegistry::Register<DataChecker>("DataChecker", "PrevLevel", plain(&DataChecker::PrevLevel));
    ActionRegistry::Register<DataChecker>("DataChecker", "ChangeGoal", plain(&DataChecker::ChangeGoal));
    ActionRegistry::Register<DataChecker>("DataChecker", "ChangeAllOfTheGoals", plain(&DataChecker::ChangeAllOfTheGoals));
    ActionRegistry::Register<DataChecker>("DataChecker", "CheckTheData", plain(&DataChecker::CheckTheData));
    ActionRegistry::Register<DataChecker>("DataChecker", "ReCalculatePriceInfos",
                                          plain(&DataChecker::ReCalculatePriceInfos));
    ActionRegistry::Register<DataChecker>("DataChecker", "SaveChanges", plain(&DataChecker::SaveChanges));
    ActionRegistry::Register<DataChecker>("DataChecker", "ChangeAllTimesInLevelInfoList",
                                          plain(&DataChecker::ChangeAllTimesInLevelInfoList));
    ActionRegistry::Register<DataChecker>("DataChecker", "ChangeTipAmount", text(&DataChecker::ChangeTipAmount));
    ActionRegistry::Register<DataChecker>("DataChecker", "ChangeMissPercentage",
                                          text(&DataChecker::ChangeMissPercentage));
    ActionRegistry::Register<DataChecker>("DataChecker", "ChangeWriteData", [](DataChecker& c, const std::string& arg) {
        // Only the exact text "true" turns writing on; "True" or "1" turns it off.
        c.ChangeWriteData(arg == "true");
    });
    ActionRegistry::Register<DataChecker>("DataChecker", "ChangeRatiosInData", [](DataChecker& c, const std::string& arg) {
        c.ChangeRatiosInData(FloatArg(arg));
    });
    return true;
}();

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start-up

void DataChecker::Configure(const engine::FieldReader& fields) {
    // A reference is replaced only when the field is present. The labels may stay unset, and
    // UpdateVisuals tests each before use.
    if (fields.Has("warningText")) warningText = fields.ReadComponent<engine::Text>("warningText");
    if (fields.Has("levelText")) levelText = fields.ReadComponent<engine::Text>("levelText");
    if (fields.Has("customerText")) customerText = fields.ReadComponent<engine::Text>("customerText");
    fields.Read("maxMissPercentage", maxMissPercentage);
    fields.Read("initialMissPercentage", initialMissPercentage);
    fields.Read("initialTipPercentage", initialTipPercentage);
}

void DataChecker::Awake() {
    (void)kActions;
    // Created before anything else, so the other methods can dereference dataManager without a
    // null test; when a map fails to load, it is replaced by an empty one and never by null.
    dataManager = std::make_shared<::DataManager>();
    for (DropdownType* d : GetComponentsInChildren<DropdownType>(true)) dropdowns.emplace_back(d);
    for (GamePriceText* p : GetComponentsInChildren<GamePriceText>(true)) priceInfos.emplace_back(p);
    for (InputFieldType* f : GetComponentsInChildren<InputFieldType>(true)) inputFieldTypes.emplace_back(f);
    writeDataToggle = GetComponentInChildren<engine::Toggle>(true);
}

void DataChecker::Start() {
    // The listeners hold this reference and test it, so a field or list that outlives the screen
    // calls nothing.
    engine::Ref<DataChecker> self(this);
    // Gives null when the panel has fewer fields, when the holder is gone or when the holder has
    // no input field, so the screen also starts with some of them absent.
    auto field = [this](int index) -> engine::InputField* {
        if (index >= int(inputFieldTypes.size()) || !inputFieldTypes[size_t(index)]) return nullptr;
        return inputFieldTypes[size_t(index)]->InputField();
    };
    tipPercentage = initialTipPercentage;
    if (engine::InputField* tip = field(TipField)) {
        // The text is set without notification, so the starting value shown in the field is not
        // parsed back and limited as if the user had typed it.
        tip->SetTextWithoutNotify(engine::Format("{0}", tipPercentage));
        tip->onValueChanged.AddListener([self](const std::string& text) {
            if (self) self->ChangeTipAmount(text);
        });
    }
    missPercentage = initialMissPercentage;
    if (engine::InputField* miss = field(MissField)) {
        miss->SetTextWithoutNotify(engine::Format("{0}", missPercentage));
        miss->onValueChanged.AddListener([self](const std::string& text) {
            if (self) self->ChangeMissPercentage(text);
        });
    }
    // Comes after both percentages are set, because choosing the first map runs through to the
    // price totals, which use them.
    ChangeMapID(0);
    isWriteDataOn = false;
    itemUpgradeLevel = 0;
    difficultyLevel = 0;
    // One helper joins the three lists to their handlers through a member pointer; a list the
    // panel does not have is passed over.
    auto bind = [&](int list, void (DataChecker::*change)(int)) {
        if (list >= int(dropdowns.size()) || !dropdowns[size_t(list)]) return;
        if (engine::Dropdown* dropdown = dropdowns[size_t(list)]->Dropdown())
            dropdown->onValueChanged.AddListener([self, change](int index) {
                if (self) (self.Get()->*change)(index);
            });
    };
    bind(MapList, &DataChecker::ChangeMapID);
    bind(LevelList, &DataChecker::ChangeLevelID);
    bind(UpgradeList, &DataChecker::ChangeUpgradeLevel);
}

// ---------------------------------------------------------------------------------------------
// Selection

void DataChecker::ChangeMapID(int index) {
    // List indexes start at 0 and map numbers at 1, so index 0 loads map 1.
    mapID = index + 1;
    // A map that is still to come is passed over; a faulty one is logged by its loader.
    if (!MapTables::Exist(mapID)) {
        engine::Log::Info(engine::Format("DataChecker: Map{0:D2} has no tables yet", mapID));
        // A fresh manager drops the tables of the map shown before, so its levels cannot be
        // mistaken for those of the chosen map. The same is done below when loading fails.
        dataManager = std::make_shared<::DataManager>();
    } else if (!dataManager->SetTheData(mapID)) {
        dataManager = std::make_shared<::DataManager>();
    }
    // The level list is moved back without notification, and ChangeLevelID is called directly, so
    // the first level is selected exactly once even if the list already stood there.
    if (int(dropdowns.size()) > LevelList && dropdowns[LevelList] && dropdowns[LevelList]->Dropdown())
        dropdowns[LevelList]->Dropdown()->SetValueWithoutNotify(0);
    ChangeLevelID(0);
}

// The index is kept even when the map has no tables. With tables, levelInfo is still tested, since
// the level may not be there.
void DataChecker::ChangeLevelID(int index) {
    levelID = index;
    if (!dataManager->levelInfoList) return;
    dataManager->SetLevelInfo(index);
    if (dataManager->levelInfo) CheckPriceInfos(*dataManager->levelInfo);
}

void DataChecker::ChangeUpgradeLevel(int level) {
    itemUpgradeLevel = level;
    ReCalculatePriceInfos();
}

// No limit is needed here: SelectLevel refuses -1 and the index after the last level.
void DataChecker::NextLevel() { SelectLevel(levelID + 1); }
void DataChecker::PrevLevel() { SelectLevel(levelID - 1); }

// The lists show the chosen map and level; a level beyond either end of the list changes nothing.
void DataChecker::SelectLevel(int index) {
    if (index < 0 || index >= LevelCount()) return;
    if (int(dropdowns.size()) > LevelList && dropdowns[LevelList])
        if (engine::Dropdown* list = dropdowns[LevelList]->Dropdown()) list->SetValueWithoutNotify(index);
    ChangeLevelID(index);
}

// Takes any index without a range check, since ChangeMapID copes with a map that has no tables.
void DataChecker::SelectMap(int index) {
    if (!dropdowns.empty() && dropdowns[MapList])
        if (engine::Dropdown* list = dropdowns[MapList]->Dropdown()) list->SetValueWithoutNotify(index);
    ChangeMapID(index);
}

// The level list's options, as far as the loaded table has levels.
int DataChecker::LevelCount() const {
    // Without tables this is 0, so loops over the levels do not run and SelectLevel refuses every
    // index. With 40 options but 35 loaded levels the count is 35.
    const int loaded = dataManager->levelInfoList ? int(dataManager->levelInfoList->LevelList.size()) : 0;
    if (int(dropdowns.size()) > LevelList && dropdowns[LevelList])
        return std::min(dropdowns[LevelList]->dropdownCount, loaded);
    return loaded;
}

int DataChecker::MapCount() const {
    if (!dropdowns.empty() && dropdowns[MapList]) return dropdowns[MapList]->dropdownCount;
    return CommonDataManager::TOTAL_MAP_COUNT;
}

void DataChecker::ChangeTipAmount(const std::string& text) {
    const float value = ChangeValueWithString(text);
    // -1 is the mark for refused text. It cannot clash with an accepted value, as those lie
    // strictly between 0 and 1, and the old percentage stays in force.
    if (value != -1.0f) tipPercentage = value;
}

void DataChecker::ChangeMissPercentage(const std::string& text) {
    const float value = ChangeValueWithString(text);
    if (value != -1.0f) missPercentage = value;
}

float DataChecker::ChangeValueWithString(const std::string& text) {
    float value = 0.0f;
    // The field reports every edit, so half-typed text arrives here too: "0." reads as 0 and is
    // refused, "0.05" is taken, and "5" or "1" is refused as out of range.
    if (ParseWhole(text, value) && value > 0.0f && value < 1.0f) return value;
    return -1.0f;
}

// ---------------------------------------------------------------------------------------------
// Totals

void DataChecker::ReCalculatePriceInfos() {
    if (dataManager->levelInfo) CheckPriceInfos(*dataManager->levelInfo);
}

void DataChecker::CheckPriceInfos(const LevelInfo& level) { UpdateVisuals(level, FiguresOf(level)); }

DataChecker::PriceFigures DataChecker::FiguresOf(const LevelInfo& level) {
    PriceFigures f;
    int* v = f.values;
    // The totals are worked out first because the figures below build on them. With a worst total
    // of 200, a tip of 0.25 and a miss of 0.5, the totals are 200, 250 and 300, and after misses
    // 100, 125 and 150.
    CalculatePriceInfos(level, itemUpgradeLevel, tipPercentage, v[f.Worst], v[f.Average], v[f.Best]);
    const float m = missPercentage;
    v[f.WorstLessMissed] = CeilToInt(float(v[f.Worst]) * (1.0f - m));
    v[f.AverageLessMissed] = CeilToInt(float(v[f.Average]) * (1.0f - m));
    v[f.BestLessMissed] = CeilToInt(float(v[f.Best]) * (1.0f - m));
    v[f.Goal] = level.goalPrice;
    v[f.SecondStar] = CeilToInt(float(level.goalPrice) * level.secondStarRatio);
    v[f.ThirdStar] = CeilToInt(float(level.goalPrice) * level.thirdStarRatio);
    // Compares the best total before misses, at the chosen upgrade level. A best total equal to
    // the third star's price still counts as within reach.
    f.threeStarsOutOfReach = v[f.Best] < v[f.ThirdStar];
    return f;
}

void DataChecker::CalculatePriceInfos(const LevelInfo& level, int u, float t, int& worst, int& average, int& best) {
    // Three sums run side by side: w at the asked upgrade level u, wb at level 0 and bb at level
    // 3. The last two feed only the borders, which thus do not depend on u.
    int w = 0, wb = 0, bb = 0;
    const ItemInfoList* items = dataManager->itemInfoList.get();
    for (const CustomerData& customer : level.CustomerDatas) {
        for (const ItemData& item : customer.AcceptedItems) {
            // A part with toppings of its own is paid with them: the rest of its group.
            std::vector<FoodTypeData> paid = item.NewItemTypesEnum;
            // Entry 0 of a group is the part that owns it, already present in NewItemTypesEnum, so
            // copying starts at entry 1 to avoid paying for it twice. The size test also keeps
            // begin() + 1 within the list.
            for (const auto& group : item.ExtraItemTypeGroups)
                if (group && group->ItemTypesList.size() > 1)
                    paid.insert(paid.end(), group->ItemTypesList.begin() + 1, group->ItemTypesList.end());
            for (const FoodTypeData& type : paid) {
                if (!items) {
                    engine::Log::Error(" There is a problem with ItemInfoList Data");
                    continue;
                }
                for (const auto& row : items->ItemInfos) {
                    // The first matching row pays and ends the search, so a duplicate row is not
                    // added again. A food type without a row adds nothing.
                    if (!row || !(row->ItemFoodType == type)) continue;
                    w += SalePrice(*row, u);
                    wb += SalePrice(*row, 0);
                    bb += SalePrice(*row, 3);
                    break;
                }
            }
        }
    }
    worst = w;
    average = CeilToInt(float(w) * (1.0f + t));
    best = CeilToInt(float(w) * (1.0f + 2.0f * t));
    // Kept in members for ChangeGoalInData. With wb 100 and maxMissPercentage 0.25 the lower
    // border is 75; with bb 200 and a tip of 0.25 the upper one is 200 * 1.5 = 300. Every call
    // overwrites them, whichever level and tip it was given.
    totalPriceWorstBorder = int(float(wb) * (1.0f - maxMissPercentage));
    totalPriceBestBorder = int(float(bb) * (1.0f + 2.0f * t));
}

void DataChecker::ShowPrice(int index, int value) {
    // A panel with fewer labels than figures shows the first ones and ignores the rest.
    if (index >= int(priceInfos.size()) || !priceInfos[size_t(index)]) return;
    GamePriceText* label = priceInfos[size_t(index)].Get();
    label->gameObject().SetActive(true);
    if (engine::Text* text = label->GetComponent<engine::Text>()) text->text = std::to_string(value);
}

void DataChecker::UpdateVisuals(const LevelInfo& level, const PriceFigures& figures) {
    // The index of a figure is also the index of its label, so the order of PriceFigures and that
    // of the panel's price labels must change together.
    for (int i = 0; i < PriceFigures::Count; ++i) ShowPrice(i, figures.values[i]);
    if (customerText) customerText->text = std::to_string(level.CustomerDatas.size());
    if (levelText) levelText->text = std::to_string(levelID + 1);
    // Writing the level's own goal back means that a typed goal which was refused disappears from
    // the field. No notification is sent for it.
    if (int(inputFieldTypes.size()) > GoalField && inputFieldTypes[GoalField])
        if (engine::InputField* field = inputFieldTypes[GoalField]->InputField())
            field->SetTextWithoutNotify(std::to_string(level.goalPrice));
    if (warningText) warningText->gameObject().SetActive(figures.threeStarsOutOfReach);
}

// ---------------------------------------------------------------------------------------------
// Goals and ratios

void DataChecker::ChangeGoalInData(int newGoal, float thirdStarRatio) {
    LevelInfo* level = dataManager->levelInfo.get();
    // Both borders are exclusive, and the upper one limits the third star's price, not the goal
    // itself. With borders 75 and 300 and a ratio of 1.5, a goal of 195 is taken (292.5) and 200
    // is refused (300). An unchanged goal is not written either and ends in the log line.
    if (level && newGoal != level->goalPrice && newGoal > totalPriceWorstBorder &&
        float(newGoal) * thirdStarRatio < float(totalPriceBestBorder)) {
        level->goalPrice = newGoal;
        return;
    }
    engine::Log::Info(engine::Format("Min: {0:D2} Max: {1:D2} - New Goal: {2:D2}.", totalPriceWorstBorder,
                                     totalPriceBestBorder, newGoal));
}

void DataChecker::ChangeGoal() {
    LevelInfo* level = dataManager->levelInfo.get();
    if (!level) return;
    // Stays 0 when the field is missing or holds no number, and 0 does not pass a lower border of
    // 0 or more.
    int goal = 0;
    if (int(inputFieldTypes.size()) > GoalField && inputFieldTypes[GoalField])
        if (engine::InputField* field = inputFieldTypes[GoalField]->InputField()) goal = IntArg(field->text());
    ChangeGoalInData(goal, level->thirdStarRatio);
    // Runs whether or not the goal was taken, so the figures and the field show what the level now
    // holds.
    CheckPriceInfos(*level);
}

void DataChecker::ChangeRatiosInData(float ratio) {
    LevelInfo* level = dataManager->levelInfo.get();
    if (!level) return;
    // Both stars are spaced evenly above the goal: a ratio of 0.25 gives 1.25 and 1.5. Only the
    // selected level changes.
    level->secondStarRatio = 1.0f + ratio;
    level->thirdStarRatio = 1.0f + 2.0f * ratio;
}

void DataChecker::ChangeAllOfTheGoals() {
    const int previous = levelID;
    const int d = difficultyLevel;
    const float fd = float(d);
    for (int level = 0; level < LevelCount(); ++level) {
        // Selecting is what loads the level that CalculateGoalOfTheLevel then reads from
        // dataManager.
        SelectLevel(level);
        // Higher difficulty assumes fewer misses, more tips and a smaller star divisor from the
        // start, and misses fall faster with each level. At difficulty 0 the level at index 10
        // gets a miss of 0.39, a tip of 0.1 and a divisor of 1.21.
        CalculateGoalOfTheLevel(level, 0.4f - 0.01f * fd, -0.001f * float(d + 1), 0.02f * fd, 0.01f, 1.2f - 0.02f * fd,
                                0.001f * float(d + 1), 10, d);
    }
    // Recalculates the totals with the panel's own tip and upgrade level, so the borders left by
    // the loop do not linger.
    SelectLevel(previous);
}

void DataChecker::CalculateGoalOfTheLevel(int L, float startMiss, float missChange, float startTip, float tipChange,
                                          float startStar, float starChange, int upgradeInterval, int difficulty) {
    LevelInfo* level = dataManager->levelInfo.get();
    if (!level) return;
    const float miss = startMiss + float(L) * missChange;
    const float tip = startTip + float(L) * tipChange;
    const float star = startStar + float(L) * starChange;
    int u = 0;
    // The upgrade level the player is assumed to have, always 0 to 3. With an interval of 10,
    // levels 0 to 9 use 0, 10 to 19 use 1, and index 40 starts at 0 again. Above difficulty 1,
    // indexes 0 to 4 use 0, 5 to 9 use 1, 10 to 19 use 2 and 20 to 39 use 3. The max keeps an
    // interval of 0 from dividing by zero.
    if (difficulty <= 1) u = (L / std::max(upgradeInterval, 1)) % 4;
    else u = L <= 9 ? (L / 5) % 2 : (L / 20) % 2 + 2;
    int worst = 0, average = 0, best = 0;
    // Also sets the borders for this level and tip, which the ChangeGoalInData call below needs.
    CalculatePriceInfos(*level, u, tip, worst, average, best);
    // Dividing by 5 inside the rounding and multiplying outside it rounds the goal up to a
    // multiple of 5. An average of 110 with a miss of 0.5 and a divisor of 1.25 gives 55 / 6.25 =
    // 8.8, then 9, then 45.
    const int newGoal = 5 * CeilToInt(((1.0f - miss) * float(average)) / (star * 5.0f));
    engine::Log::Info(engine::Format("Level{0:D2} Goal: {1:D2} - New Goal: {2:D2}.", L + 1, level->goalPrice, newGoal));
    // With writing off the run is a preview: the log shows old and new goals and the tables stay
    // as they are.
    if (isWriteDataOn) ChangeGoalInData(newGoal, level->thirdStarRatio);
}

// ---------------------------------------------------------------------------------------------
// The data scan

void DataChecker::CheckTheData() {
    // mapID counts from 1 while SelectMap takes a list index, hence the subtraction.
    const int previousMap = mapID - 1;
    const int previousLevel = levelID;
    for (int map = 0; map < MapCount(); ++map) {
        SelectMap(map);
        if (!dataManager->levelInfoList) continue;  // a map without tables (logged)
        for (int level = 0; level < LevelCount(); ++level) {
            SelectLevel(level);
            if (!dataManager->levelInfo) continue;
            CheckLevelDataForError(*dataManager->levelInfo);
            ItemDataControl(*dataManager->levelInfo);
        }
    }
    SelectMap(previousMap);
    // Must follow SelectMap, which always goes back to the first level.
    SelectLevel(previousLevel);
}

void DataChecker::CheckLevelDataForError(const LevelInfo& level) {
    const auto& customers = level.CustomerDatas;
    // Starts at the second customer, so an empty list or a single customer has nothing to compare.
    // Equal times pass; only a customer earlier than the one before is reported.
    for (size_t i = 1; i < customers.size(); ++i) {
        if (customers[i].CustomerCreationTime < customers[i - 1].CustomerCreationTime)
            engine::Log::Error(engine::Format("Error: Level{0:D2} - Customer{1:D2} has error of NON-INCREASING Customer Time.",
                                              levelID + 1, int(i) + 1));
    }
}

// Checks each order by its first part. Anything but a plate must be ordered alone and be a drink,
// a side food or ready to serve; a plate must carry a main food that the level already offers.
// Findings are only logged, with map, level and customer counted from 1, and the scan goes on.
void DataChecker::ItemDataControl(const LevelInfo& level) {
    const int levelNumber = levelID + 1;
    int n = 0;
    for (const CustomerData& customer : level.CustomerDatas) {
        ++n;
        for (const ItemData& item : customer.AcceptedItems) {
            const auto& types = item.NewItemTypesEnum;
            // The checks below read types[0], so an item without parts is passed over.
            if (types.empty()) continue;
            const FoodType_Part1 kind = types[0].foodTypePart1;
            const std::string first = types[0].ToString();
            if (kind != FoodType_Part1::Plate && kind != FoodType_Part1::BurnablePlate) {
                if (types.size() > 1)
                    engine::Log::Error(engine::Format(
                        "Error: Single Item Ordered with others. Map{0:D2} - Level{1:D2} - Customer{2:D2} => FoodTypes - {3}, {4}",
                        mapID, levelNumber, n, first, types[1].ToString()));
                else if (kind != FoodType_Part1::Drink && kind != FoodType_Part1::SideFood && kind != FoodType_Part1::ReadyToServe)
                    engine::Log::Error(engine::Format(
                        "Error: Non-Single item ordered alone. Map{0:D2} - Level{1:D2} - Customer{2:D2} => FoodType - {3}", mapID,
                        levelNumber, n, first));
                continue;
            }
            // Past this test a second part is certain to exist, which the reading of types[1]
            // below depends on.
            if (types.size() == 1) {
                engine::Log::Error(engine::Format(
                    "Error: Only Plate Ordered. Map{0:D2} - Level{1:D2} - Customer{2:D2} => FoodTypes - {3}", mapID, levelNumber,
                    n, first));
                continue;
            }
            // The plate's first part may carry the main food in its own places (its group of extras).
            FoodTypeData main = types[1];
            for (const auto& group : item.ExtraItemTypeGroups) {
                // Ends the search at once when the second part is itself the main food, and also
                // after the inner loop has found one, since that loop's break leaves only the
                // group it is in.
                if (main.foodTypePart1 == FoodType_Part1::Food) break;
                // Only a group headed by the second part belongs to it; groups of the plate's
                // other parts are not searched.
                if (!group || group->ItemTypesList.empty() || !(group->ItemTypesList[0] == types[1])) continue;
                for (const FoodTypeData& inside : group->ItemTypesList)
                    if (inside.foodTypePart1 == FoodType_Part1::Food) {
                        main = inside;
                        break;
                    }
            }
            if (main.foodTypePart1 == FoodType_Part1::Food) {
                auto found = dataManager->levelBasedUpgradeMap.find(main);
                // Here itemValue is the first level number that offers the food: with 12, an order
                // in level 11 is reported and one in level 12 passes. A food without an entry
                // counts as available from 0 and is not reported.
                const int availableFrom = found != dataManager->levelBasedUpgradeMap.end() && found->second ? found->second->itemValue : 0;
                if (levelNumber < availableFrom)
                    engine::Log::Error(engine::Format(
                        "Error: Plate do not any usable item for plate.. Map{0:D2} - Level{1:D2} - Customer{2:D2} => FoodTypes - {3}",
                        mapID, levelNumber, n, first));
            } else {
                engine::Log::Error(engine::Format(
                    "Error: Plate do not have main food. Map{0:D2} - Level{1:D2} - Customer{2:D2} => FoodTypes - {3}", mapID,
                    levelNumber, n, first));
            }
        }
    }
}
