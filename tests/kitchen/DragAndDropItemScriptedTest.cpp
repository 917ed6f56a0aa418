// A whole drag as a player makes it: real pointer events through the hit test, from an
// ingredient source filled at the level start onto a plate.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/IngredientCell.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/PlateCell.h"
#include "kitchen/fixtures/DragDropFixture.h"

using engine::Vector2;

class DragAndDropItemScriptedTest : public DragDropFixture {};

TEST_F(DragAndDropItemScriptedTest, AnIngredientDraggedFromItsSourceLandsOnThePlateAtItsPlace) {
    auto* source = AddStation<IngredientCell>("DomatesKasasi", {-400.0f, 0.0f},
                                              [](IngredientCell& s) { s.foodTypeID = Domates; });
    auto* plateSpot = AddStation<ItemHolderCell>("TabakYeri", {300.0f, 100.0f}, [](ItemHolderCell& h) {
        h.cellType = DragAndDropCell::CellType::DragAndDrop;
        h.acceptedFoodTypeDatas = {Servis};
    });
    DragAndDropItem* plate = SpawnOn(Servis, plateSpot);
    auto* plateCell = plate->RootTransform()->GetComponentInChildren<PlateCell>();
    Frame(kDt);
    StartLevelInFrame(kitchen, 1);
    Frames(2, kDt);

    // The level start filled the source: the takeable piece under a locked copy.
    std::vector<DragAndDropItem*> pieces = ItemsOn(source);
    ASSERT_EQ(pieces.size(), 2u);
    DragAndDropItem* piece = pieces[0];
    EXPECT_TRUE(HitTestable(piece));
    EXPECT_TRUE(pieces[1]->raycastLock);
    EXPECT_FALSE(HitTestable(pieces[1]));
    recorder->reports.clear();

    const Vector2 press = Center(&piece->gameObject());
    ui.Press(press);
    ASSERT_EQ(DragAndDropItem::draggedItem.Get(), piece);
    EXPECT_EQ(piece->CurrentTypeID(), Domates);
    EXPECT_EQ(piece->GetComponent<engine::Image>()->sprite.name, "domates_hand");
    const engine::Vector3 atPress = piece->RootTransform()->transform().position();

    ui.Move(press + Vector2(6.0f, 0.0f));  // below the drag threshold: no drag event yet
    EXPECT_EQ(piece->RootTransform()->transform().position(), atPress);
    ui.Move(press + Vector2(12.0f, 0.0f));
    EXPECT_FLOAT_EQ(piece->RootTransform()->transform().position().x, atPress.x + 12.0f);

    const Vector2 overPlate = FingerFor(piece, &plateCell->gameObject());
    ui.Move(Vector2::Lerp(press, overPlate, 0.5f));
    ui.Move(overPlate);
    EXPECT_EQ(DragAndDropItem::hoveredCell.Get(), plateCell);
    EXPECT_FLOAT_EQ(plate->RootTransform()->transform().localScale.x, 1.1f);

    ui.Release(overPlate);

    ASSERT_EQ(piece->RootTransform()->parent()->name, "Place0");
    EXPECT_EQ(piece->GetComponent<engine::Image>()->sprite.name, "domates_place1");
    EXPECT_TRUE(piece->raycastLock);
    EXPECT_FLOAT_EQ(plate->RootTransform()->transform().localScale.x, 1.0f);
    EXPECT_EQ(plate->GetPriceOfTheItem(), 15);
    EXPECT_FALSE(DragAndDropItem::draggedItem);
    EXPECT_FALSE(DragAndDropItem::hoveredCell);

    // The source shows two pieces again: the locked copy and a new takeable piece over it.
    pieces = ItemsOn(source);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(pieces[0]->raycastLock);
    EXPECT_TRUE(HitTestable(pieces[1]));
    const auto dropped = ReportsOf(TutorialEvent::ItemDropped);
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_EQ(dropped[0].source.Get(), piece->RootTransform());
    EXPECT_EQ(dropped[0].destination.Get(), plate->RootTransform());
    EXPECT_EQ(dropped[1].source.Get(), pieces[1]->RootTransform());
    EXPECT_EQ(dropped[1].destination.Get(), source->RootTransform());
}
