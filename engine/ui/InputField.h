#pragma once
// A one-line text entry. Selecting it (a press and click) starts editing; typed text is
// appended (filtered by contentType, at most characterLimit characters when above 0),
// Backspace removes the last character, Return or KeypadEnter ends the edit, Escape ends it
// and restores the text it had when editing began, and deselecting (a press elsewhere) ends
// it. Every change of the text raises onValueChanged; the end of an edit raises onEndEdit.
// The text shows in textComponent (as '*' for Password and Pin); placeholder is enabled
// while the text is empty.
#include <string>

#include "engine/core/Ref.h"
#include "engine/events/InterfaceEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public IKeyboardInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };

    InterfaceEvent<std::string> onValueChanged;
    InterfaceEvent<std::string> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;

    const std::string& text() const { return value; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    int characterLimit() const { return limit; }
    void SetCharacterLimit(int value);

    bool isFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnKeyDown(KeyCode key) override;
    void OnTextInput(const std::string& text) override;
    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(const std::string& text, bool notify);
    std::string Filtered(const std::string& existing, const std::string& typed) const;
    void UpdateLabel();

    std::string value;
    std::string original;
    int limit = 0;
    bool focused = false;
};

}  // namespace engine
