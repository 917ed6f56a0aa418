// A two-item order in the window: both items stand in the seat's order box, apart.
#include "platform/fixtures/KitchenWindowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/TipCell.h"
#include "menus/MenuSystem.h"

namespace {

using engine::GameObject;

// Plays a level until some customer orders two items, then compares the rectangles of those items.
// The seat is found by polling the customer cells after every frame, so the test depends on the
// order's size and not on which seat gets it. Rectangles are read before the screenshot and
// compared after it.
class OrderBoxScreenshotTest : public KitchenWindowFixture {};

TEST_F(OrderBoxScreenshotTest, TheItemsOfATwoItemOrderStandApartInTheBox) {
    platform->Launch("Map01");
    platform->Step(kFrame);
    GamePlayController* level = GamePlayController::Instance.Get();
    ASSERT_NE(level, nullptr);
    if (IScreenStack* menus = level->menuSystem.Get()) menus->ShowScreen("GameMenu", 0.0f);
    level->StartTheGame(16);  // level 17: two-item orders

    CustomerCell* seat = nullptr;
    // Gives up after 5400 frames; seat then stays null and the assertion below reports it.
    for (int frame = 0; frame < 60 * 90 && !seat; ++frame) {
        platform->Step(kFrame);
        for (CustomerCell* cell : level->gameObject().parent()->GetComponentsInChildren<CustomerCell>())
            if (cell->expectedItems.size() == 2) seat = cell;
    }
    ASSERT_NE(seat, nullptr) << "a customer ordered two items";
    for (int i = 0; i < 30; ++i) platform->Step(kFrame);
    // Checked again because the game ran on for 30 frames, and the loop below indexes items 0 and
    // 1.
    ASSERT_EQ(seat->expectedItems.size(), 2u);

    engine::Rect boxes[2];
    for (int i = 0; i < 2; ++i) {
        DragAndDropItem* item = seat->expectedItems[size_t(i)].Get();
        ASSERT_NE(item, nullptr);
        engine::RectTransform* rect = engine::RectTransform::Of(*item->RootTransform());
        ASSERT_NE(rect, nullptr);
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 are diagonally opposite, the minimum and the maximum of the rectangle.
        boxes[i] = engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
    // Taken before the overlap check, so the picture is there to look at when that check fails.
    SDL_Surface* shot = Screenshot("kitchen_two_item_order.png");
    ASSERT_NE(shot, nullptr);
    SDL_FreeSurface(shot);
    EXPECT_FALSE(boxes[0].Overlaps(boxes[1])) << boxes[0].x << "," << boxes[0].y << " " << boxes[0].width << " and "
                                               << boxes[1].x << "," << boxes[1].y << " " << boxes[1].width;
}

}  // namespace
