#pragma once
// Shows the time left until a date-time in a text, once a second of game time, and runs a
// finish action when nothing is left. Restarts from the clock when enabled or when the app
// regains focus; hides its text while it does not run.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"

class CountDownTimer : public engine::Component {
public:
    engine::Ref<engine::Text> timerText;
    engine::DateTime endTime;  // local time
    engine::Coroutine countDownRoutine;
    std::function<void()> onCountDownFinish;

    void Configure(const engine::FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

    void SetEndDate(engine::DateTime endDate);
    void AddOnCountDownFinishAction(std::function<void()> callBack);
    // A countdown already running is stopped first.
    void StartTimer();
    void StopTimer();

private:
    engine::Routine CountDown();
    void ShowText(bool shown);
};
