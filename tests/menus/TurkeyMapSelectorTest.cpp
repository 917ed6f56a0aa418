// Each main-menu page scene shows only the map group of its page number.
#include "menus/fixtures/MenuPagesFixture.h"
#include "menus/TurkeyMapSelector.h"

namespace {

// Opens each page scene directly and compares the selector's map ID with the groups shown, then
// leaves the second page by its own button.
class TurkeyMapSelectorTest : public MenuPagesFixture {};

TEST_F(TurkeyMapSelectorTest, EachPageSceneShowsOnlyItsOwnMaps) {
    Open("MainMenu", 30);
    EXPECT_EQ(TurkeyMapSelector::GetTurkeyMapID(), 1);
    EXPECT_TRUE(GroupShown(1));
    EXPECT_FALSE(GroupShown(2));

    Open("MainMenu02", 30);
    EXPECT_EQ(TurkeyMapSelector::GetTurkeyMapID(), 2);
    EXPECT_FALSE(GroupShown(1));
    EXPECT_TRUE(GroupShown(2));
    EXPECT_TRUE(PageButton("PreviousButton")->activeSelf());
    // Page 2 offers only the way back, and the tap must load MainMenu within 3 s.
    EXPECT_FALSE(PageButton("NextButton")->activeSelf());
    Click("PreviousButton");
    EXPECT_TRUE(RunUntilScene("MainMenu", 3.0f));
}

}  // namespace
