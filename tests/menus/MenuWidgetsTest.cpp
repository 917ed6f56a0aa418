/*
 * Checks the small components placed on menu objects: tabs, numbered button rows, lock markers,
 * button stylers, the reset of the upgrade screen and hint texts. They act when they awake, are
 * enabled, step a frame or hear an event, so the tests cause just that and read the result. The
 * button row and the hints are loaded as scenes, so that their children or asset data exist before
 * they awake. The others are built directly on live objects, where a component can act as soon as
 * it is added.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/localization/Localize.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/ButtonListManager.h"
#include "menus/ButtonStyler.h"
#include "menus/HintManager.h"
#include "menus/LockHolder.h"
#include "menus/OnEnableChecker.h"
#include "menus/ToggleType.h"
#include "menus/UpgradeMenu.h"
#include "menus/fixtures/MenuFixture.h"

using engine::GameObject;

namespace {

class MenuWidgetsTest : public MenuFixture {};

// A tab that notes what it was told.
class NotingTab : public ToggleType {
public:
    std::vector<std::string> seen;
    void ToggleValueChanged(engine::Toggle* changed) override {
        // The base handler still runs, so the tab under test behaves as it normally would and is
        // merely observed.
        ToggleType::ToggleValueChanged(changed);
        // "on" needs both the tab's own toggle as the sender and that toggle switched on. A change
        // reported by a foreign toggle would be noted as "off" and break the expected order.
        seen.push_back(changed == toggle.Get() && changed->isOn() ? "on" : "off");
    }
};

TEST_F(MenuWidgetsTest, ATabHearsEveryChangeOfItsToggleWithTheClickSound) {
    GameObject* go = GameObject::Create("Tab");
    auto* toggle = go->AddComponent<engine::Toggle>();
    // The toggle is already on the object, so the tab finds it by itself. The bare tab below has
    // none, and must keep an empty reference without logging anything.
    auto* tab = go->AddComponent<NotingTab>();
    TakeSounds();

    toggle->SetIsOn(true);
    toggle->SetIsOn(false);

    EXPECT_EQ(tab->seen, (std::vector<std::string>{"on", "off"}));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"UI_Button_Pressed", "UI_Button_Pressed"}));

    auto* bare = GameObject::Create("Bare")->AddComponent<NotingTab>();
    EXPECT_FALSE(bare->toggle);
    EXPECT_TRUE(Logs().Entries().empty());
}

TEST_F(MenuWidgetsTest, ARowOfButtonsIsNumberedSkippingInactiveOnes) {
    engine::SceneManager::RegisterScene("Row", [](engine::Scene&) {
        GameObject* row = GameObject::Create("Levels");
        // The list is added before its buttons exist. That works because objects built by a scene
        // awake after the builder has finished, so numbering on awake finds the whole row.
        auto* list = row->AddComponent<ButtonListManager>();
        list->typeName = "Level";
        list->setButtonsOnAwake = true;
        for (const char* name : {"A", "Off", "B", "C"}) {
            GameObject* button = GameObject::Create(name, row);
            button->AddComponent<engine::Button>();
            button->AddComponent<ButtonType>();
            GameObject::Create("Label", button)->AddComponent<engine::Text>();
            // Off stands second in the row, so a count that included it would give B the number 3.
            if (std::string(name) == "Off") button->SetActive(false);
        }
    });
    engine::SceneManager::LoadScene("Row");
    auto* list = engine::SceneManager::GetActiveScene().GetRootGameObjects()[0]->GetComponent<ButtonListManager>();

    ASSERT_EQ(list->ButtonTypeArray().size(), 3u);
    std::vector<std::string> seen;
    for (const auto& button : list->ButtonTypeArray())
        seen.push_back(button->name() + " " + std::to_string(button->ItemID()) + " " + button->ItemName() + " " +
                       button->GetComponentInChildren<engine::Text>()->text);
    // The parts are the object's name, its ID from 0, the type name with a two-digit number from
    // 1, and the label. B comes after the skipped Off and still gets 1, Level02 and 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"A 0 Level01 1", "B 1 Level02 2", "C 2 Level03 3"}));
    GameObject* off = list->gameObject().Find("Off");
    // Passing true includes inactive objects in the search. The empty label shows that the row did
    // not write to the skipped button.
    EXPECT_EQ(off->GetComponentInChildren<engine::Text>(true)->text, "");
}

TEST_F(MenuWidgetsTest, ALockMarkerShowsOneStateAndSkipsMissingChildren) {
    GameObject* tile = GameObject::Create("Tile");
    GameObject* lock = GameObject::Create("Lock", tile);
    GameObject* unlock = GameObject::Create("Unlock", tile);
    // The children are created first because the marker looks for them and shows the unlocked
    // state as soon as it is added.
    auto* marker = tile->AddComponent<LockHolder>();
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_TRUE(unlock->activeSelf());

    marker->LockTheItem();
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_FALSE(unlock->activeSelf());
    marker->SetCompletedTheItem();  // no "Done": both others hidden
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_FALSE(unlock->activeSelf());
    marker->UnlockTheItem();
    EXPECT_TRUE(unlock->activeSelf());
}

TEST_F(MenuWidgetsTest, AStylerFollowsItsButtonFromTheNextFrame) {
    GameObject* go = GameObject::Create("Buy");
    auto* button = go->AddComponent<engine::Button>();
    GameObject* on = GameObject::Create("On", go);
    GameObject* off = GameObject::Create("Off", go);
    auto* styler = go->AddComponent<ButtonStyler>();
    // The two looks are assigned after the component was added, so the first frame is the earliest
    // moment at which they can be applied.
    styler->active = on;
    styler->disable = off;
    Frame();
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());

    button->SetInteractable(false);
    // The button does not notify the styler. The styler compares the state on its next frame, so
    // the old look is still there right after the change.
    EXPECT_TRUE(on->activeSelf());
    Frame();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
}

TEST_F(MenuWidgetsTest, AStylerWithoutAButtonWarnsAndStaysIdle) {
    GameObject* go = GameObject::Create("Plain");
    GameObject* on = GameObject::Create("On", go);
    // Switched off beforehand, so that a styler acting without a button would be caught switching
    // it on.
    on->SetActive(false);
    auto* styler = go->AddComponent<ButtonStyler>();
    styler->active = on;
    Frames(2);
    EXPECT_TRUE(Logs().Contains("A button component is needed in the object!"));
    EXPECT_FALSE(on->activeSelf());
}

class RecordingUpgradeMenu : public UpgradeMenu {
public:
    std::vector<std::string> calls;
    // Both overrides record the call in place of the base work, so the test needs no tabs or
    // buttons and can compare the order.
    void InitializeTheButtons(int tabID) override { calls.push_back("InitializeTheButtons " + std::to_string(tabID)); }
    void ActivateToggle(int index) override { calls.push_back("ActivateToggle " + std::to_string(index)); }
};

TEST_F(MenuWidgetsTest, AReopenedUpgradeScreenGoesBackToItsFirstTab) {
    GameObject* screen = GameObject::Create("UpgradeMenu");
    auto* upgrade = screen->AddComponent<RecordingUpgradeMenu>();
    // Adding the checker enables it for the first time, and this first enable must not reset the
    // menu.
    GameObject::Create("Checker", screen)->AddComponent<OnEnableChecker>();
    EXPECT_TRUE(upgrade->calls.empty());

    // Switching the parent off and on enables the checker again. It then has the menu fill the
    // buttons of tab 0 before it activates toggle 0.
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(upgrade->calls, (std::vector<std::string>{"InitializeTheButtons 0", "ActivateToggle 0"}));
}

class HintManagerTest : public MenuFixture {
protected:
    int loads = 0;
    // A hint text in a scene, with the terms of its asset.
    HintManager* LoadHint(const std::string& terms) {
        // A new number for each load keeps the asset and scene names of a second LoadHint apart
        // from those of the first.
        const std::string id = std::to_string(++loads);
        Assets().Add("Data/Hints" + id, R"({"hintTermNames": )" + terms + "}");
        Assets().Add("Scenes/Loading" + id, R"({"objects": [{"name": "Hint", "components": [
            {"type": "Text", "text": "unchanged"}, {"type": "Localize"},
            {"type": "HintManager", "hintNamesHolder": "Data/Hints)" + id + R"("}]}]})");
        engine::SceneManager::LoadScene("Loading" + id);
        return engine::SceneManager::GetActiveScene().GetRootGameObjects()[0]->GetComponent<HintManager>();
    }
};

TEST_F(HintManagerTest, EveryEnablePicksOneOfTheTerms) {
    HintManager* hint = LoadHint(R"(["Hint_A", "Hint_B", "Hint_C"])");
    ASSERT_NE(hint, nullptr);
    std::vector<std::string> all{"Hint_A", "Hint_B", "Hint_C"};
    std::vector<std::string> picked;
    // The pick is made on enable, hence the switching off and on. If three terms are equally
    // likely, 30 rounds miss a given one with a chance of (2/3)^30, about 1 in 190,000.
    for (int i = 0; i < 30; ++i) {
        hint->gameObject().SetActive(false);
        hint->gameObject().SetActive(true);
        picked.push_back(hint->localizeComponent->Term);
    }
    // The first loop proves that nothing outside the list is picked, the second that no term is
    // left out.
    for (const std::string& term : picked) EXPECT_NE(std::find(all.begin(), all.end(), term), all.end()) << term;
    for (const std::string& term : all) EXPECT_NE(std::find(picked.begin(), picked.end(), term), picked.end()) << term;
}

TEST_F(HintManagerTest, OneTermIsAlwaysShownAndNoTermsLeaveTheTextAlone) {
    HintManager* hint = LoadHint(R"(["Hint_Only"])");
    // No switching is needed here: loading the scene has enabled the hint once already.
    EXPECT_EQ(hint->localizeComponent->Term, "Hint_Only");

    // With an empty list there is no index to draw, so the term stays empty and the text keeps
    // what the scene gave it.
    HintManager* empty = LoadHint("[]");
    EXPECT_EQ(empty->localizeComponent->Term, "");
    EXPECT_EQ(empty->GetComponent<engine::Text>()->text, "unchanged");
}

}  // namespace
