// The tea pot lifts and tilts its lid while its tea brews and puts it back when it is done.
#include <gtest/gtest.h>

#include "kitchen/PreparedItem.h"
#include "kitchen/TeaPotCell.h"
#include "kitchen/fixtures/MachineFixture.h"

using State = PreparedItemCell::CellAnimState;

class TeaPotCellTest : public MachineFixture {};

// Spawning the tea on the pot is enough to start the lift. StartDeactive is the state at rest: the
// pot leaves it as the lift begins and is back in it once the lid has returned.
TEST_F(TeaPotCellTest, TheLidLiftsWhileTheTeaBrewsAndComesBack) {
    engine::GameObject* lid = nullptr;
    auto* pot = AddStation<TeaPotCell>("Demlik", {0.0f, 0.0f}, [&lid](TeaPotCell& p) {
        p.cellType = DragAndDropCell::CellType::DragAndDrop;
        p.acceptedFoodTypeDatas = {Kofte};
        p.preparationTime = 1;
        p.amountToMoveXAxis = 20;
        p.amountToMoveYAxis = 10;
        p.rotationVal = 30.0f;
        // The lid is created beside the pot, under the same parent, and is not passed to it; the
        // pot has to find it by the end of the first frame.
        lid = engine::GameObject::Create("TeaTop", p.gameObject().parent());
        lid->transform().localPosition = engine::Vector3(5.0f, 5.0f, 0.0f);
    });
    Frame(kDt);
    ASSERT_EQ(pot->teaTopTransform.Get(), lid);

    auto* tea = static_cast<PreparedItem*>(SpawnOn(Kofte, pot));
    EXPECT_EQ(pot->cellAnimState, State::EndDeactive) << "the state moves on at once";
    // The lid moves by the two amounts, 5 + 20 = 25 and 5 + 10 = 15, and turns backwards by 30
    // degrees, which reads as 360 - 30 = 330.
    Frame(0.1f);
    EXPECT_FLOAT_EQ(lid->transform().localPosition.x, 25.0f);
    EXPECT_FLOAT_EQ(lid->transform().localPosition.y, 15.0f);
    EXPECT_FLOAT_EQ(lid->transform().localRotationZ, 330.0f);

    TicksUntil([tea] { return tea->isPrepared; });
    Frame(0.1f);
    EXPECT_EQ(pot->cellAnimState, State::StartDeactive);
    EXPECT_FLOAT_EQ(lid->transform().localPosition.x, 5.0f);
    EXPECT_NEAR(lid->transform().localRotationZ, 0.0f, 1e-3f);

    pot->CellAnimationForPreparedItem(false);  // not lifted: nothing happens
    EXPECT_EQ(pot->cellAnimState, State::StartDeactive);
}
