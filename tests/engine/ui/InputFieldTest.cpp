// Typing into input fields.
#include "engine/ui/fixtures/UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Types into an InputField through simulated taps and keys, then checks its text, its label and
// placeholder, and the events it raises. SetUp wires one field to both texts and collects the
// arguments of onValueChanged and onEndEdit in changes and ends, which tests read back as a
// history. Text arrives only while an edit is running, so a tap at (100, 30), inside the 300 by 60
// box, comes first.
class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* canvas = MakeCanvas("C");
        GameObject* go = MakeBox("Name", canvas, 0, 0, 300, 60);
        field = go->AddComponent<InputField>();
        label = MakeBox("Text", go, 0, 0, 300, 60, false)->AddComponent<Text>();
        // The label and the hint cover the whole field; with raycasts off, a tap reaches the
        // field's own image instead of them.
        label->raycastTarget = false;
        hint = MakeBox("Placeholder", go, 0, 0, 300, 60, false)->AddComponent<Text>();
        hint->raycastTarget = false;
        field->textComponent = label;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TappingStartsAnEditAndTypedTextIsAppended) {
    ui.Type("lost");
    EXPECT_TRUE(changes.empty()) << "nothing is typed into a field that is not being edited";
    ui.Tap({100, 30});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(EventSystem::Get().TextInputWanted());
    ui.Type("Ali");
    ui.Type("şan");
    EXPECT_EQ(field->text(), "Alişan");
    EXPECT_EQ(label->text, "Alişan");
    EXPECT_FALSE(hint->enabled());
    ui.PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Alişa");
    ui.PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    // Two typed pieces and one deletion make three changes. Return ends the edit and adds to ends
    // alone.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ali", "Alişan", "Alişa"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Alişa"}));
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(4);
    ui.Tap({100, 30});
    ui.Type("Gülşen");
    // Four characters, but six bytes in UTF-8, where ü and ş take two each.
    EXPECT_EQ(field->text(), "Gülş");
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditAndEscapeRestoresTheText) {
    field->SetTextWithoutNotify("Ada");
    ui.Tap({100, 30});
    ui.Type("m");
    ui.Tap({1000, 800});
    EXPECT_EQ(ends, (std::vector<std::string>{"Adam"}));
    ui.Tap({100, 30});
    ui.Type("ım");
    ui.PressKey(KeyCode::Escape);
    // Escape goes back to the text this edit began with, not to the "Ada" set at the start;
    // "Adamım" is dropped.
    EXPECT_EQ(field->text(), "Adam");
    EXPECT_EQ(ends.back(), "Adam");
}

TEST_F(InputFieldTest, ContentTypesFilterAndMask) {
    field->contentType = InputField::ContentType::IntegerNumber;
    ui.Tap({100, 30});
    ui.Type("-12a3-4");
    // A minus passes in first place; the letter and the later minus are dropped.
    EXPECT_EQ(field->text(), "-1234");
    field->SetText("");
    field->contentType = InputField::ContentType::Pin;
    // No new tap is needed: the edit survives SetText and the change of type.
    ui.Type("12x34");
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(label->text, "****");
    EXPECT_FALSE(hint->enabled());
    field->SetText("");
    EXPECT_TRUE(hint->enabled());
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoText) {
    field->SetInteractable(false);
    ui.Tap({100, 30});
    ui.Type("x");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
}

}  // namespace
