/*
 * Runs CountDownTimer against a fake wall clock and stepped frames, and checks the label's text,
 * its visibility and how often the finish callback fires. EndIn sets the end date relative to
 * DateTime::Now(), which reads the fake clock, and Second() then plays ten frames of 0.1 s to let
 * the countdown tick. The clock therefore has to be installed before an end date is set. The
 * fixture counts the callbacks in finished, so a test can tell a single finish from a repeated
 * one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "presentation/fixtures/PresentationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"
#include "presentation/CountDownTimer.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

class CountDownTimerTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        clock = std::make_shared<engine::FakeClock>(DateTime(2024, 3, 15, 10, 0, 0).Ticks(), 3 * TimeSpan::TicksPerHour);
        engine::Clock::Set(clock);
        Assets().Add("Localization/Terms", "Key,English,Arabic\nCountDownTimer_DaysLeft,{0} Days Left,{0} أيام\n"
                                           "CarterOne,CarterOne,NotoSansArabic\n");
        Assets().Add("Localization/Languages", "Language,Code,RightToLeft\nEnglish,en,false\nArabic,ar,true\n");
        row = engine::GameObject::Create("Row");
        label = engine::GameObject::Create("TimerText", row)->AddComponent<engine::Text>();
        // A marker text: it lets a test see that the timer has shown the label without writing to
        // it.
        label->text = "previous";
        timer = row->AddComponent<CountDownTimer>();
        timer->timerText = label;
        timer->onCountDownFinish = [this] { ++finished; };
    }
    void TearDown() override {
        PresentationFixture::TearDown();
        // Cleared only after the base teardown, so that anything running in it still reads the
        // fake clock.
        engine::Clock::Set(nullptr);
    }
    void EndIn(double seconds) { timer->SetEndDate(DateTime::Now().AddSeconds(seconds)); }
    void Second() { Frames(10, 0.1f); }
    bool Shown() const { return label->gameObject().activeSelf(); }

    std::shared_ptr<engine::FakeClock> clock;
    engine::GameObject* row = nullptr;
    engine::Text* label = nullptr;
    CountDownTimer* timer = nullptr;
    int finished = 0;
};

TEST_F(CountDownTimerTest, ThreeSecondsShowThreeTimesThenFinishOneSecondLater) {
    EndIn(3.0);
    timer->StartTimer();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->text, "00:00:03");
    Second();
    EXPECT_EQ(label->text, "00:00:02");
    Second();
    EXPECT_EQ(label->text, "00:00:01");
    EXPECT_EQ(finished, 0);
    // The third tick reaches zero and fires the callback in place of writing "00:00:00", so the
    // label keeps its last text.
    Second();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(label->text, "00:00:01");
    // Three more seconds, to show that a finished countdown does not fire again.
    Frames(30);
    EXPECT_EQ(finished, 1);
}

TEST_F(CountDownTimerTest, HalfSecondsShowZeroBeforeTheEnd) {
    EndIn(3.5);
    timer->StartTimer();
    // The remaining time is cut down to whole seconds: 3.5, 2.5, 1.5 and 0.5 show as 3, 2, 1 and
    // 0. The half second left over gives a fourth text, where an even 3.0 gives three, and the
    // finish comes on the fourth tick.
    for (const char* shown : {"00:00:03", "00:00:02", "00:00:01", "00:00:00"}) {
        EXPECT_EQ(label->text, shown);
        EXPECT_EQ(finished, 0);
        Second();
    }
    EXPECT_EQ(finished, 1);
}

TEST_F(CountDownTimerTest, ADayOrMoreShowsTheDaysTextThenTheClock) {
    timer->SetEndDate(DateTime::Now() + TimeSpan::FromDays(1) + TimeSpan::FromSeconds(2));
    timer->StartTimer();
    EXPECT_EQ(label->text, "1 Days Left");
    // Two ticks take the remaining time from 1 day 2 s to exactly 1 day, which still counts as a
    // day. The third tick drops below it and switches to the clock format.
    Second();
    Second();
    EXPECT_EQ(label->text, "1 Days Left");  // exactly one day left
    Second();
    EXPECT_EQ(label->text, "23:59:59");
}

TEST_F(CountDownTimerTest, DaysTextGetsTheRightToLeftFix) {
    engine::LocalizationManager::SetCurrentLanguage("Arabic");
    timer->SetEndDate(DateTime::Now() + TimeSpan::FromDays(3));
    timer->StartTimer();
    EXPECT_EQ(label->text, engine::LocalizationManager::ApplyRTLfix("3 أيام", 20, true));
    // The font comes from the Arabic column of the CarterOne row in the terms table.
    EXPECT_EQ(label->font, "NotoSansArabic");
}

TEST_F(CountDownTimerTest, AnEndInThePastFinishesWithinTheCall) {
    EndIn(-5.0);
    // With the end already passed, StartTimer calls the callback before it returns. It shows the
    // label but writes no text, so the marker stays.
    timer->StartTimer();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->text, "previous");
    row->SetActive(false);
    row->SetActive(true);  // enabling again runs it again
    EXPECT_EQ(finished, 2);
}

TEST_F(CountDownTimerTest, PausedGameHoldsTheTextAndFocusReadsTheClockAgain) {
    EndIn(10.0);
    timer->StartTimer();
    engine::Time::SetTimeScale(0.0f);
    Second();
    Second();
    EXPECT_EQ(label->text, "00:00:10");
    // The paused frames did not move the fake clock, so only this step counts: 10 - 4 = 6 seconds
    // left. Losing focus changes nothing; regaining it recomputes the text, even at time scale 0.
    clock->Advance(4 * TimeSpan::TicksPerSecond);
    engine::Runtime::Get().SendApplicationFocus(false);
    EXPECT_EQ(label->text, "00:00:10");
    engine::Runtime::Get().SendApplicationFocus(true);
    EXPECT_EQ(label->text, "00:00:06");
}

TEST_F(CountDownTimerTest, StartingAgainReplacesTheRunningCountdown) {
    EndIn(2.0);
    timer->StartTimer();
    timer->StartTimer();
    timer->StartTimer();
    // Four seconds are enough for all three starts to finish if they ran side by side, which would
    // make the count 3.
    Frames(40);
    EXPECT_EQ(finished, 1);
}

TEST_F(CountDownTimerTest, StoppingOrDisablingHidesTheTextAndStops) {
    EndIn(2.0);
    timer->StartTimer();
    timer->StopTimer();
    EXPECT_FALSE(Shown());
    // Four seconds, well past the two-second end, so a countdown that was hidden but still running
    // would show up in finished.
    Frames(40);
    EXPECT_EQ(finished, 0);
    timer->StartTimer();
    timer->SetEnabled(false);
    EXPECT_FALSE(Shown());
    Frames(40);
    EXPECT_EQ(finished, 0);
}

TEST_F(CountDownTimerTest, AnInactiveTimerOnlyHidesItsText) {
    auto* other = engine::GameObject::Create("Other");
    auto* text = engine::GameObject::Create("Text", other)->AddComponent<engine::Text>();
    // Deactivated before the component is added, so the timer is never active. The end date lies
    // one second in the past, which on an active timer would fire the callback inside StartTimer.
    other->SetActive(false);
    auto* idle = other->AddComponent<CountDownTimer>();
    idle->timerText = text;
    idle->SetEndDate(DateTime::Now().AddSeconds(-1));
    int calls = 0;
    idle->AddOnCountDownFinishAction([&] { ++calls; });
    idle->StartTimer();
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_EQ(calls, 0);
}

}  // namespace
