// The page buttons of the shipped main menu: the next page opens at experience level 30, and
// every map of the game sits on a page.
#include <string>

#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "engine/ui/Image.h"
#include "menus/MapButton.h"
#include "menus/MapsMenuController.h"
#include "menus/fixtures/MenuPagesFixture.h"
#include "support/MapsWithAKitchen.h"

namespace {

class MapsMenuControllerTest : public MenuPagesFixture {};

TEST_F(MapsMenuControllerTest, BelowLevel30TheNextPageIsLockedAndSaysWhy) {
    Open("MainMenu", 29);
    EXPECT_FALSE(PageButton("PreviousButton")->activeSelf());
    EXPECT_TRUE(PageButton("NextButton")->activeSelf());
    EXPECT_TRUE(PageButton("NextButton/Lock")->GetComponent<engine::Image>()->enabled());
    Click("NextButton");
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Top(), "NoExperiencePopupMenu");
    Run(3.0f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(MapsMenuControllerTest, AtLevel30TheNextButtonLoadsTheSecondPage) {
    Open("MainMenu", 30);
    EXPECT_FALSE(PageButton("NextButton/Lock")->GetComponent<engine::Image>()->enabled());
    Click("NextButton");
    Frame();
    EXPECT_EQ(Top(), "LoadingScreenPopup");
    EXPECT_EQ(CommonVariables::Instance->LastActiveTurkeyMap, "MainMenu02");
    Run(1.0f);
    EXPECT_EQ(ActiveScene(), "MainMenu") << "the load waits 1.5 s";
    EXPECT_TRUE(RunUntilScene("MainMenu02", 1.0f));
}

// Every map has its kitchen, and no page says it is coming later.
TEST_F(MapsMenuControllerTest, AllTwentyOneMapsAreOnThePagesAndEveryOneIsOpen) {
    EXPECT_EQ(MapsWithAKitchen().size(), 21u);
    int maps = 0;
    for (const char* scene : {"MainMenu", "MainMenu02"}) {
        Open(scene, 1);
        for (MapButton* map : Find("MainMenu/MenuCanvas/MapsMenu/TurkeyMap")->GetComponentsInChildren<MapButton>()) {
            ++maps;
            EXPECT_FALSE(map->isUnderConstruction) << map->MapText();
            EXPECT_TRUE(HasAKitchen(map->mapID)) << map->MapText();
        }
    }
    EXPECT_EQ(maps, 21);
}

}  // namespace
