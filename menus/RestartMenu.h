#pragma once
// The level result "RestartMenu": puts the level's coins into the saved wallet, feeds the goals
// and logs the result, shows success or failure, counts the earnings, tips and total one after
// another and the served and lost customers, then counts the wallet header up and unlocks
// its navigation buttons.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "presentation/Color32.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class StarManager;

class RestartMenu : public engine::Component {
public:
    static constexpr float CountDelay = 0.2f;
    static constexpr float CountSeconds = 1.0f;
    static constexpr float DarkenSeconds = 2.0f;

    engine::Ref<engine::Text> earningsText;
    engine::Ref<engine::Text> tipsText;
    engine::Ref<engine::Text> totalEarningsText;
    engine::Ref<engine::Text> servedCustomerText;
    engine::Ref<engine::Text> lostCustomerText;
    engine::Ref<StarManager> starManager;
    engine::Ref<engine::Image> redRibbon;
    engine::Ref<engine::Text> levelCompletedText;
    Color32 darkColor{70, 70, 70, 255};
    engine::Ref<engine::GameObject> times2Icon;  // the "x2" stamp
    engine::Ref<engine::Button> doubleCoinButton;
    std::vector<engine::Ref<engine::Button>> navigationButtons;  // locked until the counts end
    engine::Coroutine lastRoutine;  // the "Coin_Calculation" sound loop
    std::deque<engine::Routine> actionQueue;
    engine::Coroutine actionConsumer;

    // The handler of the level's end.
    void OnGameEnd();
    void Reset();
    void LogGameEnd();
    engine::Routine ChangeColor(engine::Ref<engine::Image> image);
    // Queues a count-up; the queue runs one action after another.
    void AddAction(engine::Routine action);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ConsumeActions();
    engine::Routine CountUp(engine::Ref<engine::Text> text, int value, bool last);
    void OnCountsComplete();
    void ShowValueTexts(bool shown);
    std::vector<engine::Text*> ValueTexts() const;
};
