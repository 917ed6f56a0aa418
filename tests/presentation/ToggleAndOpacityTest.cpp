/*
 * Drives toggles, a toggle group and an alpha helper on game objects, and checks the child
 * visibility, saved settings, raised values and colours that result. MakeGroup builds the toggles,
 * adds the group and connects a listener, but starts nothing; the test then calls
 * InitializeTheToggleGroup, which applies the saved or first index and raises it. The group saves
 * under the name of its object, so a test that needs a saved value writes "UpgradeGroup" before
 * that call. The shown state is read back through On(), the announced values through raised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "presentation/fixtures/PresentationFixture.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/OpacitySetter.h"
#include "presentation/VelmoraToggle.h"
#include "presentation/VelmoraToggleGroup.h"

using engine::Color;
using engine::GameObject;

namespace {

class ToggleTest : public PresentationFixture {
protected:
    // The children and the button go in before the toggle, so they exist when it is added. The
    // tests read toggleOnOffObject and selectionIcon without assigning them, so the toggle has to
    // get both from what is built here.
    VelmoraToggle* MakeToggle(GameObject* parent, const std::string& name) {
        auto* go = GameObject::Create(name, parent);
        GameObject::Create("ToggleOnOff", go);
        GameObject::Create("SelectionIcon", go);
        go->AddComponent<engine::Button>();
        return go->AddComponent<VelmoraToggle>();
    }
    // The toggles are appended to list, so a test that builds a second group must clear it first.
    // The flags and the listener are set after the group is added but before it is initialised,
    // which is why the value raised at the start is recorded too.
    VelmoraToggleGroup* MakeGroup(int toggles, bool imageOnMeansOn, bool keepLast) {
        groupObject = GameObject::Create("UpgradeGroup");
        for (int i = 0; i < toggles; ++i) list.push_back(MakeToggle(groupObject, "Entry" + std::to_string(i)));
        auto* group = groupObject->AddComponent<VelmoraToggleGroup>();
        group->isImageOnMeansOn = imageOnMeansOn;
        group->isStartFromTheLastClicked = keepLast;
        group->OnToggleOnOff += [this](int value) { raised.push_back(value); };
        return group;
    }
    std::vector<bool> On() const {
        std::vector<bool> on;
        for (auto* t : list) on.push_back(t->isToggleOn());
        return on;
    }
    GameObject* groupObject = nullptr;
    std::vector<VelmoraToggle*> list;
    std::vector<int> raised;
};

TEST_F(ToggleTest, SwitchShowsOneOfTheTwoChildren) {
    auto* toggle = MakeToggle(nullptr, "Toggle");
    toggle->SwitchToggleOn(true);
    EXPECT_TRUE(toggle->toggleOnOffObject->activeSelf());
    EXPECT_FALSE(toggle->selectionIcon->activeSelf());
    toggle->SwitchToggleOn(false);
    EXPECT_FALSE(toggle->isToggleOn());
    EXPECT_TRUE(toggle->selectionIcon->activeSelf());
}

TEST_F(ToggleTest, GroupRestoresTheSavedIndexAndAnnouncesIt) {
    // Index 2 of four toggles selects the third, and with isImageOnMeansOn off the selected toggle
    // is the one that reads as on.
    SaveManager::SetToggleSetting("UpgradeGroup", 2);
    auto* group = MakeGroup(4, false, true);
    group->InitializeTheToggleGroup(list);
    EXPECT_EQ(group->toggleName, "UpgradeGroup");
    EXPECT_EQ(On(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(group->CurrentToggleIndex(), 2);
    EXPECT_EQ(raised, std::vector<int>{2});
    // Changing the setting writes the new index to the save at once, with no separate save step.
    group->ChangeToggleSetting(0);
    EXPECT_EQ(SaveManager::GetToggleSetting("UpgradeGroup"), 0);
    EXPECT_EQ(On(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(ToggleTest, NeverSavedStartsOnTheFirstAndTheFlagReversesTheImages) {
    auto* group = MakeGroup(3, true, false);
    group->InitializeTheToggleGroup();
    // With the flag on the images are reversed: the selected toggle 0 reads as off and the two
    // others as on.
    EXPECT_EQ(On(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(raised, std::vector<int>{0});
    group->ChangeToggleSetting(7);  // outside: every toggle deselected, nothing raised
    // Deselected reads as on here, so three true values mean that no toggle is selected.
    EXPECT_EQ(On(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(raised, std::vector<int>{0});
    // Neither the start on index 0 nor the call with 7 may leave a saved key behind.
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey("UpgradeGroup"));
}

TEST_F(ToggleTest, SingleToggleWithTheFlagOffFlipsAndSaves) {
    // For a group of one toggle the saved number is the state of that toggle, 1 for on, and not an
    // index. Starting restores it without flipping, and the next change turns 1 into 0, so 1 and
    // then 0 are raised.
    SaveManager::SetToggleSetting("UpgradeGroup", 1);
    auto* group = MakeGroup(1, false, true);
    group->InitializeTheToggleGroup();
    EXPECT_EQ(On(), std::vector<bool>{true});
    EXPECT_EQ(SaveManager::GetToggleSetting("UpgradeGroup"), 1);
    group->ChangeToggleSetting(0);
    EXPECT_EQ(On(), std::vector<bool>{false});
    EXPECT_EQ(SaveManager::GetToggleSetting("UpgradeGroup"), 0);
    EXPECT_EQ(raised, (std::vector<int>{1, 0}));
}

// With the flag on, a lone toggle ignores the number passed in: with 1 saved,
// ChangeToggleSetting(0) leaves it on and raises 1. Three values are expected each round, one from
// the start and two from the calls.
TEST_F(ToggleTest, SingleToggleWithTheFlagOnKeepsItsState) {
    for (int saved : {0, 1}) {
        // The list still points at the toggles of the group destroyed in the round before, and
        // On() would read them.
        list.clear();
        raised.clear();
        SaveManager::SetToggleSetting("UpgradeGroup", saved);
        auto* group = MakeGroup(1, true, true);
        group->InitializeTheToggleGroup();
        EXPECT_EQ(On(), std::vector<bool>{saved != 0});
        group->ChangeToggleSetting(0);
        group->ChangeToggleSetting(0);
        EXPECT_EQ(On(), std::vector<bool>{saved != 0});
        EXPECT_EQ(raised, (std::vector<int>{saved, saved, saved}));
        engine::Destroy(groupObject);
        Frame();
    }
}

TEST_F(ToggleTest, GreyingOutDimsEverythingButTheBackground) {
    auto* toggle = MakeToggle(nullptr, "Toggle");
    auto* background = toggle->gameObject().AddComponent<engine::Image>();
    // A mid grey differs from both the dimmed and the restored colour, so any change to the
    // background would show.
    background->color = Color(0.5f, 0.5f, 0.5f, 1);
    auto* icon = toggle->toggleOnOffObject->AddComponent<engine::Image>();
    auto* hiddenIcon = toggle->selectionIcon->AddComponent<engine::Image>();
    toggle->selectionIcon->SetActive(false);
    auto* label = GameObject::Create("Label", &toggle->gameObject())->AddComponent<engine::Text>();
    toggle->ChangeInteractable(false);
    EXPECT_FALSE(toggle->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(background->color, Color(0.5f, 0.5f, 0.5f, 1));
    // The hidden icon is in the list because dimming has to reach graphics on inactive objects as
    // well.
    for (auto* graphic : std::vector<engine::Graphic*>{icon, hiddenIcon, label})
        EXPECT_EQ(graphic->color, Color(255, 255, 255, 0.2f));
    // The stored channels are 255 although 1 is full strength; DrawColor must bring them down to
    // plain white. Alpha is replaced by 1 so that the dimming does not enter the comparison.
    EXPECT_EQ(Color(icon->DrawColor().r, icon->DrawColor().g, icon->DrawColor().b, 1), Color::white());
    toggle->ChangeInteractable(true);
    EXPECT_TRUE(toggle->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(icon->color.a, 1.0f);
    EXPECT_EQ(label->color.a, 1.0f);
}

TEST_F(ToggleTest, AlphaInChildrenKeepsTheColours) {
    auto* panel = GameObject::Create("Panel");
    auto* own = panel->AddComponent<engine::Image>();
    own->color = Color::red();
    auto* hidden = GameObject::Create("Hidden", panel);
    auto* hiddenImage = hidden->AddComponent<engine::Image>();
    auto* hiddenText = hidden->AddComponent<engine::Text>();
    // The default colour is read back instead of assumed, as the text must keep whatever it had.
    const Color textColour = hiddenText->color;
    hidden->SetActive(false);
    auto* text = GameObject::Create("Text", panel)->AddComponent<engine::Text>();
    text->color = Color(0, 0, 1, 1);
    // The hidden object carries both an image and a text: the image takes the alpha and the text
    // does not. Images are therefore changed on inactive objects too, while a text has to be
    // active.
    OpacitySetter::SetAlphaInChildren(panel, 0.5f);
    EXPECT_EQ(own->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(hiddenImage->color.a, 0.5f);
    EXPECT_EQ(hiddenText->color, textColour);
    EXPECT_EQ(text->color, Color(0, 0, 1, 0.5f));
}

}  // namespace
