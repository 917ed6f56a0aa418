// The focus tutorial of a menu scene: its step lists, the presentation of the current step
// after each completed screen change (mask, inert button for 0.3 s, hole and bubble), the step
// saved at each tap, the end of a list, the pop-up check, the switches that turn it off and the
// analytics it reports. The scenes are small ones built here, driven by pointer taps.
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/core/Runtime.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Format.h"
#include "menus/FocusMaskManager.h"
#include "menus/FocusedButton.h"
#include "menus/MenuTutorialHalt.h"
#include "menus/PopUpMenu.h"
#include "menus/fixtures/MenuFixture.h"
#include "services/AnalyticsBroadcaster.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"
#include "support/UiTestDriver.h"

namespace {

using engine::GameObject;
using AB = AnalyticsBroadcaster;

// One tutorial button to build. LoadScene turns it into a button or toggle with a FocusedButton on
// the chosen screen.
struct Step {
    std::string name;
    // "Map01" puts the step into the list shared by the level scenes; a value such as "Map05" puts
    // it into neither list.
    std::string list;  // "MainMenu", "Map01" or another value
    // Only the order among steps of one list counts, since the manager renumbers them from zero.
    int order;
    std::string screen = "Start";  // "Start" or "Other"
    bool onToggleChange = false;
    bool toggle = false;  // a toggle in place of a button
};

// Builds the tutorial scenes and records what the manager reports: events as "event/item/value",
// the button names sent with them, and user properties as "name=value".
class FocusMaskManagerTest : public MenuFixture {
protected:
    engine::UiTestDriver ui{[this] { Frame(); }};
    FocusMaskManager* manager = nullptr;
    MenuSystem* menus = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> buttonNames;
    std::vector<std::string> properties;
    // Counts runs of the click listener that code adds to the plain buttons, to tell whether a
    // step kept or replaced it.
    int codeClicks = 0;

    void SetUp() override {
        MenuFixture::SetUp();
        Assets().Add("Localization/Terms", "Key,English\nStep_A,Tap the first one\nStep_B,Now this one\nStep_C,And this\n");
        Assets().Add("Localization/Languages", "Language,Code,RightToLeft,Enabled\nEnglish,en,false,true\n");
        engine::LocalizationManager::Reset();
        // The tutorial is on by default; the tests of the switches override this before they load
        // their scene.
        SwitchOn(true, true);
        AB::DelegateLogCustomEventList[0] += [this](const std::string& event, const std::string& item, float value,
                                                    const AB::NumericParams*, const AB::StringParams* texts) {
            events.push_back(engine::Format("{0}/{1}/{2}", event, item, value));
            // The text parameters are optional, so both the pointer and the key are checked first.
            if (texts && texts->count("Button_Name")) buttonNames.push_back(texts->at("Button_Name"));
        };
        AB::DelegateSetUserProperties += [this](const AB::StringParams* texts, const AB::NumericParams*) {
            if (texts)
                for (const auto& [name, value] : *texts) properties.push_back(name + "=" + value);
        };
    }
    void TearDown() override {
        MenuFixture::TearDown();
        // The switch tests set these statics by hand. Left in place, a tester panel of one test
        // would decide whether the next one shows its tutorial.
        Cheater::IsActive = false;
        Cheater::Instance.Reset();
        engine::LocalizationManager::Reset();
    }

    static void SwitchOn(bool enabled, bool menuTutorial) {
        auto config = std::make_shared<GeneralConfig>();
        config->Enabled = enabled;
        config->MenuTutorialEnabled = menuTutorial;
        RemoteConfigContainer::SetConfig("general", config);
    }

    static GameObject* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* go = GameObject::Create(name, parent);
        engine::RectTransform& rt = engine::RectTransform::Ensure(*go);
        // With both anchors in the parent's centre, sizeDelta is the actual size and the position
        // is an offset from that centre.
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {w, h};
        rt.SetAnchoredPosition({x, y});
        return go;
    }
    static GameObject* Full(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name, parent);
        engine::RectTransform& rt = engine::RectTransform::Ensure(*go);
        // Anchors at opposite corners with a sizeDelta of zero make the object fill its parent.
        rt.anchorMin = {0.0f, 0.0f};
        rt.anchorMax = {1.0f, 1.0f};
        rt.sizeDelta = {0.0f, 0.0f};
        return go;
    }
    static GameObject* Screen(GameObject* canvas, const std::string& name, bool popUp = false) {
        GameObject* go = Full(name, canvas);
        go->AddComponent<engine::CanvasGroup>();
        if (popUp) go->AddComponent<PopUpMenu>();
        else go->AddComponent<MenuScreen>();
        return go;
    }

    // A scene with the start screen and one other screen holding the steps, a pop-up, the mask
    // and a halt control, built inactive and switched on once every field is set.
    void LoadScene(const std::string& sceneName, const std::vector<Step>& steps, int savedStep = 0) {
        // Saved before the scene loads, so that the manager starts from it. The key is that of the
        // list: "Map07" writes under "Map".
        SaveManager::SetTutorialButtonIndex(FocusMaskManager::ListKeyOf(sceneName), savedStep);
        // The name and the steps are captured by value, so the registered builder keeps its own
        // copies beyond this call.
        engine::SceneManager::RegisterScene(sceneName, [this, sceneName, steps](engine::Scene&) {
            GameObject* canvas = Full("MenuCanvas", nullptr);
            canvas->SetActive(false);
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::CanvasScaler>();
            menus = canvas->AddComponent<MenuSystem>();
            manager = canvas->AddComponent<FocusMaskManager>();
            const bool mainMenu = sceneName.find("MainMenu") != std::string::npos;
            // The start screen is named differently in the two kinds of scene, so the paths in the
            // tests begin with "MapsMenu" or "MainMenu(LevelMenu)".
            GameObject* start = Screen(canvas, mainMenu ? "MapsMenu" : "MainMenu(LevelMenu)");
            GameObject* other = Screen(canvas, "Other");
            GameObject* popUp = Screen(canvas, "Pop", true);
            Full("Dim", popUp)->AddComponent<engine::Image>()->color = {0, 0, 0, 0.5f};
            int i = 0;
            for (const Step& s : steps) {
                // The steps stand in a row at x = -600, -300, 0 and so on. At a width of 200 that
                // leaves gaps of 100, so a tap meets one button. The counter runs on across both
                // screens.
                GameObject* go = Box(s.name, s.screen == "Start" ? start : other, -600.0f + 300.0f * i++, 0, 200, 120);
                go->AddComponent<engine::Image>();
                if (s.toggle) {
                    go->AddComponent<engine::Toggle>();
                } else {
                    go->AddComponent<engine::Button>()->onClick.AddListener([this] { ++codeClicks; });
                }
                auto* step = go->AddComponent<FocusedButton>();
                step->sceneName = s.list;
                step->OrderNumber = s.order;
                step->IsActiveOnToggleChange = s.onToggleChange;
                // i has already moved on, hence i - 1: the first step takes Step_A, the third
                // Step_C, and a fourth starts again with Step_A.
                step->menuTutorialLocalizedString = "Step_" + std::string(1, char('A' + (i - 1) % 3));
            }
            GameObject* mask = Full("FocusMask", canvas);
            GameObject* hole = Box("Hole", mask, 0, 0, 300, 200);
            for (const char* side : {"Top", "Bottom"}) {
                // A shade 4000 high and centred 2100 away ends 100 from the middle, exactly at the
                // edge of the 200 high hole. As children of the hole, the shades move along with
                // it.
                GameObject* shade = Box(side, hole, 0, side[0] == 'T' ? 2100 : -2100, 8000, 4000);
                shade->AddComponent<engine::Image>()->color = {0, 0, 0, 0.7f};
            }
            GameObject* tutor = Box("MenuTutor", mask, 0, 0, 1000, 160);
            GameObject* label = Full("Text", tutor);
            label->AddComponent<engine::Text>();
            label->AddComponent<engine::Localize>();
            GameObject* halt = Box("Halt", tutor, 600, 0, 100, 100);
            halt->AddComponent<engine::Image>();
            halt->AddComponent<engine::Button>();
            halt->AddComponent<MenuTutorialHalt>();
            mask->SetActive(false);
            GameObject* blocker = Full("StartBlocker", canvas);
            // Invisible, but as the last child it lies over the whole canvas and catches taps
            // until the manager switches it off.
            blocker->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
            manager->focusMaskObject = mask;
            manager->spriteMaskObject = hole;
            manager->menuTutor = tutor;
            manager->startRaycastBlocker = blocker;
            canvas->SetActive(true);
        });
        engine::SceneManager::LoadScene(sceneName);
        // One frame is enough for the start screen's change to complete, so tests can expect the
        // mask directly after LoadScene.
        Frame();
    }

    GameObject* Find(const std::string& path) const {
        // Paths are relative to the canvas, so they start with a screen, the mask or the blocker.
        GameObject* canvas = menus ? &menus->gameObject() : nullptr;
        return canvas ? canvas->Find(path) : nullptr;
    }
    engine::Button* ButtonOf(const std::string& path) const { return Find(path)->GetComponent<engine::Button>(); }
    bool MaskShown() const { return manager->IsMaskShown(); }
    // Looks at the parents too, so a hole that is switched on inside a hidden mask does not count
    // as shown.
    bool HoleShown() const { return Find("FocusMask/Hole")->activeInHierarchy(); }
    std::string Presented() const { return manager->MainFocusedButton ? manager->MainFocusedButton->name() : "none"; }
    int Saved(const std::string& key) const { return SaveManager::GetTutorialButtonIndex(key); }
    std::vector<std::string> Names(const FocusMaskManager::StepList& list) const {
        std::vector<std::string> names;
        // OrderNumber is read after loading, so this is the number the manager assigned and not
        // the one given in Step.
        for (const auto& step : list) names.push_back(step->name() + ":" + std::to_string(step->OrderNumber));
        return names;
    }
    void Settle() {
        // The bound ends the wait even if the lock is never released; the checks that follow would
        // then fail.
        for (int i = 0; i < 30 && menus->menuChangeLock; ++i) Frame();
    }
    // A completed change: to the other screen and back to the start.
    void ChangeScreensAndBack() {
        menus->ShowScreen(menus->GetScreen("Other"), 0.0f);
        // The first change must release the lock before the way back is started.
        Settle();
        menus->GoBack(0.0f);
        Settle();
    }
    // Waits out the start blocker (0.5 s after the start) before the first tap.
    void Tap(const std::string& path) {
        // The blocker lies over the buttons and would take the tap. Five frames of 0.1 s wait it
        // out.
        if (engine::GameObject* blocker = Find("StartBlocker"); blocker && blocker->activeSelf()) Frames(5);
        ASSERT_TRUE(ui.TapObject(Find(path))) << path;
    }
};

TEST_F(FocusMaskManagerTest, ListKeysGiveEveryLevelSceneTheMapList) {
    EXPECT_EQ(FocusMaskManager::ListKeyOf("MainMenu"), "MainMenu");
    EXPECT_EQ(FocusMaskManager::ListKeyOf("Map01"), "Map");
    EXPECT_EQ(FocusMaskManager::ListKeyOf("Map21"), "Map");
    // The main menu key is not widened the way the map key is: "MainMenu02" keeps its own name and
    // so shares no list with "MainMenu".
    EXPECT_EQ(FocusMaskManager::ListKeyOf("MainMenu02"), "MainMenu02");
}

TEST_F(FocusMaskManagerTest, StepsAreSortedByOrderNumberAndNumberedFromZeroInTheirLists) {
    LoadScene("MainMenu", {{"Late", "MainMenu", 9}, {"First", "MainMenu", 2}, {"Kitchen", "Map01", 7},
                           {"Middle", "MainMenu", 5}, {"Elsewhere", "Map05", 1}, {"Tied", "MainMenu", 5}});
    EXPECT_EQ(manager->foundButtons.size(), 6u);
    // The orders 2, 5, 5, 9 become 0 to 3. Steps with equal numbers keep the order in which they
    // were created, so Middle stays ahead of Tied. Elsewhere is among the six found but lands in
    // neither list.
    EXPECT_EQ(Names(manager->newList1), (std::vector<std::string>{"First:0", "Middle:1", "Tied:2", "Late:3"}));
    EXPECT_EQ(Names(manager->newList2), (std::vector<std::string>{"Kitchen:0"}));
    EXPECT_EQ(Names(manager->tutorialDictionary.at("Map")), Names(manager->newList2));
}

// The manager is created above its steps, before them: it reads each step's button when it
// first needs it, so the tap of step 0 still passes the step.
TEST_F(FocusMaskManagerTest, TheCurrentStepIsMaskedWithItsButtonInertThenTappingItPassesIt) {
    LoadScene("MainMenu", {{"A", "MainMenu", 0}, {"B", "MainMenu", 1}});
    EXPECT_TRUE(MaskShown()) << "the start screen's change has completed";
    EXPECT_FALSE(HoleShown());
    // For the first 0.3 s the mask is up without its hole and the button cannot be pressed, so a
    // hasty tap cannot pass the step before it has been shown.
    EXPECT_FALSE(ButtonOf("MapsMenu/A")->interactable());
    EXPECT_EQ(events, (std::vector<std::string>{"Tutorial_Activated/MainMenu_00/1"}));
    EXPECT_EQ(buttonNames, (std::vector<std::string>{"A"}));

    Frames(3);  // 0.3 s
    EXPECT_TRUE(HoleShown());
    EXPECT_TRUE(ButtonOf("MapsMenu/A")->interactable());
    EXPECT_EQ(Find("FocusMask/MenuTutor/Text")->GetComponent<engine::Text>()->text, "Tap the first one");
    const engine::Vector3 hole = Find("FocusMask/Hole")->transform().position();
    const engine::Vector3 button = Find("MapsMenu/A")->transform().position();
    // The hole is centred on the button and is wider by the margin on both sides.
    EXPECT_FLOAT_EQ(hole.x, button.x);
    EXPECT_FLOAT_EQ(hole.y, button.y);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*Find("FocusMask/Hole"))->sizeDelta.x,
                    200.0f + 2.0f * FocusMaskManager::HoleMargin);

    Tap("MapsMenu/A");
    EXPECT_EQ(codeClicks, 1) << "the button's own action runs";
    // The saved value is the index of the next step, not of the one just passed. The mask then
    // stays away until another screen change completes.
    EXPECT_EQ(Saved("MainMenu"), 1);
    EXPECT_FALSE(MaskShown());
    ChangeScreensAndBack();
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(Presented(), "B");
    EXPECT_EQ(events.back(), "Tutorial_Activated/MainMenu_01/1");
}

TEST_F(FocusMaskManagerTest, PassingTheLastStepCompletesTheListOnce) {
    LoadScene("MainMenu", {{"A", "MainMenu", 0}, {"B", "MainMenu", 1}});
    Frames(3);
    Tap("MapsMenu/A");
    ChangeScreensAndBack();
    Frames(3);
    Tap("MapsMenu/B");
    // The list is already finished by the first tap; the second must neither raise the saved step
    // above 2 nor report the completion again.
    Tap("MapsMenu/B");
    EXPECT_EQ(Saved("MainMenu"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Tutorial_Completed/MainMenu/1"), 1);
    EXPECT_EQ(properties, (std::vector<std::string>{"Is_Tutorial_Completed=true"}));
    EXPECT_FALSE(manager->CanShow());
    ChangeScreensAndBack();
    EXPECT_FALSE(MaskShown());
}

TEST_F(FocusMaskManagerTest, EveryLevelSceneUsesTheMapListAndItsSavedStep) {
    // The level scene takes the step given for "Map01" and leaves the one for "MainMenu" alone.
    // With a single step in the list, one tap both passes it and completes the list.
    LoadScene("Map07", {{"Play", "Map01", 0}, {"Menu", "MainMenu", 0}});
    EXPECT_EQ(manager->sceneName, "Map");
    EXPECT_EQ(Presented(), "Play");
    Frames(3);
    Tap("MainMenu(LevelMenu)/Play");
    EXPECT_EQ(Saved("Map"), 1);
    EXPECT_EQ(Saved("MainMenu"), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"Tutorial_Activated/Map_00/1", "Tutorial_Completed/Map/1"}));
}

TEST_F(FocusMaskManagerTest, AMainMenuSceneWithoutAListShowsNothing) {
    // "MainMenu02" is its own key and has no steps under it, so the step of "MainMenu" is not
    // borrowed.
    LoadScene("MainMenu02", {{"A", "MainMenu", 0}});
    EXPECT_FALSE(manager->CanShow());
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(Find("StartBlocker")->activeSelf()) << "the blocker goes at once";
    EXPECT_TRUE(events.empty());
}

// A sign-in with a cloud record saves 100000 for both lists.
TEST_F(FocusMaskManagerTest, ASavedStepOf100000EndsBothTutorials) {
    for (const char* scene : {"MainMenu", "Map01"}) {
        // Any index at or beyond the length of the list counts as finished; here the list has one
        // step. The scene's pointers are replaced on each round by the new load.
        LoadScene(scene, {{"A", "MainMenu", 0}, {"B", "Map01", 0}}, 100000);
        EXPECT_FALSE(manager->CanShow()) << scene;
        EXPECT_FALSE(MaskShown()) << scene;
        EXPECT_FALSE(Find("StartBlocker")->activeSelf()) << scene;
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(FocusMaskManagerTest, TheStartBlockerGoesHalfASecondAfterTheStart) {
    LoadScene("MainMenu", {{"A", "MainMenu", 0}});
    EXPECT_TRUE(Find("StartBlocker")->activeSelf());
    Frames(5);
    EXPECT_FALSE(Find("StartBlocker")->activeSelf());
}

TEST_F(FocusMaskManagerTest, APopUpOverTheHoleHidesTheMask) {
    LoadScene("MainMenu", {{"A", "MainMenu", 0}, {"B", "MainMenu", 1}});
    Frames(3);
    ASSERT_TRUE(MaskShown());
    // The pop-up's dimming image covers the full screen and therefore the hole. If the mask
    // stayed, it would point at a button that cannot be reached.
    menus->ShowPopUp("Pop");
    Settle();
    EXPECT_TRUE(MaskShown()) << "the check waits 0.3 s after the change";
    Frames(3);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(Saved("MainMenu"), 0) << "hiding the mask passes no step";
}

// With the mask out of the way (the bubble's halt control), tapping the third step's button
// while the first is current passes the three.
TEST_F(FocusMaskManagerTest, TappingALaterStepAheadSkipsTheStepsBeforeIt) {
    LoadScene("MainMenu", {{"A", "MainMenu", 0}, {"B", "MainMenu", 1}, {"C", "MainMenu", 2}, {"D", "MainMenu", 3}});
    Frames(3);
    // The halt control hides the mask without passing a step, which leaves the other buttons free
    // to be tapped.
    Tap("FocusMask/MenuTutor/Halt");
    EXPECT_FALSE(MaskShown());
    Tap("MapsMenu/C");
    // C has index 2, so the saved step jumps from 0 to 3 and A and B are skipped.
    EXPECT_EQ(Saved("MainMenu"), 3);
    Tap("MapsMenu/A");
    EXPECT_EQ(Saved("MainMenu"), 3) << "a step behind the current one does nothing";
    ChangeScreensAndBack();
    EXPECT_EQ(Presented(), "D");
}

TEST_F(FocusMaskManagerTest, QuittingWithTheListUnfinishedReportsTheStep) {
    LoadScene("MainMenu", {{"A", "MainMenu", 0}, {"B", "MainMenu", 1}});
    Frames(3);
    Tap("MapsMenu/A");
    engine::Runtime::Get().SendApplicationQuit();
    // Step 0 has been passed, so the cancellation names the step that was waiting, number 01.
    EXPECT_EQ(events.back(), "Tutorial_Canceled/MainMenu_01/1");
}

// A step that takes over its button: the listeners added by code go, the step passes and the
// next one is presented at once, with no screen change.
TEST_F(FocusMaskManagerTest, AStepOnToggleChangePresentsTheNextAtOnce) {
    LoadScene("MainMenu", {{"A", "MainMenu", 0, "Start", true}, {"B", "MainMenu", 1}});
    Frames(3);
    // The single tap is followed by neither a screen change nor extra frames, so B must be
    // presented by the step's own listener.
    Tap("MapsMenu/A");
    EXPECT_EQ(codeClicks, 0) << "the step listener replaced the code's";
    EXPECT_EQ(Saved("MainMenu"), 1);
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(Presented(), "B");
}

TEST_F(FocusMaskManagerTest, AToggleStepPassesOnItsChange) {
    // The last value builds a toggle in place of a button. It has no click listener from code; the
    // step passes when the toggle changes, and B follows without a change of screen.
    LoadScene("MainMenu", {{"A", "MainMenu", 0, "Start", false, true}, {"B", "MainMenu", 1}});
    Frames(3);
    Tap("MapsMenu/A");
    EXPECT_EQ(Saved("MainMenu"), 1);
    EXPECT_EQ(Presented(), "B");
}

// One combination of switches. enabled and menuTutorial matter only when config is true, and
// focusMaskOption only when testerPanel is true.
struct OffCase {
    const char* name;
    bool config;
    bool enabled;
    bool menuTutorial;
    bool testerPanel;
    bool focusMaskOption;
    bool shows;
    friend void PrintTo(const OffCase& c, std::ostream* os) { *os << c.name; }
};

class FocusMaskSwitchTest : public FocusMaskManagerTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(FocusMaskSwitchTest, TheRemoteSectionAndTheTesterPanelSwitchTheTutorial) {
    const OffCase& c = GetParam();
    if (c.config) SwitchOn(c.enabled, c.menuTutorial);
    else RemoteConfigContainer::Clear();
    if (c.testerPanel) {
        GameObject* kept = GameObject::Create("TesterPanel");
        // LoadScene below would otherwise destroy the panel together with the old scene.
        engine::DontDestroyOnLoad(kept);
        Cheater* panel = kept->AddComponent<Cheater>();
        panel->CheaterOptions.EnableFocusMask = c.focusMaskOption;
        Cheater::IsActive = true;
        Cheater::Instance = panel;
    }
    LoadScene("MainMenu", {{"A", "MainMenu", 0}});
    EXPECT_EQ(manager->CanShow(), c.shows);
    EXPECT_EQ(MaskShown(), c.shows);
    // LoadScene has run a single frame: with the tutorial on, the blocker still has most of its
    // 0.5 s left, while with it off it has to be gone already.
    EXPECT_EQ(Find("StartBlocker")->activeSelf(), c.shows);
}

// The section must exist and both of its flags must be true. A tester panel can switch the
// tutorial off through its option; with the option on, the result is the same as without a panel.
INSTANTIATE_TEST_SUITE_P(Switches, FocusMaskSwitchTest,
                         ::testing::Values(OffCase{"On", true, true, true, false, false, true},
                                           OffCase{"NoSection", false, true, true, false, false, false},
                                           OffCase{"SectionOff", true, false, true, false, false, false},
                                           OffCase{"MenuTutorialOff", true, true, false, false, false, false},
                                           OffCase{"TesterPanelOff", true, true, true, true, false, false},
                                           OffCase{"TesterPanelOn", true, true, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
