/*
 * Adds up upgrade prices by loading one map's tables at a time into a shared holder, and writes
 * the sums into a price table on the screen. Start shows the first map, then runs every map
 * through the same holder for the grand total and reloads the chosen one afterwards. A later
 * choice in the list repeats only the sum for one map.
 */
#include "devtools/screens/EconomyCalculator.h"

#include <string>
#include <vector>

#include "data/CommonDataManager.h"
#include "data/ItemInfo.h"
#include "data/SlotInfo.h"
#include "devtools/screens/MapTables.h"
#include "devtools/screens/UpgradePricesParent.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Dropdown.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "rewards/AchievementList.h"

REGISTER_COMPONENT(EconomyCalculator);

namespace {

// An index past the end counts as 0, so a diamond list shorter than the coin list adds nothing for
// the steps it lacks.
int At(const std::vector<int>& list, size_t index) { return index < list.size() ? list[index] : 0; }

// The price of upgrade step k + 1 of a row, when its price list reaches it.
template <class Row>
void AddStep(const Row& row, int k, EconomyCalculator::Sums& coins, EconomyCalculator::Sums& diamonds) {
    // Entry 0 is passed over: with PriceInCoins {0, 100, 250}, k = 0 adds 100 to coins[0] and k =
    // 1 adds 250 to coins[1].
    coins[size_t(k)] += At(row.PriceInCoins, size_t(k) + 1);
    diamonds[size_t(k)] += At(row.PriceInDiamonds, size_t(k) + 1);
}

}  // namespace

void EconomyCalculator::Configure(const engine::FieldReader& fields) {
    if (fields.Has("mapSelectionDropdown")) mapSelectionDropdown = fields.ReadComponent<engine::Dropdown>("mapSelectionDropdown");
    if (fields.Has("currentUpgradePricesParent"))
        currentUpgradePricesParent = fields.ReadComponent<UpgradePricesParent>("currentUpgradePricesParent");
    if (fields.Has("totalUpgradePricesParent"))
        totalUpgradePricesParent = fields.ReadComponent<UpgradePricesParent>("totalUpgradePricesParent");
}

void EconomyCalculator::Awake() {
    // Created before the early return below, because Start calculates even without a list and
    // CalculateTotalPrices uses the holder at once.
    dataManager = std::make_shared<::DataManager>();
    engine::Dropdown* list = mapSelectionDropdown.Get();
    if (!list) return;
    engine::Ref<EconomyCalculator> self(this);
    // The listener tests its reference first, so that a choice arriving after this component is
    // gone can be ignored.
    list->onValueChanged.AddListener([self](int index) {
        if (self) self->ChangeMapID(index);
    });
    list->ClearOptions();
    std::vector<std::string> options;
    for (int map = 1; map <= CommonDataManager::TOTAL_MAP_COUNT; ++map) options.push_back(engine::Format("Map{0:D2}", map));
    list->AddOptions(options);
}

void EconomyCalculator::Start() {
    ChangeMapID(0);
    Sums coins{}, diamonds{};
    CalculateGrandTotal(coins, diamonds);
    int achievementCoins = 0, achievementDiamonds = 0;
    CalculateGrandTotalAchievementPrices(achievementCoins, achievementDiamonds);
    Write(totalUpgradePricesParent.Get(), coins, diamonds, achievementCoins, achievementDiamonds);
}

void EconomyCalculator::ChangeMapID(int index) {
    // List positions count from 0 and maps from 1, so index 2 chooses map 3.
    mapID = index + 1;
    CalculateTotalPrices(mapID);
}

void EconomyCalculator::CalculateTotalPrices(int map) {
    Sums coins{}, diamonds{};
    // The sums are dropped here; the call is made for the tables it loads and the figures it
    // writes to the screen.
    CalculateTotalPrices(map, coins, diamonds);
}

void EconomyCalculator::CalculateTotalPrices(int map, Sums& coins, Sums& diamonds) {
    coins = {};
    diamonds = {};
    // Whether the map has no tables or its load fails, the holder is replaced, so that rows of the
    // map loaded before are not counted for this one.
    if (!MapTables::Exist(map)) {
        engine::Log::Info(engine::Format("EconomyCalculator: Map{0:D2} has no tables yet", map));
        dataManager = std::make_shared<::DataManager>();
    } else if (!dataManager->SetTheData(map)) {
        dataManager = std::make_shared<::DataManager>();
    }
    if (const ItemInfoList* items = dataManager->itemInfoList.get()) {
        for (const auto& row : items->ItemInfos) {
            if (!row) continue;
            // The coin list decides how many steps count: four entries give all three, two give
            // only the first, an empty list none. Adding 1 on the left avoids size() - 1, which
            // would wrap around for an empty list.
            for (int k = 0; k < Steps && size_t(k) + 1 < row->PriceInCoins.size(); ++k) AddStep(*row, k, coins, diamonds);
        }
    }
    if (const SlotInfoList* slots = dataManager->slotInfoList.get()) {
        for (const auto& row : slots->SlotInfos) {
            if (!row) continue;
            for (int k = 0; k < Steps && size_t(k) + 1 < row->PriceInCoins.size(); ++k) {
                // A step that changes neither the machine count nor the time costs nothing here.
                const size_t next = size_t(k) + 1;
                // With FirstDetail {1, 1, 2} and SecondDetail {10, 10, 8}, the step at k = 0 is
                // skipped and the one at k = 1 counts. Values missing from both ends of a
                // comparison read as 0 and so count as unchanged.
                if (At(row->FirstDetail, next) == At(row->FirstDetail, size_t(k)) &&
                    At(row->SecondDetail, next) == At(row->SecondDetail, size_t(k)))
                    continue;
                AddStep(*row, k, coins, diamonds);
            }
        }
    }
    int achievementCoins = 0, achievementDiamonds = 0;
    GetAchievementPrices(map, achievementCoins, achievementDiamonds);
    Write(currentUpgradePricesParent.Get(), coins, diamonds, achievementCoins, achievementDiamonds);
}

void EconomyCalculator::CalculateGrandTotal(Sums& coins, Sums& diamonds) {
    coins = {};
    diamonds = {};
    // Each pass also rewrites the table of the current map. Counting down makes map 1 the last one
    // written, which is the map Start has just chosen.
    for (int map = CommonDataManager::TOTAL_MAP_COUNT; map >= 1; --map) {
        Sums mapCoins{}, mapDiamonds{};
        CalculateTotalPrices(map, mapCoins, mapDiamonds);
        for (int k = 0; k < Steps; ++k) {
            coins[size_t(k)] += mapCoins[size_t(k)];
            diamonds[size_t(k)] += mapDiamonds[size_t(k)];
        }
    }
    // The loop leaves the holder at the last map it visited, so the tables of mapID are loaded
    // again.
    if (MapTables::Exist(mapID) && !dataManager->SetTheData(mapID)) dataManager = std::make_shared<::DataManager>();
}

void EconomyCalculator::CalculateGrandTotalAchievementPrices(int& coins, int& diamonds) {
    coins = 0;
    diamonds = 0;
    for (int map = CommonDataManager::TOTAL_MAP_COUNT; map >= 1; --map) {
        int mapCoins = 0, mapDiamonds = 0;
        GetAchievementPrices(map, mapCoins, mapDiamonds);
        coins += mapCoins;
        diamonds += mapDiamonds;
    }
}

// A map still to come has no list and pays nothing back.
void EconomyCalculator::GetAchievementPrices(int map, int& coins, int& diamonds) {
    // A load that returns nothing is treated like a map without tables: both amounts become 0.
    achievementList = MapTables::Exist(map)
                          ? AchievementList::LoadList<AchievementList>(engine::Format("Data/Map{0:D2}/AchievementList", map))
                          : nullptr;
    coins = achievementList ? achievementList->totalCoins : 0;
    diamonds = achievementList ? achievementList->totalDiamonds : 0;
}

void EconomyCalculator::Write(UpgradePricesParent* table, const Sums& coins, const Sums& diamonds, int achievementCoins,
                              int achievementDiamonds) {
    // Without a table only the display is skipped; the caller still has its sums.
    if (!table) return;
    int totalCoins = 0, totalDiamonds = 0;
    for (int k = 0; k < Steps; ++k) {
        table->ChangeUpgradePrice(k, coins[size_t(k)], diamonds[size_t(k)]);
        totalCoins += coins[size_t(k)];
        totalDiamonds += diamonds[size_t(k)];
    }
    table->ChangeUpgradePrice(Steps, totalCoins, totalDiamonds);
    // With coins {100, 250, 400}, indexes 0 to 2 take the steps, index 3 the total of 750 and
    // index 4 the achievement coins, negated because they offset the cost.
    table->ChangeUpgradePrice(Steps + 1, -achievementCoins, -achievementDiamonds);
}
