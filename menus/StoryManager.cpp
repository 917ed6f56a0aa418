/*
 * Controls the story's next and skip buttons and leaves the story scene. StoryTeller calls in as
 * its pages advance, and the buttons call StartTheGame or RewatchButton. Both of these stop the
 * teller's coroutines first and then run FadeAndLoad on this object, where that stop can't reach
 * it. The shared instance is how the teller and the start button find the manager.
 */
#include "menus/StoryManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Image.h"
#include "engine/util/Format.h"
#include "menus/NextButtonHandler.h"
#include "menus/RewatchButtonHandler.h"
#include "menus/SkipButtonHandler.h"
#include "menus/StartGameButtonHandler.h"
#include "menus/StoryTeller.h"
#include "presentation/SoundManagerWwise.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(StoryManager);

namespace {

const bool kActions =
    engine::ActionRegistry::Register<StoryManager>("StoryManager", "StartTheGame",
                                                   [](StoryManager& m, const std::string&) { m.StartTheGame(); }) &&
    engine::ActionRegistry::Register<StoryManager>("StoryManager", "RewatchButton",
                                                   [](StoryManager& m, const std::string&) { m.RewatchButton(); });

void Show(engine::Component* handler, bool shown) {
    // A missing handler is ignored, and SetActive is called only when the state really changes.
    if (handler && handler->gameObject().activeSelf() != shown) handler->gameObject().SetActive(shown);
}

}  // namespace

void StoryManager::Configure(const engine::FieldReader& fields) {
    if (fields.Has("fadeImage")) fadeImage = fields.ReadComponent<engine::Image>("fadeImage");
    fields.Read("fadeTime", fadeTime);
    if (fields.Has("startGameHandler")) startGameHandler = fields.ReadComponent<StartGameButtonHandler>("startGameHandler");
    if (fields.Has("rewatchButtonHandler"))
        rewatchButtonHandler = fields.ReadComponent<RewatchButtonHandler>("rewatchButtonHandler");
}

void StoryManager::Awake() {
    // The first manager keeps the place; a later one takes it only when the reference is empty.
    if (!instance) instance = this;
    if (engine::GameObject* parent = gameObject().parent()) storyTeller = parent->GetComponentInChildren<StoryTeller>(true);
    nextButtonHandler = GetComponentInChildren<NextButtonHandler>(true);
    skipButtonHandler = GetComponentInChildren<SkipButtonHandler>(true);
}

void StoryManager::ButtonActivation() {
    StoryTeller* teller = storyTeller.Get();
    // Only pages before the last get the buttons. With five pages, index 3 passes (3 < 4) and
    // index 4 goes on to hide them.
    if (teller && teller->currentStoryIndex < teller->GetStoryNumber() - 1) {
        StartCoroutine(ShowButtonsLater());
        return;
    }
    Show(skipButtonHandler.Get(), false);
    Show(nextButtonHandler.Get(), false);
}

engine::Routine StoryManager::ShowButtonsLater() {
    // When the teller has just moved on by the next button, this delay covers the new page's
    // fade-in, provided both fade times are equal, as their defaults of 2 seconds are.
    co_await engine::WaitForSeconds(fadeTime);
    Show(skipButtonHandler.Get(), true);
    Show(nextButtonHandler.Get(), true);
}

void StoryManager::ButtonsDeactivation() {
    Show(skipButtonHandler.Get(), false);
    Show(nextButtonHandler.Get(), false);
}

void StoryManager::NextButtonDeactivation() { Show(nextButtonHandler.Get(), false); }

void StoryManager::StopTeller() {
    if (StoryTeller* teller = storyTeller.Get()) teller->StopAllCoroutines();
}

void StoryManager::StartTheGame() {
    // The index counts from zero, so skipping on the third page reports "Image02". After the last
    // page has played out, the index equals the page count: five pages give "Image05".
    const int index = storyTeller ? storyTeller->currentStoryIndex : 0;
    AnalyticsBroadcaster::LogCustomEvent("Story_Event", "On_Skip", 1.0f, nullptr,
                                         AnalyticsBroadcaster::StringParams{{"Image_ID", engine::Format("Image{0:D2}", index)}});
    ButtonsDeactivation();
    // The teller's own fades must end before FadeAndLoad begins, as they may write the alpha of
    // the same image.
    StopTeller();
    StartCoroutine(FadeAndLoad(false));
}

void StoryManager::RewatchButton() {
    StopTeller();
    StartCoroutine(FadeAndLoad(true));
}

engine::Routine StoryManager::FadeAndLoad(bool rewatch) {
    // The fade is awaited inside this coroutine, so the scene load can't begin before it is over.
    co_await StoryTeller::FadeAlpha(fadeImage, 1.0f, fadeTime);
    if (rewatch) {
        engine::SceneManager::LoadSceneAsync(engine::SceneManager::GetActiveScene().name());
        co_return;
    }
    // Sounds are stopped after the fade, so the narration can go on while the picture darkens.
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->StopAllEvents();
    engine::SceneManager::LoadSceneAsync("MainMenu");
}
