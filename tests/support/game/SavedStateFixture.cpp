/*
 * Puts the static state that the data layer reads under a test's control. SetUp installs the log
 * capture, the fake clock and a store in a new temporary folder, then resets the data layer;
 * TearDown resets it again and closes the store before deleting the folder that holds its file. In
 * between, a test either fills the memory assets with AddFixtureMap or switches to the files on
 * disk with UseShippedAssets.
 */
#include "BuildPaths.h"
#include "support/game/SavedStateFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "accounts/screens/RemoteDiffResolver.h"
#include "accounts/VelmoraFirebaseAuthentication.h"
#include "data/AccountLink.h"
#include "data/CommonDataManager.h"
#include "data/CommonVariables.h"
#include "data/MapRequirementsInfo.h"
#include "data/SaveManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "services/RemoteConfigContainer.h"
#include "support/TempFolder.h"
#include "support/game/AnalyticsHubReset.h"

namespace {

// Runs in both SetUp and TearDown: these values belong to classes, not to the fixture object, so
// they would otherwise carry over from one test to the next.
void ResetDataLayer() {
    RemoteConfigContainer::Clear();
    RemoteDiffResolver::userDataSynchroned = false;
    SaveManager::ReleaseStorageService();
    SaveManager::SetApplicationVersion("1.0.0");
    AccountLink::SetStorageMaker(nullptr);
    MapRequirementsInfo::SetInstance(nullptr);
    ClearAnalyticsHub();
}

}  // namespace

int64_t SavedStateFixture::NowUtcTicks() { return engine::DateTime(2024, 3, 15, 10, 20, 30).Ticks(); }

void SavedStateFixture::SetUp() {
    RuntimeFixture::SetUp();
    logs = std::make_unique<engine::LogCapture>();
    // The offset is 108,000,000,000 ticks, so local time reads 13:20:30 while UTC reads 10:20:30.
    clock = std::make_shared<engine::FakeClock>(NowUtcTicks(), kOffsetTicks);
    engine::Clock::Set(clock);
    folder = engine::testing::MakeTempFolder("data_tests");
    // A fatal failure leaves SetUp here, before a store could be opened at a path with no folder
    // in front.
    ASSERT_FALSE(folder.empty());
    engine::PreferenceStore::OpenShared(folder + "/preferences.sqlite");
    ResetDataLayer();
}

void SavedStateFixture::TearDown() {
    RuntimeFixture::TearDown();
    ResetDataLayer();
    engine::PreferenceStore::CloseShared();
    std::error_code ec;
    // This overload puts a failure in ec instead of throwing; ec is not read, so a folder that
    // cannot be removed does not fail the test.
    std::filesystem::remove_all(folder, ec);
    engine::Clock::Set(nullptr);
    logs.reset();
}

void SavedStateFixture::UseShippedAssets() {
    engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(ASSETS_DIR));
}

// The tables go to two places: type maps and upgradables under the map's number, the three info
// lists and the levels under dataFolder when one is given. For map 2 with no dataFolder both are
// Data/Map02/; with "Shared" the second becomes Data/Shared/.
void SavedStateFixture::AddFixtureMap(int mapID, int levelCount, const std::string& dataFolder) {
    const std::string plain = engine::Format("Data/Map{0:D2}/", mapID);
    const std::string dynamic = "Data/" + (dataFolder.empty() ? engine::Format("Map{0:D2}", mapID) : dataFolder) + "/";
    auto& a = Assets();
    a.Add(plain + "FoodTypeMap", R"({"foodTypeEntries": [
        {"prefabName": "Pide", "foodData": {"foodTypePart1": 2, "foodTypePart2": 0}},
        {"prefabName": "Hamsi", "foodData": {"foodTypePart1": 2, "foodTypePart2": 1}},
        {"prefabName": "Cay", "foodData": {"foodTypePart1": 1, "foodTypePart2": 0}},
        {"prefabName": "Plate", "foodData": {"foodTypePart1": 0, "foodTypePart2": 0}}]})");
    a.Add(plain + "SlotTypeMap", R"({"slotTypeEntries": [
        {"slotType": 2, "slotName": "Oven"}, {"slotType": 1, "slotName": "TeaPot"}, {"slotType": 3, "slotName": "Counter"}]})");
    a.Add(plain + "InteriorTypeMap", R"({"interiorTypeEntries": [
        {"interiorItemType": 1, "interiorName": "Chairs"}, {"interiorItemType": 11, "interiorName": "Rug"}]})");
    a.Add(plain + "SlotUpgradeStartMap", R"({"slotUpgradeEntries": [{"slotType": 3, "slotStartId": 2}]})");
    a.Add(plain + "LevelBasedUpgradables", R"({"LevelBasedItems": [
        {"ItemType": {"foodTypePart1": 2, "foodTypePart2": 0}, "itemValue": 1},
        {"ItemType": {"foodTypePart1": 2, "foodTypePart2": 1}, "itemValue": 3, "TutorialDisabled": true}]})");
    a.Add(plain + "SlotLevelBasedUpgradables", R"({"LevelBasedItems": [
        {"LevelBasedItemName": 2, "itemValue": 2}, {"LevelBasedItemName": 1, "itemValue": 4}]})");
    a.Add(dynamic + "ItemInfoList", R"({"ItemInfos": [
        {"ItemFoodType": {"foodTypePart1": 2, "foodTypePart2": 0}, "FirstDetail": [20, 24], "PriceInCoins": [0, 150]}]})");
    a.Add(dynamic + "SlotInfoList", R"({"SlotInfos": [{"SlotType": 2, "FirstDetail": [1, 2], "SecondDetail": [6, 5]}]})");
    a.Add(dynamic + "InteriorInfoList", R"({"InteriorInfos": [{"ItemType": 1, "FirstDetail": [0, 2]}]})");
    // This opening does not pass through Format, so its braces are single; in the loop below
    // doubled braces stand for literal ones.
    std::string levels = R"({"firstLevelToLastCustomerWaitTimeChange": 25, "LevelList": [)";
    for (int i = 0; i < levelCount; ++i) {
        if (i) levels += ",";
        // Goals rise by ten from level to level: a count of 3 gives 10, 20 and 30. A count of 0
        // leaves an empty but valid list.
        levels += engine::Format(R"({{"goalPrice": {0}, "CustomerDatas": [{{"CustomerCreationTime": 1.5,
            "AcceptedItems": [{{"NewItemTypesEnum": [{{"foodTypePart1": 1, "foodTypePart2": 0}}]}}]}}]}})",
                                 (i + 1) * 10);
    }
    levels += "]}";
    a.Add(dynamic + "LevelInfoList", levels);
}
