/*
 * Leads the player through a saved sequence of button taps, with one list of steps for a scene
 * key. Awake gathers and numbers the steps, loads the saved index and, when CanShow allows it,
 * subscribes to menu changes and puts an advance listener on the buttons. On a menu change
 * FocusChange raises the mask, waits, then places the hole and the bubble at the current step. A
 * tap moves buttonIndex on, hides the mask and saves. The scheme rests on buttonIndex being both a
 * position in the scene's list and the OrderNumber of the step due next.
 */
#include "menus/FocusMaskManager.h"

#include <algorithm>
#include <cctype>

#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/localization/Localize.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "menus/FocusedButton.h"
#include "menus/MenuSystem.h"
#include "menus/PopUpMenu.h"
#include "presentation/TextUtil.h"
#include "services/AnalyticsBroadcaster.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"

REGISTER_COMPONENT(FocusMaskManager);

namespace {
constexpr const char* kMainMenuList = "MainMenu";
constexpr const char* kMapList = "Map";
constexpr const char* kMapStepScene = "Map01";
}  // namespace

void FocusMaskManager::Configure(const engine::FieldReader& fields) {
    if (fields.Has("focusMaskObject")) focusMaskObject = fields.ReadObject("focusMaskObject");
    if (fields.Has("spriteMaskObject")) spriteMaskObject = fields.ReadObject("spriteMaskObject");
    if (fields.Has("menuTutor")) menuTutor = fields.ReadObject("menuTutor");
    if (fields.Has("startRaycastBlocker")) startRaycastBlocker = fields.ReadObject("startRaycastBlocker");
}

// "Map01" and "Map12" both give "Map", so they share one saved index, while "MainMenu" does not
// contain "Map" and is returned whole.
std::string FocusMaskManager::ListKeyOf(const std::string& activeSceneName) {
    if (activeSceneName.find("Map") == std::string::npos) return activeSceneName;
    std::string key = activeSceneName;
    // The lambda takes an unsigned char because isdigit is undefined for negative char values.
    key.erase(std::remove_if(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c) != 0; }), key.end());
    return key;
}

// Pads the step to two digits: step 3 of "Map" is reported as "Map_03".
std::string FocusMaskManager::StepItem(const std::string& listKey, int step) {
    return engine::Format("{0}_{1:D2}", listKey, step);
}

// ---------------------------------------------------------------------------------------------
// Creation

void FocusMaskManager::Awake() {
    if (!instance) instance = this;
    if (engine::GameObject* tutor = menuTutor.Get()) {
        if (auto* localize = tutor->GetComponentInChildren<engine::Localize>(true))
            tutorTextLocalization = localize->gameObject().GetComponent<engine::Text>();
        tutor->SetActive(false);
    }
    for (FocusedButton* step : GetComponentsInChildren<FocusedButton>(true)) {
        foundButtons.emplace_back(step);
        // Level steps are authored under "Map01" but are filed below under "Map", the key
        // ListKeyOf yields for a level scene. A step with another scene name stays in foundButtons
        // alone and is not presented.
        if (step->GetSceneName() == kMainMenuList) newList1.emplace_back(step);
        else if (step->GetSceneName() == kMapStepScene) newList2.emplace_back(step);
    }
    auto byOrder = [](const engine::Ref<FocusedButton>& a, const engine::Ref<FocusedButton>& b) {
        return a->OrderNumber < b->OrderNumber;
    };
    // Stable, so steps with equal authored numbers keep the order in which they were found. The
    // renumbering then closes gaps: 2, 5, 5, 9 becomes 0, 1, 2, 3.
    std::stable_sort(newList1.begin(), newList1.end(), byOrder);
    std::stable_sort(newList2.begin(), newList2.end(), byOrder);
    RearrangeOrderNumbersOfLists(newList1);
    RearrangeOrderNumbersOfLists(newList2);
    // The dictionary takes copies of the lists, so they must be sorted by now; a later change to
    // newList1 or newList2 would not reach it.
    tutorialDictionary[kMainMenuList] = newList1;
    tutorialDictionary[kMapList] = newList2;

    // CanShow reads the configuration, sceneName and buttonIndex, so these three are set before it
    // is called.
    generalConfig = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    sceneName = ListKeyOf(engine::SceneManager::GetActiveScene().name());
    buttonIndex = SaveManager::GetTutorialButtonIndex(sceneName);

    if (CanShow()) {
        MenuSystem::OnMenuChange += engine::Bind(this, &FocusMaskManager::ShowFocusForMenu);
        AddMethodsToTheRevelantButtons(newList1);
        AddMethodsToTheRevelantButtons(newList2);
        if (startRaycastBlocker && startRaycastBlocker->activeSelf()) StartCoroutine(HideBlockerAfterDelay());
    } else if (startRaycastBlocker) {
        startRaycastBlocker->SetActive(false);
    }
}

// Used when the tutorial runs; otherwise Awake switches the blocker off at once. The reference is
// tested again after the wait, as the object may be gone by then.
engine::Routine FocusMaskManager::HideBlockerAfterDelay() {
    co_await engine::WaitForSeconds(BlockerDelay);
    if (startRaycastBlocker) startRaycastBlocker->SetActive(false);
}

// This subscription follows enabling and disabling, while that of ShowFocusForMenu is only removed
// in OnDestroy. A menu change can therefore reach a disabled manager, which is why ShowFocus
// checks its own object before it starts a routine.
void FocusMaskManager::OnEnable() {
    HideTheMask();
    if (CanShow()) MenuSystem::OnMenuChange += engine::Bind(this, &FocusMaskManager::RaycastCheckForDailyBonus);
}

void FocusMaskManager::OnDisable() {
    MenuSystem::OnMenuChange -= engine::Bind(this, &FocusMaskManager::RaycastCheckForDailyBonus);
}

void FocusMaskManager::OnDestroy() { MenuSystem::OnMenuChange -= engine::Bind(this, &FocusMaskManager::ShowFocusForMenu); }

// Reports the step the player left at, but only while steps remain: with 4 steps, index 4 means
// finished and nothing is sent.
void FocusMaskManager::OnApplicationQuit() {
    const StepList* list = SceneList();
    if (!list || buttonIndex >= int(list->size())) return;
    AnalyticsBroadcaster::LogCustomEvent("Tutorial_Canceled", StepItem(sceneName, buttonIndex), 1.0f);
}

// The click listeners compare OrderNumber with buttonIndex, and ShowFocus uses buttonIndex as a
// list position, so both have to count from 0 without gaps.
void FocusMaskManager::RearrangeOrderNumbersOfLists(StepList& list) {
    int order = 0;
    for (const auto& step : list)
        if (step) step->OrderNumber = order++;
}

// The advance listener: the first click of a step's button passes it (and any before it).
void FocusMaskManager::AddMethodsToTheRevelantButtons(const StepList& list) {
    // The listeners capture Refs instead of raw pointers: if the manager or the step is destroyed
    // before the button, a click finds an empty Ref and does nothing.
    engine::Ref<FocusMaskManager> self(this);
    for (const auto& entry : list) {
        FocusedButton* step = entry.Get();
        engine::Button* button = step ? step->GetButton() : nullptr;
        // Steps behind the saved index are already passed and need no listener.
        if (!button || step->OrderNumber < buttonIndex) continue;
        engine::Ref<FocusedButton> stepRef(step);
        // One flag for each button, shared by the copies of its listener, lets the listener act at
        // most once.
        auto clicked = std::make_shared<bool>(false);
        button->onClick.AddListener([self, stepRef, clicked] {
            FocusMaskManager* manager = self.Get();
            if (*clicked || !manager || !stepRef) return;
            *clicked = true;
            // The index may have moved past this step already, and going on would set it back. In
            // the other direction steps can be skipped: with index 1, a tap on step 3 sets it to
            // 4.
            if (stepRef->OrderNumber < manager->buttonIndex) return;
            manager->SetTheButtonIndex(stepRef->OrderNumber + 1);
            manager->HideTheMask();
            manager->SaveTheButtonIndex();
        });
    }
}

// ---------------------------------------------------------------------------------------------
// State

const FocusMaskManager::StepList* FocusMaskManager::SceneList() const {
    auto it = tutorialDictionary.find(sceneName);
    return it == tutorialDictionary.end() ? nullptr : &it->second;
}

// The tester switch can only turn the tutorial off, and a missing configuration counts as off. An
// index equal to the list's size means completed, so an empty list has nothing to show.
bool FocusMaskManager::CanShow() {
    if (Cheater::IsActive && Cheater::Instance && !Cheater::Instance->CheaterOptions.EnableFocusMask) return false;
    if (!generalConfig || !generalConfig->Enabled || !generalConfig->MenuTutorialEnabled) return false;
    const StepList* list = SceneList();
    return list && buttonIndex < int(list->size());
}

void FocusMaskManager::SetTheButtonIndex(int indexToSet) {
    const StepList* list = SceneList();
    // Taken before the index changes, so that completion is reported on the crossing only: with 4
    // steps, going from 3 to 4 sends the events and going from 4 to 5 does not. Saving is left to
    // the caller.
    const bool wasOpen = list && buttonIndex < int(list->size());
    buttonIndex = indexToSet;
    if (!list || buttonIndex < int(list->size()) || !wasOpen) return;
    AnalyticsBroadcaster::LogCustomEvent("Tutorial_Completed", sceneName, 1.0f);
    AnalyticsBroadcaster::SetUserProperties("Is_Tutorial_Completed", "true");
}

void FocusMaskManager::SaveTheButtonIndex() { SaveManager::SetTutorialButtonIndex(sceneName, buttonIndex); }

void FocusMaskManager::HideTheMask() {
    if (focusMaskObject) focusMaskObject->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Presenting a step

void FocusMaskManager::ShowFocusForMenu(MenuScreen*) { ShowFocus(); }

void FocusMaskManager::ShowFocus() {
    const StepList* list = SceneList();
    if (!list || buttonIndex < 0 || buttonIndex >= int(list->size())) return;
    FocusedButton* step = (*list)[size_t(buttonIndex)].Get();
    // A step that is not on screen is left alone; a later menu change tries it again.
    if (!step || !step->gameObject().activeInHierarchy() || !gameObject().activeInHierarchy()) return;
    StartCoroutine(FocusChange(sceneName, buttonIndex));
}

// The key is taken by value because the routine goes on after the call that started it has
// returned.
engine::Routine FocusMaskManager::FocusChange(std::string listKey, int localButtonIndex) {
    auto it = tutorialDictionary.find(listKey);
    if (it == tutorialDictionary.end() || localButtonIndex < 0 || localButtonIndex >= int(it->second.size()))
        co_return;
    engine::Ref<FocusedButton> step = it->second[size_t(localButtonIndex)];
    if (!step) co_return;
    buttonIndex = localButtonIndex;
    MainFocusedButton = step;
    AnalyticsBroadcaster::LogCustomEvent("Tutorial_Activated", StepItem(listKey, localButtonIndex), 1.0f, {},
                                         AnalyticsBroadcaster::StringParams{{"Button_Name", step->name()}});
    if (focusMaskObject) focusMaskObject->SetActive(true);
    // The mask is up while the hole and the bubble are off and the button is locked, so the step
    // cannot be tapped during PresentDelay. The second call, after the wait, reverses this.
    SpriteMaskAndMainFocusActivation(false);
    co_await engine::WaitForSeconds(PresentDelay);
    // The step may have been destroyed during the wait.
    if (!step) co_return;
    SpriteMaskAndMainFocusActivation(true);
    PlaceTheHoleOver(step->gameObject());
}

void FocusMaskManager::SpriteMaskAndMainFocusActivation(bool setTo) {
    if (spriteMaskObject) spriteMaskObject->SetActive(setTo);
    FocusedButton* step = MainFocusedButton.Get();
    if (engine::Button* button = step ? step->GetButton() : nullptr) button->SetInteractable(setTo);
    if (menuTutor) menuTutor->SetActive(setTo);
    if (setTo && step) TextUtil::SetTerm(tutorTextLocalization.Get(), step->GetMenuTutorialLocalizedString());
}

// The hole goes where the button is and takes its size with a margin round it; the bubble
// stands above a hole in the lower half of the screen and below one in the upper half.
void FocusMaskManager::PlaceTheHoleOver(engine::GameObject& target) {
    engine::GameObject* hole = spriteMaskObject.Get();
    if (!hole) return;
    const engine::Vector3 centre = target.transform().position();
    hole->transform().SetPosition(centre);
    engine::RectTransform* targetRect = engine::RectTransform::Of(target);
    engine::RectTransform* holeRect = engine::RectTransform::Of(*hole);
    const engine::Vector3 scale = hole->transform().lossyScale();
    // A zero scale would mean a division by zero below. The hole has been moved by this point but
    // keeps its old size.
    if (!targetRect || !holeRect || scale.x == 0.0f || scale.y == 0.0f) return;
    // Corners 0 and 2 are opposite, so their difference is the button's world size. Dividing by
    // the hole's scale gives local units, and the margin is added on both sides: a width of 200 at
    // scale 2 becomes 100 + 48 = 148.
    const auto corners = targetRect->GetWorldCorners();
    holeRect->sizeDelta = {(corners[2].x - corners[0].x) / scale.x + 2.0f * HoleMargin,
                           (corners[2].y - corners[0].y) / scale.y + 2.0f * HoleMargin};
    engine::GameObject* tutor = menuTutor.Get();
    engine::RectTransform* tutorRect = tutor ? engine::RectTransform::Of(*tutor) : nullptr;
    engine::RectTransform* maskRect = focusMaskObject ? engine::RectTransform::Of(*focusMaskObject) : nullptr;
    if (!tutorRect || !maskRect) return;
    const auto screen = maskRect->GetWorldCorners();
    const float screenMiddle = (screen[0].y + screen[2].y) / 2.0f;
    const float holeHalf = holeRect->sizeDelta.y * scale.y / 2.0f;
    const float tutorHalf = tutorRect->sizeDelta.y * tutor->transform().lossyScale().y / 2.0f;
    const float gap = HoleMargin * scale.y;
    // With scale 1, a screen middle of 540, a hole 148 high and a bubble 200 high, a button at 300
    // puts the bubble at 300 + 74 + 24 + 100 = 498, and one at 800 puts it at 602. A button
    // exactly in the middle gets the bubble below.
    const float y = centre.y < screenMiddle ? centre.y + holeHalf + gap + tutorHalf : centre.y - holeHalf - gap - tutorHalf;
    tutor->transform().SetPosition({(screen[0].x + screen[2].x) / 2.0f, y, 0.0f});
}

// ---------------------------------------------------------------------------------------------
// A pop-up over the hole

void FocusMaskManager::RaycastCheckForDailyBonus(MenuScreen*) {
    if (!gameObject().activeInHierarchy()) return;
    engine::Vector2 point;
    if (engine::GameObject* hole = spriteMaskObject.Get())
        point = engine::RectTransformUtility::WorldToScreenPoint(engine::RectTransformUtility::EventCameraFor(*hole),
                                                                 hole->transform().position());
    StartCoroutine(CheckPopUpOverTheHole(point));
}

// Tests the point where the hole's centre was when the menu changed. One hit inside a PopUpMenu is
// enough to take the mask away; other hits are ignored.
engine::Routine FocusMaskManager::CheckPopUpOverTheHole(engine::Vector2 screenPoint) {
    co_await engine::WaitForSeconds(PopUpCheckDelay);
    for (const auto& hit : engine::EventSystem::Get().RaycastAll(screenPoint)) {
        const engine::GameObject* object = hit.gameObject();
        if (object && object->GetComponentInParent<PopUpMenu>()) {
            HideTheMask();
            co_return;
        }
    }
}
