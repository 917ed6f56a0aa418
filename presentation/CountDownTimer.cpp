/*
 * Measures the time left once per start and lets a coroutine take one second off it at each step,
 * writing the rest to the text. Enabling, disabling and regaining focus all go through StartTimer
 * and StopTimer, which share the coroutine handle so that an old countdown is stopped before a new
 * one begins. The end date has to be set before a start to count in it, while the finish action is
 * looked up only at the end.
 */
#include "presentation/CountDownTimer.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Format.h"
#include "engine/util/TimeSpan.h"
#include "presentation/TextUtil.h"

using engine::TimeSpan;

REGISTER_COMPONENT(CountDownTimer);

void CountDownTimer::Configure(const engine::FieldReader& fields) {
    if (fields.Has("timerText")) timerText = fields.ReadComponent<engine::Text>("timerText");
}

void CountDownTimer::OnEnable() { StartTimer(); }

void CountDownTimer::OnDisable() { StopTimer(); }

void CountDownTimer::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    // The running count knows only its own steps, so it is dropped and a new one reads the clock,
    // which takes in the time spent without focus.
    StopTimer();
    StartTimer();
}

// A countdown already running keeps its old span; the new date counts from the next StartTimer.
void CountDownTimer::SetEndDate(engine::DateTime endDate) { endTime = endDate; }

void CountDownTimer::AddOnCountDownFinishAction(std::function<void()> callBack) {
    // Replaces the earlier callback, so one finish action is held at a time.
    onCountDownFinish = std::move(callBack);
}

void CountDownTimer::ShowText(bool shown) {
    if (timerText) timerText->gameObject().SetActive(shown);
}

void CountDownTimer::StartTimer() {
    ShowText(false);
    // The text has been hidden just above, so an inactive timer leaves it hidden and starts
    // nothing.
    if (!isActiveAndEnabled()) return;
    if (countDownRoutine) StopCoroutine(countDownRoutine);
    ShowText(true);
    countDownRoutine = StartCoroutine(CountDown());
}

void CountDownTimer::StopTimer() {
    if (countDownRoutine) StopCoroutine(countDownRoutine);
    countDownRoutine = engine::Coroutine();
    ShowText(false);
}

engine::Routine CountDownTimer::CountDown() {
    TimeSpan remaining = endTime - engine::DateTime::Now();
    while (remaining > TimeSpan(0)) {
        if (timerText) {
            // With 2 days and 5 hours left the text gets the number 2 in the translated phrase;
            // below one full day it changes to the clock form, such as 05:07:09.
            if (remaining.Days() >= 1) {
                std::string format = engine::LocalizationManager::GetTranslation("CountDownTimer_DaysLeft", false);
                // An empty translation falls back to the bare number of days.
                if (format.empty()) format = "{0}";
                TextUtil::SetText(timerText.Get(), engine::Format(format, remaining.Days()));
            } else {
                timerText->text =
                    engine::Format("{0:D2}:{1:D2}:{2:D2}", remaining.Hours(), remaining.Minutes(), remaining.Seconds());
            }
        }
        remaining = remaining - TimeSpan(TimeSpan::TicksPerSecond);  // the clock is read once per start
        co_await engine::WaitForSeconds(1.0f);
    }
    // A start with endTime already past skips the loop and comes straight here, so the callback
    // must bear being run once for each such start.
    if (onCountDownFinish) onCountDownFinish();
    co_await engine::NextFrame{};
}
