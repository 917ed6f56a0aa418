// The oven shovel slides in while its item cooks and out when it is done, only from the
// phase each slide belongs to.
#include <gtest/gtest.h>

#include "kitchen/DragAndDropItem.h"
#include "kitchen/OvenShovelCell.h"
#include "kitchen/PreparedItem.h"
#include "kitchen/fixtures/MachineFixture.h"

using State = PreparedItemCell::CellAnimState;

// Puts a Kofte on a shovel station and follows the shovel's sideways offset and animation phase
// while the item cooks. The phases run in a ring: StartDeactive at rest, StartActive sliding in,
// EndDeactive resting inside, EndActive sliding out, then StartDeactive again. Offsets are
// measured from the position the shovel has after its first frame.
class OvenShovelCellTest : public MachineFixture {
protected:
    OvenShovelCell* shovel = nullptr;
    engine::Vector3 home;

    void SetUp() override {
        MachineFixture::SetUp();
        shovel = AddStation<OvenShovelCell>("Kurek", {-200.0f, 0.0f}, [](OvenShovelCell& s) {
            s.cellType = DragAndDropCell::CellType::DragAndDrop;
            s.acceptedFoodTypeDatas = {Kofte};
            s.preparationTime = 2;
        });
        Frame(kDt);
        home = shovel->RootTransform()->transform().localPosition;
    }
    float Offset() const { return shovel->RootTransform()->transform().localPosition.x - home.x; }
};

TEST_F(OvenShovelCellTest, SlidesInWhileCookingAndOutWhenDone) {
    AddSoundManager();
    auto* kofte = static_cast<PreparedItem*>(SpawnOn(Kofte, shovel));
    EXPECT_EQ(shovel->cellAnimState, State::StartActive);
    // Five frames of 0.1 s make 0.5 s, enough to complete the slide at its full offset of 170.
    Frames(5, 0.1f);  // 0.4 s of slide
    EXPECT_FLOAT_EQ(Offset(), 170.0f);
    EXPECT_EQ(shovel->cellAnimState, State::EndDeactive);

    TicksUntil([kofte] { return kofte->isPrepared; });
    EXPECT_EQ(shovel->cellAnimState, State::EndActive);
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(Offset(), 0.0f);
    EXPECT_EQ(shovel->cellAnimState, State::StartDeactive);
    const auto posted = Sound().PostedEvents();
    // Each sound is posted once per cycle, not once per frame of the slide.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "Shovel_In"), 1);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "Shovel_Out"), 1);
}

TEST_F(OvenShovelCellTest, AnAnimationCallOutOfItsPhaseDoesNothing) {
    shovel->CellAnimationForPreparedItem(false);  // out, while not in
    EXPECT_EQ(shovel->cellAnimState, State::StartDeactive);
    shovel->CellAnimationForPreparedItem(true);
    shovel->CellAnimationForPreparedItem(true);  // in again while sliding in
    // The refused call is dropped and not remembered: after the slide-in completes, the shovel
    // does not go out by itself.
    shovel->CellAnimationForPreparedItem(false);  // out before the slide-in has completed
    EXPECT_EQ(shovel->cellAnimState, State::StartActive);
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(Offset(), 170.0f) << "the shovel stays in";
}

TEST_F(OvenShovelCellTest, AFlushPutsTheShovelBackAtOnceAndEndsItsSlide) {
    SpawnOn(Kofte, shovel);
    // One frame covers 0.1 s of the 0.4 s slide, so the reset catches the shovel on its way.
    Frame(0.1f);
    kitchen.controller->CallOnResetGameMechanics();
    EXPECT_FLOAT_EQ(Offset(), 0.0f);
    // This is time enough for the old slide to finish, so a slide still running would carry the
    // shovel away from home again.
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(Offset(), 0.0f) << "the slide that was under way is over";
    EXPECT_EQ(shovel->cellAnimState, State::StartDeactive);
}
