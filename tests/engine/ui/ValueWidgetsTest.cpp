// Sliders, dropdowns and toggles: values, clamping and change events.
#include "engine/ui/fixtures/UiFixture.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

class ValueWidgetsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("C");
    }
    GameObject* canvas = nullptr;
};

// One row of a sequence, not a case of its own: the expected value and events depend on the state
// the rows before it left behind.
struct SliderStep {
    const char* action;
    float argument;
    float value;                 // after the step
    std::vector<float> events;   // raised by the step
};

TEST_F(ValueWidgetsTest, SliderClampsAndRaisesOnlyOnChange) {
    auto* s = MakeBox("Volume", canvas, 0, 0, 200, 20)->AddComponent<Slider>();
    s->SetMaxValue(10);
    std::vector<float> events;
    s->onValueChanged.AddListener([&](float v) { events.push_back(v); });
    // Setting the current value again, or a value that clamps to it, raises nothing: 12 after 15
    // is still 10. The normalized steps work on the range of that moment: 0.5 of 8..10 is 9, which
    // is already set, while 0.25 of 8..20 is 11. For "whole" the argument is a flag, and anything
    // but 0 turns it on.
    const std::vector<SliderStep> steps = {
        {"set", 4, 4, {4}},
        {"set", 4, 4, {}},
        {"set", 15, 10, {10}},
        {"set", 12, 10, {}},
        {"set", -3, 0, {0}},
        {"set quietly", 7, 7, {}},
        {"min", 8, 8, {8}},      // raising the minimum above the value moves it
        {"whole", 1, 8, {}},
        {"set", 8.6f, 9, {9}},  // whole numbers round
        {"normalized", 0.5f, 9, {}},
        {"max", 20, 9, {}},
        {"normalized", 0.25f, 11, {11}},
    };
    for (const SliderStep& step : steps) {
        SCOPED_TRACE(std::string(step.action) + " " + std::to_string(step.argument));
        // The list is emptied before each step, so the comparison at the end covers only what that
        // step raised.
        events.clear();
        std::string a = step.action;
        if (a == "set") s->SetValue(step.argument);
        else if (a == "set quietly") s->SetValueWithoutNotify(step.argument);
        else if (a == "min") s->SetMinValue(step.argument);
        else if (a == "max") s->SetMaxValue(step.argument);
        else if (a == "whole") s->SetWholeNumbers(step.argument != 0);
        else if (a == "normalized") s->SetNormalizedValue(step.argument);
        EXPECT_FLOAT_EQ(s->value(), step.value);
        EXPECT_EQ(events, step.events);
    }
}

TEST_F(ValueWidgetsTest, SliderFollowsPressAndDragAtOnceAndMovesItsFill) {
    GameObject* go = MakeBox("Volume", canvas, 100, 100, 200, 20);
    auto* s = go->AddComponent<Slider>();
    GameObject* fill = MakeBox("Fill", go, 0, 0, 0, 0);
    s->fillRect = RectTransform::Of(*fill);
    std::vector<float> events;
    s->onValueChanged.AddListener([&](float v) { events.push_back(v); });
    // The slider covers x 100 to 300, so a press at 150 gives 50 / 200 = 0.25 at once, without
    // waiting for a drag.
    ui.Press({150, 110});
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    ui.Move({153, 110});  // 3 px: sliders drag without the 10 px threshold
    EXPECT_FLOAT_EQ(s->value(), 0.265f);
    // This is 100 px beyond the right end, so the value stops at 1.
    ui.Move({400, 110});
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
    ui.Release({400, 110});
    EXPECT_EQ(events, (std::vector<float>{0.25f, 0.265f, 1.0f}));
    // The slider shows its value by moving the fill's upper anchor, which is why the fill box can
    // start with no size.
    EXPECT_EQ(RectTransform::Of(*fill)->anchorMax, (Vector2{1, 1}));
    s->SetValue(0.5f);
    EXPECT_EQ(RectTransform::Of(*fill)->anchorMax, (Vector2{0.5f, 1}));
    s->SetInteractable(false);
    // On an interactable slider this press would give 10 / 200 = 0.05.
    ui.Press({110, 110});
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
}

TEST_F(ValueWidgetsTest, SliderReadsItsFieldsFromSceneData) {
    // The direction is written as the name of the enum value and differs from the left-to-right
    // default, so the check below cannot pass by accident.
    Assets().Add("Scenes/Settings", R"({"objects": [ {"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "Music", "components": [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.8,
                                         "direction": "BottomToTop"}]} ]} ]})");
    SceneManager::LoadScene("Settings");
    auto* s = FindObjectOfType<Slider>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->value(), 0.8f);
    EXPECT_EQ(s->direction, Slider::Direction::BottomToTop);
}

TEST_F(ValueWidgetsTest, DropdownSetValueRaisesAndShowsTheOption) {
    GameObject* go = MakeBox("Language", canvas, 0, 500, 300, 60);
    auto* d = go->AddComponent<Dropdown>();
    auto* caption = MakeBox("Label", go, 0, 0, 300, 60, false)->AddComponent<Text>();
    d->captionText = caption;
    d->AddOptions({"English", "Türkçe", "Deutsch"});
    // Adding options shows the first one straight away, with no value set and no listener called.
    EXPECT_EQ(caption->text, "English");
    std::vector<int> events;
    d->onValueChanged.AddListener([&](int v) { events.push_back(v); });
    d->SetValue(1);
    d->SetValue(1);
    // An index past the end is clamped to the last option, 2, which is why 2 and not 7 is raised.
    // The repeated 1 raises nothing, and the quiet change to 0 still updates the caption.
    d->SetValue(7);
    d->SetValueWithoutNotify(0);
    EXPECT_EQ(events, (std::vector<int>{1, 2}));
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(caption->text, "English");
}

TEST_F(ValueWidgetsTest, DropdownOpensOnATapAndAnOptionTapChoosesIt) {
    GameObject* go = MakeBox("Language", canvas, 100, 500, 300, 60);
    auto* d = go->AddComponent<Dropdown>();
    // With 40 per option the rows below y 500 are 460..500, 420..460 and 380..420, so the tap at y
    // 400 lands in the middle of the third.
    d->itemHeight = 40;
    d->AddOptions({"English", "Türkçe", "Deutsch"});
    std::vector<int> events;
    d->onValueChanged.AddListener([&](int v) { events.push_back(v); });
    ui.Tap({250, 530});
    ASSERT_TRUE(d->IsExpanded());
    // The list hangs below the dropdown (y 500 down): option 2 spans y 380..420.
    ui.Tap({250, 400});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(events, (std::vector<int>{2}));
    // A tap beside the open list closes it and chooses nothing.
    ui.Tap({250, 530});
    ASSERT_TRUE(d->IsExpanded());
    // This point lies outside both the dropdown and its list. The value must still be 2 from the
    // earlier choice.
    ui.Tap({1500, 100});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 2);
}

TEST_F(ValueWidgetsTest, ToggleClickFlipsAndRaises) {
    auto* t = MakeBox("Sound", canvas, 0, 0, 50, 50)->AddComponent<Toggle>();
    std::vector<bool> events;
    t->onValueChanged.AddListener([&](bool v) { events.push_back(v); });
    ui.Tap({25, 25});
    ui.Tap({25, 25});
    // The first event is true, so a new toggle starts off.
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(ValueWidgetsTest, ToggleGroupKeepsOneOnAndTurnsTheOthersOffFirst) {
    GameObject* tabs = MakeBox("Tabs", canvas, 0, 0, 300, 100, false);
    auto* group = tabs->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    for (int i = 0; i < 3; ++i) {
        // The tabs stand side by side, 100 wide each, so a tap at x 150 hits Tab1.
        auto* toggle = MakeBox("Tab" + std::to_string(i), tabs, float(i) * 100, 0, 100, 100)->AddComponent<Toggle>();
        toggle->SetGroup(group);
        // The index is captured by value because the listeners run after the loop has ended.
        toggle->onValueChanged.AddListener([i](bool on) { UiJournal::Add("Tab" + std::to_string(i) + (on ? ".on" : ".off")); });
        t.push_back(toggle);
    }
    Frame();  // the group's Start turns the first on
    EXPECT_TRUE(t[0]->isOn());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Tab0.on"}));
    UiJournal::Clear();
    ui.Tap({150, 50});
    // The order matters: the old tab reports off before the new one reports on, so a listener
    // never hears of two tabs being on together.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Tab0.off", "Tab1.on"}));
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[1]->isOn());
    UiJournal::Clear();
    ui.Tap({150, 50});  // the one that is on cannot be clicked off
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_TRUE(Journal().empty());
    // From here the group may be left with none on, so the same tap that was ignored above now
    // turns Tab1 off.
    group->allowSwitchOff = true;
    ui.Tap({150, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Tab1.off"}));
}

TEST_F(ValueWidgetsTest, ToggleGroupFromSceneData) {
    Assets().Add("Scenes/Upgrade", R"({"objects": [ {"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "Tabs", "components": [{"type": "ToggleGroup"}], "children": [
            {"name": "Foods", "components": [{"type": "Toggle", "group": "Tabs", "isOn": true}]},
            {"name": "Interior", "components": [{"type": "Toggle", "group": "Tabs", "isOn": true}]} ]} ]} ]})");
    SceneManager::LoadScene("Upgrade");
    // The group settles its toggles in a frame, so the states are read only after one has run.
    Frame();
    GameObject* tabs = FindGameObject("C/Tabs");
    auto* foods = tabs->Find("Foods")->GetComponent<Toggle>();
    auto* interior = tabs->Find("Interior")->GetComponent<Toggle>();
    // The scene names the group by its object, "Tabs", and this checks that the name led to the
    // ToggleGroup on that object.
    EXPECT_EQ(foods->group(), tabs->GetComponent<ToggleGroup>());
    EXPECT_NE(foods->isOn(), interior->isOn()) << "one of the two authored on is turned off";
    // The check above leaves open which toggle stayed on. Foods must be off after this call in
    // either case.
    interior->SetIsOn(true);
    EXPECT_FALSE(foods->isOn());
}

TEST_F(ValueWidgetsTest, ToggleCheckMarkShowsWhileOn) {
    GameObject* go = MakeBox("Sound", canvas, 0, 0, 50, 50);
    auto* t = go->AddComponent<Toggle>();
    auto* mark = MakeBox("Check", go, 0, 0, 50, 50)->GetComponent<Image>();
    t->graphic = mark;
    // Starting from off, whatever the default is, makes the next call a real change. The mark's
    // alpha is then read without a frame, so it has to switch at once.
    t->SetIsOnWithoutNotify(false);
    t->SetIsOn(true);
    EXPECT_FLOAT_EQ(mark->canvasRendererColor().a, 1.0f);
    t->SetIsOn(false);
    EXPECT_FLOAT_EQ(mark->canvasRendererColor().a, 0.0f);
}

}  // namespace
