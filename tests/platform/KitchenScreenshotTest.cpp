// Each kitchen from map 2 on in the window, in play on its last level with every station open:
// a screenshot is kept in the test output folder, the stations stand apart from one another
// and from the seats, inside the safe margin and below the head-up display's strip, and the
// head-up display's counts stand on one line inside their panels.
#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "data/CommonDataManager.h"
#include "data/LevelUnlockInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "kitchen/Cell.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/IScreenStack.h"
#include "kitchen/PlateCell.h"
#include "kitchen/TipCell.h"
#include "menus/MenuManager.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/fixtures/GameWindowFixture.h"
#include "support/game/KitchenBot.h"
#include "support/MapsWithAKitchen.h"

namespace {

using engine::GameObject;
using engine::Rect;

// A rectangle in reference pixels of the kitchen's canvas (1920 x 1080, origin bottom left).
Rect ReferenceRect(GameObject& object, const Rect& canvas) {
    engine::RectTransform* rect = engine::RectTransform::Of(object);
    if (!rect) return {};
    const auto c = rect->GetWorldCorners();
    const float sx = 1920.0f / canvas.width, sy = 1080.0f / canvas.height;
    return Rect::MinMaxRect((c[0].x - canvas.x) * sx, (c[0].y - canvas.y) * sy, (c[2].x - canvas.x) * sx,
                            (c[2].y - canvas.y) * sy);
}

class KitchenScreenshotTest : public GameWindowFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        SaveManager::Init();
        GameObject::Create("CommonData")->AddComponent<CommonDataManager>();
        // Every level won once: every station of the kitchen is open.
        LevelUnlockInfo stars(40);
        for (int& star : stars.LevelStars) star = 1;
        SaveManager::SaveLevelUnlockInfo(MapText(), stars);
        SaveManager::SaveIsMapPurchased(MapText(), true);
    }
    void TearDown() override {
        GameWindowFixture::TearDown();
        CommonDataManager::Instance.Reset();
    }
    std::string MapText() const { return engine::Format("Map{0:D2}", GetParam()); }
};

TEST_P(KitchenScreenshotTest, TheKitchenInPlayShowsEveryStationApart) {
    platform->Launch(MapText());
    platform->Step(kFrame);
    GamePlayController* level = GamePlayController::Instance.Get();
    ASSERT_NE(level, nullptr);
    if (IScreenStack* menus = level->menuSystem.Get()) menus->ShowScreen("GameMenu", 0.0f);
    level->StartTheGame(39);
    KitchenBot bot([this] { platform->Step(kFrame); });
    for (int i = 0; i < 260; ++i) bot.Think();  // about 30 s of play: customers, orders, food on the stations

    GameObject* canvasObject = level->gameObject().Find("KitchenCanvas");
    ASSERT_NE(canvasObject, nullptr);
    engine::RectTransform* canvasRect = engine::RectTransform::Of(*canvasObject);
    ASSERT_NE(canvasRect, nullptr);
    const auto cc = canvasRect->GetWorldCorners();
    const Rect canvas = Rect::MinMaxRect(cc[0].x, cc[0].y, cc[2].x, cc[2].y);

    // Every station of the kitchen (not the plates, which are items, nor the seats).
    std::vector<std::pair<std::string, Rect>> stations;
    for (Cell* cell : level->GetComponentsInChildren<Cell>()) {
        if (dynamic_cast<PlateCell*>(cell) || dynamic_cast<CustomerCell*>(cell)) continue;
        if (DragAndDropItem::GetMainItem(cell->gameObject().parent())) continue;
        // A cell inside another station's cell is part of that station (a fryer's tap cell).
        if (cell->gameObject().parent() && cell->gameObject().parent()->GetComponent<Cell>()) continue;
        GameObject* root = cell->RootTransform() ? cell->RootTransform() : &cell->gameObject();
        GameObject* named = root->name == "Machine" && root->parent() ? root->parent() : root;
        stations.emplace_back(named->name, ReferenceRect(cell->gameObject(), canvas));
    }
    ASSERT_GE(stations.size(), 10u);
    for (size_t i = 0; i < stations.size(); ++i) {
        const auto& [name, r] = stations[i];
        EXPECT_GE(r.x, 24.0f) << name;
        EXPECT_GE(r.y, 24.0f) << name;
        EXPECT_LE(r.x + r.width, 1920.0f - 24.0f) << name;
        EXPECT_LE(r.y + r.height, 1080.0f - 110.0f) << name << " stands under the head-up display";
        for (size_t j = i + 1; j < stations.size(); ++j)
            EXPECT_FALSE(r.Overlaps(stations[j].second)) << name << " and " << stations[j].first << " overlap";
    }
    for (const auto& seat : level->customerCells) {
        ASSERT_TRUE(seat);
        const Rect s = ReferenceRect(seat->gameObject(), canvas);
        for (const auto& [name, r] : stations) EXPECT_FALSE(s.Overlaps(r)) << name << " overlaps a seat";
    }

    // Each count of the head-up display, drawn at its size, is one line inside its panel.
    auto* hud = dynamic_cast<MenuManager*>(level->menuManager.Get());
    ASSERT_NE(hud, nullptr);
    engine::FontLibrary fonts;
    for (engine::Text* text : {hud->customerNumberText.Get(), hud->inGameTotalCoinText.Get(),
                               hud->experienceNumberText.Get(), hud->experienceLevelText.Get()}) {
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->text.empty()) << text->gameObject().name;
        TTF_Font* font = fonts.Get(engine::FontLibrary::FaceForTerm(text->font), text->fontSize);
        ASSERT_NE(font, nullptr) << text->font;
        int width = 0, height = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, text->text.c_str(), &width, &height), 0);
        const Rect box = ReferenceRect(text->gameObject(), canvas);
        const Rect panel = ReferenceRect(*text->gameObject().parent(), canvas);
        const std::string name = text->gameObject().name + " \"" + text->text + "\"";
        if (text->horizontalOverflow == engine::Text::HorizontalWrapMode::Wrap) {
            EXPECT_LE(float(width), box.width) << name << " breaks into lines";
        }
        const float middle = box.x + box.width / 2.0f;
        EXPECT_GE(middle - width / 2.0f, panel.x) << name;
        EXPECT_LE(middle + width / 2.0f, panel.x + panel.width) << name;
    }

    SDL_Surface* shot = Screenshot(engine::Format("kitchen_map{0:D2}.png", GetParam()));
    ASSERT_NE(shot, nullptr);
    SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(Maps, KitchenScreenshotTest, ::testing::ValuesIn(MapsWithAKitchen(2)),
                         [](const ::testing::TestParamInfo<int>& info) { return engine::Format("Map{0:D2}", info.param); });

}  // namespace
