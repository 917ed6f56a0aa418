// A grill lays its item out mirrored, tilted and shrunk by its side and tilt.
#include <gtest/gtest.h>

#include "kitchen/BarbequeCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/PreparedItem.h"
#include "kitchen/fixtures/MachineFixture.h"

class BarbequeCellTest : public MachineFixture {};

TEST_F(BarbequeCellTest, SideAndTiltDecideTheItemsLayout) {
    struct Case {
        bool isOnRight;
        float rotationVal;
        float turn;
        engine::Vector3 scale;
    };
    // The side sets the sign of the turn and mirrors x; a tilt of 15 shrinks to 0.95. So a right
    // grill tilted by 15 turns its item by 15 and scales x by -0.95, while a left one turns it by
    // -15 and keeps x positive.
    const Case cases[]{
        {true, 15.0f, 15.0f, {-0.95f, 0.95f, 0.95f}},
        {true, 0.0f, 0.0f, {-1.0f, 1.0f, 1.0f}},
        {false, 15.0f, -15.0f, {0.95f, 0.95f, 0.95f}},
        {false, 0.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
    };
    // Gives each grill a name of its own, as all four are added within one test.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "right " << c.isOnRight << " tilt " << c.rotationVal);
        auto* grill = AddStation<BarbequeCell>("Mangal" + std::to_string(index++), {0.0f, 0.0f}, [&c](BarbequeCell& g) {
            g.cellType = DragAndDropCell::CellType::DragAndDrop;
            g.acceptedFoodTypeDatas = {Kofte};
            g.preparationTime = 3;
            g.isOnRight = c.isOnRight;
            g.rotationVal = c.rotationVal;
        });
        DragAndDropItem* kofte = SpawnOn(Kofte, grill);
        ASSERT_NE(kofte, nullptr);
        // Layout is read from the item's root transform, whereas the z scale below comes from the
        // scale the item remembers as its initial one.
        const engine::Transform& root = kofte->RootTransform()->transform();
        EXPECT_FLOAT_EQ(root.localRotationZ, c.turn);
        EXPECT_FLOAT_EQ(root.localScale.x, c.scale.x);
        EXPECT_FLOAT_EQ(root.localScale.y, c.scale.y);
        EXPECT_FLOAT_EQ(kofte->initialScaleOfTheItem.z, c.scale.z);
        EXPECT_TRUE(static_cast<PreparedItem*>(kofte)->prepareLock) << "the grill cooks what it lays out";
    }
}
