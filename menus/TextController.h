#pragma once
// Types a caption of the intro story letter by letter when its page is shown, with up to two
// pauses at positions that depend on the language; right-to-left captions are shown whole.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Localize;
class Text;
}  // namespace engine

class TextController : public engine::Component {
public:
    engine::Ref<engine::Localize> storyLocalization;
    engine::Ref<engine::Text> storyText;
    std::string storyString;  // the translated caption
    float letterWaitingTime = 0.05f;
    float letterSpeedMultiplier = 1.3f;
    bool CanStop = false;
    bool CanStopAnother = false;
    int firstStopAt = 0;
    int secondStopAt = 0;
    float additionalWaitTime = 2.3f;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;

private:
    void SetPausesForLanguage();
    engine::Routine TypeCaption();

    float authoredWaitTime = 2.3f;
    float authoredSpeedMultiplier = 1.3f;
};
