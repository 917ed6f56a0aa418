#pragma once
// Plays the pages of the intro story one after another: each fades in from black with its
// narration, stays its waiting time and fades out to black; after the last page the story
// ends. The next button jumps to the following page.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Image;
}
class StorySegment;

class StoryTeller : public engine::Component {
public:
    std::vector<engine::Ref<StorySegment>> storySegments;
    engine::Coroutine swapRoutine;
    engine::Coroutine fadeRoutine;
    engine::Coroutine fadeOutRoutine;
    engine::Ref<engine::Image> fadingBlackBetweenStories;
    float fadeTime = 2.0f;
    float waitingTime = 3.0f;
    float previousWaitingTime = 3.0f;
    int currentStoryIndex = 0;
    int segmentIndexForSkipButton = 2;

    void NextButtonPress();
    int GetStoryNumber() const { return int(storySegments.size()); }
    int GetCurrentStoryIndex() const { return currentStoryIndex; }
    void SetWaitingTime(float seconds) { waitingTime = seconds; }
    float GetWaitingTime() const { return previousWaitingTime; }

    // Moves the image's alpha to endAlpha over seconds of game time, a step per frame.
    static engine::Routine FadeAlpha(engine::Ref<engine::Image> image, float endAlpha, float seconds);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;

private:
    engine::Routine PageLoop();
    engine::Routine NextPage();
    void StopPageRoutines();
    StorySegment* Page(int index) const;
};
