/*
 * Plays the story as a coroutine: PageLoop shows a page, starts its sound, clears the black image,
 * waits, darkens again, hides the page and moves currentStoryIndex on. The next button cuts this
 * short by stopping the running coroutines; NextPage then finishes the page and starts a new
 * PageLoop at the following index. StoryManager is called for the buttons and the ending, and each
 * page sets waitingTime just before it is used.
 */
#include "menus/StoryTeller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Image.h"
#include "engine/util/Format.h"
#include "engine/util/Mathf.h"
#include "menus/StoryManager.h"
#include "menus/StorySegment.h"
#include "presentation/SoundManagerWwise.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(StoryTeller);

namespace {

const bool kActions = engine::ActionRegistry::Register<StoryTeller>(
    "StoryTeller", "NextButtonPress", [](StoryTeller& teller, const std::string&) { teller.NextButtonPress(); });


}  // namespace

void StoryTeller::Configure(const engine::FieldReader& fields) {
    if (fields.Has("fadingBlackBetweenStories"))
        fadingBlackBetweenStories = fields.ReadComponent<engine::Image>("fadingBlackBetweenStories");
    fields.Read("fadeTime", fadeTime);
    fields.Read("waitingTime", waitingTime);
    fields.Read("segmentIndexForSkipButton", segmentIndexForSkipButton);
}

void StoryTeller::Awake() {
    storySegments.clear();
    for (StorySegment* page : GetComponentsInChildren<StorySegment>()) storySegments.emplace_back(page);
    // Without an authored image the manager's is used, which needs the manager's Awake to have run
    // before this one.
    if (!fadingBlackBetweenStories)
        if (StoryManager* manager = StoryManager::instance.Get()) fadingBlackBetweenStories = manager->fadeImage;
    currentStoryIndex = 0;
}

void StoryTeller::Start() {
    // Pages overwrite waitingTime, so the authored value is kept here: with 3 authored, a page
    // asking for 5 is followed by one that gets 3 again.
    previousWaitingTime = waitingTime;
    swapRoutine = StartCoroutine(PageLoop());
}

StorySegment* StoryTeller::Page(int index) const {
    return index >= 0 && index < int(storySegments.size()) ? storySegments[size_t(index)].Get() : nullptr;
}

engine::Routine StoryTeller::FadeAlpha(engine::Ref<engine::Image> image, float endAlpha, float seconds) {
    if (!image) co_return;
    // The start is read once, so a fade after a stopped one goes on from the alpha reached: from
    // 0.4 towards 1, a fraction of 0.5 gives 0.7.
    const float start = image->color.a;
    float fraction = 0.0f;
    while (fraction < 1.0f) {
        // The image may have been destroyed during the frame's wait, so it is tested before every
        // write.
        if (!image) co_return;
        image->color.a = start + engine::Mathf::Clamp01(fraction) * (endAlpha - start);
        fraction += seconds > 0.0f ? engine::Time::deltaTime() / seconds : 1.0f;
        co_await engine::NextFrame{};
    }
}

engine::Routine StoryTeller::PageLoop() {
    const int pages = GetStoryNumber();
    for (int i = currentStoryIndex; i < pages; i = currentStoryIndex) {
        StorySegment* page = Page(i);
        if (!page) co_return;
        page->Show();
        if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayStorySound(i + 1, &page->gameObject());
        fadeRoutine = StartCoroutine(FadeAlpha(fadingBlackBetweenStories, 0.0f, fadeTime));
        co_await fadeRoutine;

        if (i == segmentIndexForSkipButton)
            if (StoryManager* manager = StoryManager::instance.Get()) manager->ButtonActivation();

        // Pages are looked up again after a wait, since they can be destroyed meanwhile.
        if ((page = Page(i))) page->SetWaitingTime();
        co_await engine::WaitForSeconds(waitingTime);

        fadeOutRoutine = StartCoroutine(FadeAlpha(fadingBlackBetweenStories, 1.0f, fadeTime));
        co_await fadeOutRoutine;

        // Leaving the last page but one hides both buttons, so the last page has neither; with
        // five pages this is i = 3.
        if (pages == i + 2)
            if (StoryManager* manager = StoryManager::instance.Get()) manager->ButtonsDeactivation();
        if ((page = Page(i))) page->Hide();
        currentStoryIndex = i + 1;
        // StartTheGame stops the teller's coroutines, this one included, so nothing may need to
        // run after it.
        if (currentStoryIndex == pages)
            if (StoryManager* manager = StoryManager::instance.Get()) manager->StartTheGame();
    }
}

void StoryTeller::StopPageRoutines() {
    // The fades are coroutines of their own; one left running would write the same image as
    // NextPage's fade.
    for (engine::Coroutine* routine : {&swapRoutine, &fadeRoutine, &fadeOutRoutine}) {
        if (*routine) StopCoroutine(*routine);
        *routine = engine::Coroutine();
    }
}

void StoryTeller::NextButtonPress() {
    AnalyticsBroadcaster::LogCustomEvent(
        "Story_Event", "On_Next", 1.0f, nullptr,
        AnalyticsBroadcaster::StringParams{{"Image_ID", engine::Format("Image{0:D2}", currentStoryIndex)}});
    // Hidden at once, so that a second press can't start another NextPage during the fade.
    if (StoryManager* manager = StoryManager::instance.Get()) manager->NextButtonDeactivation();
    StopPageRoutines();
    StartCoroutine(NextPage());
}

engine::Routine StoryTeller::NextPage() {
    fadeOutRoutine = StartCoroutine(FadeAlpha(fadingBlackBetweenStories, 1.0f, fadeTime));
    co_await fadeOutRoutine;
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->StopAllEvents();
    if (StorySegment* page = Page(currentStoryIndex)) page->Hide();
    currentStoryIndex += 1;
    // ButtonActivation reads currentStoryIndex, so it must follow the increment.
    if (StoryManager* manager = StoryManager::instance.Get()) manager->ButtonActivation();
    swapRoutine = StartCoroutine(PageLoop());
}
