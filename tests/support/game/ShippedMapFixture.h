#pragma once
// A map's level scene as shipped: the scene, its templates, figures, tables and texts load from
// the assets (English texts), the saved state is fresh, and stand-ins take the place of the
// screens of other subsystems (level menus, head-up display, result screen, reward lists).
// The headless player plays it through pointer events.
//   class Map02PlayTest : public ShippedMapFixture { void SetUp() override { ShippedMapFixture::SetUp(); LoadMap(2); } };
#include <memory>
#include <string>

#include "RuntimeFixture.h"
#include "engine/core/Component.h"
#include "engine/util/LogCapture.h"
#include "support/game/KitchenBot.h"

class GamePlayController;

// The result screen's share of a level: the level's coins go to the wallet when it has ended.
class ResultStandIn : public engine::Component {
public:
    int ended = 0;
    int lastEarnings = 0;
    int lastStars = 0;
    void Start() override;
    void OnDestroy() override;

private:
    void Paid();
};

class ShippedMapFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads "Map{0:D2}" and runs its first frame; controller is the scene's level controller.
    void LoadMap(int mapID);
    // A player stepping 60 frames a second.
    KitchenBot Bot();
    // Every error line logged since the test began.
    std::string Errors() const;
    // Frames until the result screen has been paid once more; false after two seconds.
    bool WaitForTheResult();

    std::unique_ptr<engine::LogCapture> logs;
    GamePlayController* controller = nullptr;
    ResultStandIn* result = nullptr;

private:
    void AddTheServicesOfOtherScreens();
    std::string folder;
};
