#pragma once
// The intro story's buttons and its end: next and skip appear from the third page, and the
// end (the last page, skip or start) fades to black, stops every sound and loads "MainMenu".
// Rewatch plays the story again from its start.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Image;
}
class NextButtonHandler;
class RewatchButtonHandler;
class SkipButtonHandler;
class StartGameButtonHandler;
class StoryTeller;

class StoryManager : public engine::Component {
public:
    // The first manager created.
    inline static engine::Ref<StoryManager> instance;

    engine::Ref<StoryTeller> storyTeller;
    engine::Ref<NextButtonHandler> nextButtonHandler;
    engine::Ref<StartGameButtonHandler> startGameHandler;
    engine::Ref<SkipButtonHandler> skipButtonHandler;
    engine::Ref<RewatchButtonHandler> rewatchButtonHandler;
    engine::Ref<engine::Image> fadeImage;
    float fadeTime = 2.0f;

    void StartTheGame();
    void RewatchButton();
    void ButtonActivation();
    void ButtonsDeactivation();
    void NextButtonDeactivation();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;

private:
    engine::Routine ShowButtonsLater();
    engine::Routine FadeAndLoad(bool rewatch);
    void StopTeller();
};
