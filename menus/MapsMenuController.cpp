/*
 * Wires the two page buttons to the page shown. Awake finds the buttons and the parent components
 * and switches the object off outside the main-menu scenes. Start reads the saved experience level
 * and the page number, and SetMapButtonID shows, hides and binds the buttons by the page's
 * position. A click ends in ChangeTurkey, which loads another scene, or in the pop-up for missing
 * experience. The level is read once in Start, so the lock reflects the level at that moment.
 */
#include "menus/MapsMenuController.h"

#include <string>

#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "menus/MenuSystem.h"
#include "menus/TurkeyMapSelector.h"

REGISTER_COMPONENT(MapsMenuController);

namespace {

engine::Button* ButtonAt(engine::GameObject& from, const std::string& path) {
    engine::GameObject* go = from.Find(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

void Show(engine::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void MapsMenuController::Awake() {
    nextButton = ButtonAt(gameObject(), "NewTurkeyButtons/NextButton");
    previousButton = ButtonAt(gameObject(), "NewTurkeyButtons/PreviousButton");
    turkeyMapSelector = GetComponentInParent<TurkeyMapSelector>();
    menuSystem = GetComponentInParent<MenuSystem>();
    // A substring test, so "MainMenu" and numbered pages such as "MainMenu02" both keep the
    // buttons.
    const bool mainMenu = engine::SceneManager::GetActiveScene().name().find("MainMenu") != std::string::npos;
    gameObject().SetActive(mainMenu);
}

void MapsMenuController::Start() {
    currentExperience = SaveManager::GetExperienceLevel();
    requiredExperience = 30;
    turkeyMapID = TurkeyMapSelector::GetTurkeyMapID();
    SetMapButtonID(turkeyMapID);
}

bool MapsMenuController::HasPlayerEnoughExperienceForNewTurkey() const {
    return currentExperience >= requiredExperience || Cheater::IsOn(&Cheater::CheaterValues::EnableExpUnlock);
}

void MapsMenuController::Bind(engine::Button* button, int targetPage) {
    if (!button) return;
    // The listener holds a Ref and tests it, so a click after this controller is gone does
    // nothing.
    engine::Ref<MapsMenuController> self(this);
    button->onClick.AddListener([self, targetPage] {
        if (self) self->ChangeTurkey(targetPage);
    });
}

void MapsMenuController::SetMapButtonID(int id) {
    // Old listeners go first; otherwise a second call would leave a button with two targets and
    // one click would start two page loads.
    if (nextButton) nextButton->onClick.RemoveAllListeners();
    if (previousButton) previousButton->onClick.RemoveAllListeners();
    const int pages = turkeyMapSelector ? int(turkeyMapSelector->mapHolderList.size()) : 0;
    if (id == 1) {
        Show(previousButton.Get(), false);
        Show(nextButton.Get(), true);
        // Experience is checked on page 1 alone; the middle pages bind their next button without a
        // test.
        if (HasPlayerEnoughExperienceForNewTurkey()) SetNewSceneMethod(id);
        else SetXpRequiredPopup();
    } else if (id > 1 && id < pages) {
        Show(previousButton.Get(), true);
        Show(nextButton.Get(), true);
        Bind(nextButton.Get(), id + 1);
        Bind(previousButton.Get(), id - 1);
    } else if (id > 1 && id == pages) {
        Show(previousButton.Get(), true);
        Show(nextButton.Get(), false);
        Bind(previousButton.Get(), id - 1);
    } else {
        engine::Log::Error("There is something wrong with Turkey Map ID.");
    }
}

void MapsMenuController::ShowLock(bool locked) {
    engine::GameObject* lock = nextButton ? nextButton->gameObject().Find("Lock") : nullptr;
    // The lock's image is switched rather than its object, so Find looks up the same child each
    // time.
    if (engine::Image* image = lock ? lock->GetComponent<engine::Image>() : nullptr) image->SetEnabled(locked);
}

void MapsMenuController::SetNewSceneMethod(int id) {
    ShowLock(false);
    Bind(nextButton.Get(), id + 1);
}

void MapsMenuController::SetXpRequiredPopup() {
    ShowLock(true);
    if (!nextButton) return;
    engine::Ref<MapsMenuController> self(this);
    nextButton->onClick.AddListener([self] {
        if (self) self->ShowXPRequiredForMap();
    });
}

void MapsMenuController::ShowXPRequiredForMap() {
    if (MenuSystem* menus = menuSystem.Get()) menus->ShowPopUp("NoExperiencePopupMenu");
}

void MapsMenuController::ChangeTurkey(int id) {
    MenuSystem* menus = menuSystem.Get();
    if (!menus) {
        engine::Log::Error("MapsMenuController: There is no menu system to change the page");
        return;
    }
    // Page 1 has no number in its scene name; page 3 gives "MainMenu03".
    const std::string scene = id == 1 ? std::string("MainMenu") : engine::Format("MainMenu{0:D2}", id);
    menus->ShowPopUp("LoadingScreenPopup");
    StartCoroutine(menus->LoadNewScene(scene));
    if (CommonVariables* variables = CommonVariables::Instance.Get()) variables->LastActiveTurkeyMap = scene;
}
