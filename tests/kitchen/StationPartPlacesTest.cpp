// Stations that remember where one of their parts stands (the tea pot's lid, the oven shovel, a
// customer figure's pictures) read that place where the part's rect puts it, through their whole
// cycle and after a reset; and a tap still waiting when the level resets makes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/pool/ObjectPool.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "kitchen/Customer.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/OneTapCell.h"
#include "kitchen/OvenShovelCell.h"
#include "kitchen/PreparedItem.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/TeaPotCell.h"
#include "kitchen/fixtures/MachineFixture.h"
#include "support/UiTestDriver.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A station root of 200 x 200 at (300, -100), its station object, and one part placed by a rect
// anchored to the root's upper-left corner at (30, -20): local place (-70, 80).
std::string StationData(const std::string& station, const std::string& part) {
    return R"({"name": "Station", "rect": {"anchoredPosition": [300, -100], "sizeDelta": [200, 200]},
        "children": [
          {"name": "StationCell", "rect": {"sizeDelta": [200, 200]},
           "components": [{"type": "Image", "sprite": "station", "raycastTarget": true}, )" +
           station + R"(]},
          {"name": ")" + part + R"(", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1],
           "anchoredPosition": [30, -20], "sizeDelta": [60, 40]}}]})";
}

const Vector3 kPartPlace(-70.0f, 80.0f, 0.0f);

struct PartCase {
    const char* name;
    // Builds the station from data; returns the part whose place the station keeps.
    std::function<GameObject*(MachineFixture&)> build;
    // Runs the station's cycle; calls check(expected) at each stage.
    std::function<void(MachineFixture&, GameObject& part, const std::function<void(Vector3, const char*)>& check)>
        cycle;
    // What brings the part back after the reset, when the reset put it away (none: nothing).
    std::function<void()> afterReset = nullptr;
};
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class StationPartPlacesTest : public MachineFixture, public ::testing::WithParamInterface<PartCase> {
public:
    // The station tree of the data, woken under the stations as a scene load wakes it.
    GameObject* BuildFromData(const std::string& path, const std::string& json) {
        Assets().Add(path, json);
        const GameObject* original = engine::Resources::Load<GameObject>(path);
        EXPECT_NE(original, nullptr) << path;
        return original ? engine::Instantiate(original, stations) : nullptr;
    }
    using MachineFixture::Assets;
    using MachineFixture::Frame;
    using MachineFixture::Frames;
    using MachineFixture::SpawnOn;
    using MachineFixture::TicksUntil;
    using MachineFixture::Kofte;
    void ResetTheLevel() { kitchen.controller->CallOnResetGameMechanics(); }
    GameObject* Stations() const { return stations; }
};

TEST_P(StationPartPlacesTest, ThePartStandsWhereItsRectSaysThroughTheCycleAndAfterAReset) {
    GameObject* part = GetParam().build(*this);
    ASSERT_NE(part, nullptr);
    auto check = [part](Vector3 expected, const char* stage) {
        EXPECT_NEAR(part->transform().localPosition.x, expected.x, 1e-3f) << stage;
        EXPECT_NEAR(part->transform().localPosition.y, expected.y, 1e-3f) << stage;
    };
    check(kPartPlace, "as built");
    Frame(kDt);
    check(kPartPlace, "after the first frame");
    GetParam().cycle(*this, *part, check);
    ResetTheLevel();
    if (GetParam().afterReset) GetParam().afterReset();
    Frame(kDt);
    check(kPartPlace, "after a reset");
}

INSTANTIATE_TEST_SUITE_P(
    Stations, StationPartPlacesTest,
    ::testing::Values(
        PartCase{"TeaPotLid",
                 [](MachineFixture& f) {
                     auto& t = static_cast<StationPartPlacesTest&>(f);
                     GameObject* root = t.BuildFromData(
                         "Prefabs/Test/TeaPot",
                         StationData(R"({"type": "TeaPotCell", "cellType": "DragAndDrop",
                             "acceptedFoodTypeDatas": ["Food_1"], "preparationTime": 1, "TeaPotObjectName": "TeaTop",
                             "amountToMoveXAxis": 110, "amountToMoveYAxis": 0, "rotationVal": 30})",
                                     "TeaTop"));
                     return root ? root->Find("TeaTop") : nullptr;
                 },
                 [](MachineFixture& f, GameObject& lid, const std::function<void(Vector3, const char*)>& check) {
                     auto& t = static_cast<StationPartPlacesTest&>(f);
                     auto* pot = lid.parent()->Find("StationCell")->GetComponent<TeaPotCell>();
                     auto* tea = static_cast<PreparedItem*>(t.SpawnOn(StationPartPlacesTest::Kofte, pot));
                     t.Frame(0.1f);
                     check(kPartPlace + Vector3(110.0f, 0.0f, 0.0f), "while brewing");
                     t.TicksUntil([tea] { return tea->isPrepared; });
                     t.Frame(0.1f);
                     check(kPartPlace, "once brewed");
                     t.SpawnOn(StationPartPlacesTest::Kofte, pot);  // brewing again when the level resets
                     t.Frame(0.1f);
                 }},
        PartCase{"OvenShovel",
                 [](MachineFixture& f) {
                     auto& t = static_cast<StationPartPlacesTest&>(f);
                     // The shovel slides its own root: the part is the root of the station object.
                     GameObject* root = t.BuildFromData(
                         "Prefabs/Test/Shovel",
                         R"({"name": "Station", "rect": {"anchoredPosition": [300, -100], "sizeDelta": [200, 200]},
                             "children": [{"name": "Shovel", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                               "anchoredPosition": [30, -20], "sizeDelta": [60, 40]},
                               "children": [{"name": "ShovelCell", "rect": {"sizeDelta": [60, 40]},
                                 "components": [{"type": "Image", "sprite": "station", "raycastTarget": true},
                                   {"type": "OvenShovelCell", "cellType": "DragAndDrop",
                                    "acceptedFoodTypeDatas": ["Food_1"], "preparationTime": 1,
                                    "amountToMoveXAxis": 170}]}]}]})");
                     return root ? root->Find("Shovel") : nullptr;
                 },
                 [](MachineFixture& f, GameObject& shovelRoot, const std::function<void(Vector3, const char*)>& check) {
                     auto& t = static_cast<StationPartPlacesTest&>(f);
                     auto* shovel = shovelRoot.Find("ShovelCell")->GetComponent<OvenShovelCell>();
                     auto* kofte = static_cast<PreparedItem*>(t.SpawnOn(StationPartPlacesTest::Kofte, shovel));
                     t.Frames(5, 0.1f);
                     check(kPartPlace + Vector3(170.0f, 0.0f, 0.0f), "slid in");
                     t.TicksUntil([kofte] { return kofte->isPrepared; });
                     t.Frames(5, 0.1f);
                     check(kPartPlace, "slid out");
                     t.SpawnOn(StationPartPlacesTest::Kofte, shovel);  // in again when the level resets
                     t.Frames(2, 0.1f);
                 }},
        PartCase{"CustomerPictures",
                 [](MachineFixture& f) {
                     auto& t = static_cast<StationPartPlacesTest&>(f);
                     // A figure comes from its pool; a reset sends it back and the next spawn
                     // takes the same figure.
                     t.Assets().Add("Customers/Customer_Test",
                                    R"({"name": "Figure", "rect": {"sizeDelta": [200, 200]},
                                        "components": [{"type": "Customer", "direction": "WEST"}],
                                        "children": [{"name": "Sprites", "rect": {"anchorMin": [0, 1],
                                          "anchorMax": [0, 1], "anchoredPosition": [30, -20],
                                          "sizeDelta": [60, 40]}}]})");
                     engine::ObjectPool::CreatePool("Customers/Customer_Test",
                                                    engine::Resources::Load<GameObject>("Customers/Customer_Test"), 1, 1);
                     GameObject* figure = engine::ObjectPool::Spawn("Customers/Customer_Test", t.Stations());
                     return figure ? figure->Find("Sprites") : nullptr;
                 },
                 [](MachineFixture& f, GameObject& sprites, const std::function<void(Vector3, const char*)>& check) {
                     // A walk bobs the pictures; the figure's return to its pool and its next
                     // spawn put them back.
                     sprites.transform().localPosition = kPartPlace + Vector3(0.0f, 12.0f, 0.0f);
                     GameObject* figure = sprites.parent();
                     figure->SetActive(false);
                     figure->SetActive(true);
                     check(kPartPlace, "spawned again");
                     sprites.transform().localPosition = kPartPlace + Vector3(0.0f, 12.0f, 0.0f);
                     (void)f;
                 },
                 [] { engine::ObjectPool::Spawn("Customers/Customer_Test"); }}),
    [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

class TapResetTest : public MachineFixture {};

TEST_F(TapResetTest, ATapPressedJustBeforeARestartLeavesNothingInTheRestartedLevel) {
    Group drinks = AddHolderGroup("Icecek", SlotType::IngredientSlot, 2, Ayran);
    auto* tap = AddStation<OneTapCell>("AyranMakinesi", {300.0f, 200.0f}, [&drinks](OneTapCell& t) {
        t.foodTypeID = Ayran;
        t.targetSlotParent = drinks.upgrader;
    });
    Frame(kDt);
    engine::UiTestDriver ui([this] { Frame(0.05f); });
    ui.TapObject(&tap->gameObject());  // pressed: the item comes 0.1 s later
    ASSERT_TRUE(tap->tapLock);
    kitchen.controller->CallOnResetGameMechanics();  // the restart, within that 0.1 s
    EXPECT_FALSE(tap->tapLock);
    Frames(5, 0.1f);
    EXPECT_TRUE(ItemsOnGroup(drinks).empty()) << "the press of the ended level made an item";

    ui.TapObject(&tap->gameObject());  // the restarted level's own tap still works
    Frames(2, 0.1f);
    EXPECT_EQ(ItemsOnGroup(drinks).size(), 1u);
}
