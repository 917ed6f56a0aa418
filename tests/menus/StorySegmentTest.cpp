// A story page that sets its own waiting time keeps it for itself; the next page waits the
// scene's time again.
#include "engine/core/Time.h"
#include "menus/StorySegment.h"
#include "menus/StoryTeller.h"
#include "menus/fixtures/GameAssetsFixture.h"

namespace {

class StorySegmentTest : public GameAssetsFixture {
protected:
    StoryTeller* teller = nullptr;
    float start = 0.0f;

    void SetUp() override {
        GameAssetsFixture::SetUp();
        // The teller waits 3 s a page with fades of 1 s. Only the second page brings its own 5 s,
        // with an ordinary page on either side for comparison.
        Files().memory.Add("Scenes/ShortStory", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Teller", "components": [{"type": "StoryTeller", "fadingBlackBetweenStories": "Teller/Overlay",
                "fadeTime": 1.0, "waitingTime": 3.0}], "children": [
                {"name": "Page1", "components": [{"type": "StorySegment"}]},
                {"name": "Page2", "components": [{"type": "StorySegment", "canSetWaitingTime": true, "localWaitingTime": 5.0}]},
                {"name": "Page3", "components": [{"type": "StorySegment"}]},
                {"name": "Overlay", "components": [{"type": "Image", "color": [0, 0, 0, 1]}]}]}]}]})");
        Load("ShortStory");
        start = engine::Time::time();
        teller = Component<StoryTeller>("Canvas/Teller");
    }
    // Runs on to the given second after loading and returns the visible page, or -1 when none is.
    // Time only moves forward, so calls must come in rising order.
    int PageAt(float seconds) {
        while (engine::Time::time() < start + seconds) Frame();
        for (int i = 0; i < teller->GetStoryNumber(); ++i)
            if (teller->storySegments[size_t(i)]->gameObject().activeSelf()) return i;
        return -1;
    }
};

TEST_F(StorySegmentTest, APageWithItsOwnWaitingTimeStaysThatLong) {
    // Pages change at 5 s, 12 s (5 + 1 + 5 + 1) and 17 s. Each change is probed 0.2 s before and
    // 0.3 s after, which leaves room for the frame length.
    EXPECT_EQ(PageAt(4.8f), 0) << "1 s in, 3 s, 1 s out";
    EXPECT_EQ(PageAt(5.3f), 1);
    EXPECT_EQ(PageAt(11.8f), 1) << "1 s in, 5 s, 1 s out";
    EXPECT_EQ(PageAt(12.3f), 2);
    EXPECT_EQ(PageAt(16.8f), 2) << "3 s again";
    EXPECT_EQ(PageAt(17.3f), -1);
}

}  // namespace
