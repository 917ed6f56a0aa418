#pragma once
// One page of the intro story. The teller shows and hides it; the page tells its decorations
// through OnStoryActivation and OnStoryDeactivation.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

class StoryTeller;

class StorySegment : public engine::Component {
public:
    engine::Ref<StoryTeller> parentStoryTeller;
    bool isThisTheLastSegment = false;
    bool isCurrentlyPlaying = false;
    float fadeTime = 2.0f;
    bool canSetWaitingTime = false;
    float localWaitingTime = 5.0f;
    engine::Event<> OnStoryActivation;
    engine::Event<> OnStoryDeactivation;

    // Sets the teller's waiting time for this page.
    void SetWaitingTime();
    void SetIsThisLastSegment(bool last) { isThisTheLastSegment = last; }
    bool GetItIsThisLastSegment() const { return isThisTheLastSegment; }
    float GetWaitingTime() const { return localWaitingTime; }
    void Show();
    void Hide();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;
};
