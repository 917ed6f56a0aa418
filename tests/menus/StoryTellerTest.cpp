// The shipped intro story: five pages of 2 s fade-in, 3 s (the last 6 s) and 2 s fade-out, the
// next and skip buttons from the third page, the jump to the next page and the natural end.
#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "menus/StoryManager.h"
#include "menus/StorySegment.h"
#include "menus/StoryTeller.h"
#include "menus/fixtures/GameAssetsFixture.h"

namespace {

class StoryTellerTest : public GameAssetsFixture {
protected:
    StoryTeller* teller = nullptr;
    float start = 0.0f;

    void SetUp() override {
        GameAssetsFixture::SetUp();
        Load("Story");
        // Taken after loading, so the times in the tests count from the story's start, whatever
        // the clock read before.
        start = engine::Time::time();
        teller = Component<StoryTeller>("StoryCanvas/StoryTeller");
        ASSERT_NE(teller, nullptr);
        // The times below add up five pages, so another number of pages stops the test here.
        ASSERT_EQ(teller->GetStoryNumber(), 5);
    }
    // Only moves forward: a time already passed returns at once.
    void RunTo(float seconds) {
        while (engine::Time::time() < start + seconds) Frame();
    }
    bool Shown(const std::string& name) const { return Find("StoryCanvas/StoryTeller/" + name)->activeSelf(); }
    bool ButtonsShown() const { return Shown("StoryManager/NextButton") && Shown("StoryManager/SkipButton"); }
    // Not the opposite of ButtonsShown: with just one of the two visible both are false, so a
    // half-done switch fails either check.
    bool ButtonsHidden() const { return !Shown("StoryManager/NextButton") && !Shown("StoryManager/SkipButton"); }
    int ShownPage() const {
        for (int i = 0; i < teller->GetStoryNumber(); ++i)
            if (teller->storySegments[size_t(i)]->gameObject().activeSelf()) return i;
        return -1;
    }
    bool Posted(const std::vector<std::string>& sounds, const std::string& name) const {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }
};

TEST_F(StoryTellerTest, PagesFollowEachOtherWithTheirNarration) {
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_TRUE(Posted(TakeSounds(), "Intro_01"));
    // The first page lasts 2 + 3 + 2 = 7 s. At 6.5 s its fade-out, begun at 5 s, is three quarters
    // done, so the overlay is more than half opaque.
    RunTo(6.5f);
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_GT(teller->fadingBlackBetweenStories->color.a, 0.5f) << "fading out to black";
    RunTo(7.5f);
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_TRUE(Posted(TakeSounds(), "Intro_02"));
}

TEST_F(StoryTellerTest, NextAndSkipAppear2sAfterTheThirdPageAndGoBeforeTheLast) {
    // Page 3 starts at 2 x 7 = 14 s and is fully in at 16 s, which puts the buttons at 18 s. They
    // go at 4 x 7 = 28 s.
    RunTo(17.5f);
    EXPECT_TRUE(ButtonsHidden());
    RunTo(18.5f);
    EXPECT_TRUE(ButtonsShown()) << "page 3 faded in at 16 s";
    RunTo(27.5f);
    EXPECT_TRUE(ButtonsShown());
    RunTo(28.5f);
    EXPECT_TRUE(ButtonsHidden()) << "page 4 faded out at 28 s";
    EXPECT_EQ(ShownPage(), 4);
}

TEST_F(StoryTellerTest, NextFadesToBlackThenShowsTheFollowingPage) {
    // The second page began at 7 s and is still fading in. The press starts a 2 s fade to black,
    // so the change is due at 10 s, not at the page's own end at 14 s.
    RunTo(8.0f);
    ASSERT_EQ(ShownPage(), 1);
    analytics.clear();
    teller->NextButtonPress();
    ASSERT_EQ(analytics, (std::vector<std::string>{"Story_Event/On_Next/1"}));
    EXPECT_EQ(analyticsTexts[0].at("Image_ID"), "Image01");
    RunTo(9.8f);
    EXPECT_EQ(ShownPage(), 1) << "still fading to black";
    RunTo(10.5f);
    EXPECT_EQ(ShownPage(), 2);
    EXPECT_EQ(teller->GetCurrentStoryIndex(), 2);
    EXPECT_TRUE(Posted(TakeSounds(), "Intro_03"));
}

TEST_F(StoryTellerTest, TheNaturalEndFadesOutAndLoadsTheMainMenu) {
    // The last page starts at 28 s, waits from 30 s to 36 s and has faded out at 38 s.
    RunTo(37.5f);
    EXPECT_EQ(ShownPage(), 4) << "the last page stays 6 s";
    analytics.clear();
    RunTo(38.5f);
    // Nobody pressed anything: the natural end reports the same event as the skip button. The
    // scene stays until a further fade is over.
    ASSERT_EQ(analytics, (std::vector<std::string>{"Story_Event/On_Skip/1"}));
    EXPECT_EQ(analyticsTexts[0].at("Image_ID"), "Image05");
    EXPECT_EQ(ActiveScene(), "Story");
    EXPECT_TRUE(RunUntilScene("MainMenu", 3.0f));
    EXPECT_GT(engine::Time::time(), start + 40.0f) << "after the 2 s fade";
}

TEST_F(StoryTellerTest, SkipEndsTheStoryAtOnce) {
    // Between 18 s and 28 s, while the skip button is on screen.
    RunTo(19.0f);
    ASSERT_TRUE(ButtonsShown());
    Component<StoryManager>("StoryCanvas/StoryTeller/StoryManager")->StartTheGame();
    EXPECT_TRUE(ButtonsHidden());
    EXPECT_EQ(analytics.back(), "Story_Event/On_Skip/1");
    // 2.5 s covers the 2 s fade but falls far short of the story's natural end.
    EXPECT_TRUE(RunUntilScene("MainMenu", 2.5f));
}

}  // namespace
