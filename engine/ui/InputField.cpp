/*
 * Turns key, text and selection events into edits of one UTF-8 string. Selecting or clicking the
 * field starts an edit, which remembers the text for Escape; typed text is filtered and appended
 * at the end, as there is no caret. Set stores the value, refreshes the label and then tells
 * listeners. Return, Escape, losing the selection and being disabled all end the edit through
 * DeactivateInputField, which fires onEndEdit once for each edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/AuthoredCall.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

namespace engine {

REGISTER_COMPONENT(InputField);

namespace {

// Splits UTF-8 text into its characters (code points).
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 0x6, so two bytes. A byte that can't lead a
        // character counts as one by itself.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A character cut off at the end of the string becomes one piece made of the bytes that
        // are left.
        if (i + n > s.size()) n = s.size() - i;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

int CountCharacters(const std::string& s) { return int(Characters(s).size()); }

bool IsDigit(const std::string& ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }
bool IsAsciiLetter(const std::string& ch) {
    return ch.size() == 1 && ((ch[0] >= 'a' && ch[0] <= 'z') || (ch[0] >= 'A' && ch[0] <= 'Z'));
}

}  // namespace

// Applies the character limit but not the content type, which Filtered checks for typed text only.
// Text that ends up equal to the present value changes nothing and notifies nobody, which also
// stops a listener that sets the same text again from looping.
void InputField::Set(const std::string& text, bool notify) {
    std::string next = text;
    if (limit > 0) {
        auto chars = Characters(next);
        if (int(chars.size()) > limit) {
            next.clear();
            for (int i = 0; i < limit; ++i) next += chars[size_t(i)];
        }
    }
    if (next == value) return;
    value = next;
    UpdateLabel();
    // Listeners run last, when the value and the label already agree.
    if (notify) onValueChanged.Invoke(value);
}

void InputField::SetCharacterLimit(int v) {
    // Zero means no limit, and negative values become zero. Passing the present value through Set
    // then cuts it to the new limit and notifies if that shortened it.
    limit = v < 0 ? 0 : v;
    Set(value, true);
}

// Returns the part of typed that may follow existing; refused characters are dropped one by one
// and the rest still go in. With "12", limit 4 and whole numbers, typing "a345" gives "34": the
// letter is skipped and the 5 no longer fits.
std::string InputField::Filtered(const std::string& existing, const std::string& typed) const {
    std::string result;
    int count = CountCharacters(existing);
    // Grows with each accepted character, so the rules for sign and point hold within one paste
    // too: "1.2.3" into an empty decimal field gives "1.23".
    std::string sofar = existing;
    for (const std::string& ch : Characters(typed)) {
        if (limit > 0 && count >= limit) break;
        // Control characters, line breaks and tabs among them, are refused for every content type.
        if (ch.size() == 1 && (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F)) continue;
        bool ok = true;
        switch (contentType) {
            case ContentType::IntegerNumber:
                ok = IsDigit(ch) || (ch == "-" && sofar.empty());
                break;
            case ContentType::DecimalNumber:
                ok = IsDigit(ch) || (ch == "-" && sofar.empty()) || (ch == "." && sofar.find('.') == std::string::npos);
                break;
            case ContentType::Pin:
                ok = IsDigit(ch);
                break;
            case ContentType::Alphanumeric:
                ok = IsDigit(ch) || IsAsciiLetter(ch);
                break;
            case ContentType::Name:
                // Characters of more than one byte pass, which lets accented and non-Latin letters
                // into names.
                ok = !IsDigit(ch) && (ch.size() > 1 || IsAsciiLetter(ch) || ch == " " || ch == "'" || ch == "-");
                break;
            case ContentType::EmailAddress:
                ok = ch.size() == 1 && (IsDigit(ch) || IsAsciiLetter(ch) ||
                                        std::string("!#$%&'*+-/=?^_`{|}~.@").find(ch[0]) != std::string::npos);
                break;
            case ContentType::Standard:
            case ContentType::Password:
                break;
        }
        if (!ok) continue;
        result += ch;
        sofar += ch;
        ++count;
    }
    return result;
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.Get()) {
        // The label shows one star per character, not per byte; value keeps the real text.
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            t->text = std::string(size_t(CountCharacters(value)), '*');
        else
            t->text = value;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(value.empty());
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    // The selection is left alone while it is already changing, as when OnSelect leads here.
    // Selecting can itself come back into this method, so focused is tested only afterwards.
    if (EventSystem::Get().currentSelectedGameObject() != &gameObject() && !EventSystem::Get().alreadySelecting())
        EventSystem::Get().SetSelectedGameObject(&gameObject());
    if (focused) return;
    focused = true;
    original = value;
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the listeners run, so one that disables or deactivates the field does not
    // fire onEndEdit again.
    focused = false;
    onEndEdit.Invoke(value);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnKeyDown(KeyCode key) {
    if (!focused) return;
    switch (key) {
        case KeyCode::Backspace: {
            auto chars = Characters(value);
            if (chars.empty()) return;
            // Removes a whole character, however many bytes it has, so the text stays valid UTF-8.
            chars.pop_back();
            std::string shorter;
            for (const auto& c : chars) shorter += c;
            SetText(shorter);
            break;
        }
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            DeactivateInputField();
            break;
        case KeyCode::Escape:
            // The old text goes back first, so that onEndEdit reports it and not the abandoned
            // edit.
            SetText(original);
            DeactivateInputField();
            break;
        default:
            break;
    }
}

void InputField::OnTextInput(const std::string& typed) {
    if (!focused) return;
    std::string add = Filtered(value, typed);
    if (!add.empty()) SetText(value + add);
}

void InputField::Configure(const FieldReader& f) {
    Selectable::Configure(f);
    // Written straight into value, so loading fires no onValueChanged; OnEnable brings the label
    // up to date.
    f.Read("text", value);
    f.Read("characterLimit", limit);
    UiFields::ReadEnum(f, "contentType",
                       {"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Name", "EmailAddress",
                        "Password", "Pin"},
                       contentType);
    if (f.Has("textComponent")) textComponent = f.ReadComponent<Text>("textComponent");
    if (f.Has("placeholder")) placeholder = f.ReadComponent<Graphic>("placeholder");
    AuthoredCall::Attach(f, "onValueChanged", onValueChanged);
    AuthoredCall::Attach(f, "onEndEdit", onEndEdit);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling the field in the middle of an edit ends that edit and keeps the text typed so far.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
