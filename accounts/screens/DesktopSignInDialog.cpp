/*
 * Keeps one dialog object and runs a sign-in request through it. Open makes the object if needed
 * and hands over to Show, which clears the last request's state and asks the choice for its
 * profiles. Their answer fills the list, and a row or the create button leads to Pick, which asks
 * the choice to accept the name. An accepted name and the cancel button both end in Finish, which
 * hides the dialog and answers the waiting sign-in. The open and busy flags and the request number
 * decide which presses and late answers still count.
 */
#include "accounts/screens/DesktopSignInDialog.h"

#include "engine/core/FindComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/localization/Localize.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(DesktopSignInDialog);

namespace {


// Adds the localizing component when the text has none, so a template text without one can still
// be given a term.
void SetTerm(engine::Text* text, const std::string& term) {
    if (!text) return;
    engine::Localize* localize = text->gameObject().GetComponent<engine::Localize>();
    if (!localize) localize = text->gameObject().AddComponent<engine::Localize>();
    localize->SetTerm(term);
}

// The listener holds a Ref rather than a plain pointer, so a press that arrives after the dialog
// is gone does nothing. A missing button is skipped.
template <class F>
void OnPress(engine::Button* button, const engine::Ref<DesktopSignInDialog>& self, F action) {
    if (button)
        button->onClick.AddListener([self, action] {
            if (DesktopSignInDialog* dialog = self.Get()) action(*dialog);
        });
}

}  // namespace

// ---------------------------------------------------------------- opening

bool DesktopSignInDialog::Open(const DesktopProfileChoice& choice, DesktopProfileChoice::Answer answer) {
    // Refused before anything is touched, because Show would overwrite the answer of the sign-in
    // that is still waiting.
    if (instance && instance->open) {
        engine::Log::Warning("DesktopSignInDialog: a sign-in is already waiting for a profile");
        return false;
    }
    if (!instance) {
        engine::GameObject* made = engine::Resources::Load<engine::GameObject>(kTemplate);
        if (!made) {
            engine::Log::Error(std::string("DesktopSignInDialog: there is no template ") + kTemplate);
            return false;
        }
        engine::GameObject* copy = engine::Instantiate(made);
        engine::DontDestroyOnLoad(copy);
        // The copy is kept only if it carries the dialog component; otherwise it is destroyed, so
        // that a failed attempt leaves no stray object and the next Open starts again from the
        // template.
        instance = copy->GetComponent<DesktopSignInDialog>();
        if (!instance) {
            engine::Log::Error(std::string("DesktopSignInDialog: the template ") + kTemplate + " has no dialog");
            engine::Destroy(copy);
            return false;
        }
    }
    instance->Show(choice, std::move(answer));
    return true;
}

DesktopSignInDialog* DesktopSignInDialog::Shown() { return instance.Get(); }

void DesktopSignInDialog::Configure(const engine::FieldReader& fields) {
    if (fields.Has("rowTemplate")) rowTemplate = fields.ReadTemplate("rowTemplate");
}

// Finds the parts by their paths under the root, so renaming an object in the template breaks the
// link. A missing part is only warned about, which is why every later use of these fields checks
// for null first.
void DesktopSignInDialog::Awake() {
    engine::GameObject& root = gameObject();
    title = engine::FindComponent<engine::Text>(&root, "Window/Title");
    error = engine::FindComponent<engine::Text>(&root, "Window/Error");
    empty = root.Find("Window/ProfileList/Empty");
    content = root.Find("Window/ProfileList/Viewport/Content");
    nameField = engine::FindComponent<engine::InputField>(&root, "Window/NameField");
    if (!title || !error || !empty || !content || !rowTemplate || !nameField)
        engine::Log::Warning("DesktopSignInDialog: Some parts of the sign-in dialog are missing on " + root.name);
    engine::Ref<DesktopSignInDialog> self(this);
    OnPress(engine::FindComponent<engine::Button>(&root, "Window/CreateButton"), self, [](DesktopSignInDialog& d) { d.Create(); });
    OnPress(engine::FindComponent<engine::Button>(&root, "Window/CancelButton"), self, [](DesktopSignInDialog& d) { d.Cancel(); });
}

void DesktopSignInDialog::Show(const DesktopProfileChoice& wanted, DesktopProfileChoice::Answer waiting) {
    choice = wanted;
    answer = std::move(waiting);
    open = true;
    busy = false;
    listed = false;
    names.clear();
    gameObject().SetActive(true);  // its first activation finds its parts
    SetTerm(title.Get(), choice.Kind() == ProfileStore::Kind::GameServices ? "SignIn_TitleGameServices"
                                                                           : "SignIn_TitleSocialNetwork");
    ShowError("");
    if (engine::InputField* field = nameField.Get()) field->SetTextWithoutNotify("");
    // The index walk relies on Destroy leaving the child in its parent for now; if children left
    // at once, every second row would be skipped.
    if (engine::GameObject* list = content.Get())
        for (int i = 0; i < list->childCount(); ++i) {
            list->GetChild(i)->SetActive(false);  // out of the layout before it goes
            engine::Destroy(list->GetChild(i));
        }
    if (engine::GameObject* none = empty.Get()) none->SetActive(false);
    // Numbers this showing so that its list can be told from an older one. If request 3 is
    // cancelled and the dialog opens again as request 4, a late list for 3 finds 4 here and is
    // dropped instead of mixing its rows with the new ones.
    const int shown = ++request;
    engine::Ref<DesktopSignInDialog> self(this);
    choice.List([self, shown](bool success, std::vector<ProfileStore::Profile> profiles) {
        DesktopSignInDialog* dialog = self.Get();
        if (dialog && dialog->open && dialog->request == shown) dialog->ShowProfiles(success, profiles);
    });
}

// ---------------------------------------------------------------- the list

void DesktopSignInDialog::ShowProfiles(bool success, const std::vector<ProfileStore::Profile>& profiles) {
    // Set on failure too: it means that the read has ended, not that it succeeded.
    listed = true;
    if (!success) {
        engine::Log::Error("DesktopSignInDialog: the local profiles could not be read");
        ShowError("SignIn_ListFailed");
    }
    // The empty note is for a successful read without profiles; a failed read shows the error text
    // instead, so the two never appear together.
    if (engine::GameObject* none = empty.Get()) none->SetActive(success && profiles.empty());
    engine::GameObject* list = content.Get();
    engine::GameObject* original = rowTemplate.Get();
    if (!list || !original) return;
    engine::Ref<DesktopSignInDialog> self(this);
    for (const ProfileStore::Profile& profile : profiles) {
        engine::GameObject* row = engine::Instantiate(original, list);
        row->name = "Profile " + std::to_string(names.size() + 1);
        row->SetActive(true);
        if (engine::Text* label = engine::FindComponent<engine::Text>(row, "Name")) label->text = profile.name;
        // The row's listener keeps its own copy of the name, since the profiles vector belongs to
        // the caller and may be gone by the time of the press.
        const std::string name = profile.name;
        OnPress(row->GetComponent<engine::Button>(), self, [name](DesktopSignInDialog& d) { d.Pick(name); });
        names.push_back(profile.name);
    }
}

void DesktopSignInDialog::ShowError(const std::string& term) {
    engine::Text* text = error.Get();
    if (!text) return;
    text->gameObject().SetActive(!term.empty());
    if (!term.empty()) SetTerm(text, term);
}

// ---------------------------------------------------------------- the buttons

void DesktopSignInDialog::Pick(const std::string& name) {
    // While a choice is pending, further presses are ignored, so a double click cannot ask for two
    // profiles.
    if (!open || busy) return;
    busy = true;
    ShowError("");
    const int picked = request;
    engine::Ref<DesktopSignInDialog> self(this);
    choice.Choose(name, [self, picked](bool chosen) {
        DesktopSignInDialog* dialog = self.Get();
        // The answer counts only for the showing that asked for it. A refused name clears busy and
        // leaves the dialog open with an error, so the player can try another one.
        if (!dialog || !dialog->open || dialog->request != picked) return;
        dialog->busy = false;
        if (chosen) dialog->Finish(true);
        else dialog->ShowError("SignIn_BadName");
    });
}

// Takes the same path as a row press, so a typed name meets the same checks and the same error.
void DesktopSignInDialog::Create() {
    if (engine::InputField* field = nameField.Get()) Pick(field->text());
}

void DesktopSignInDialog::Cancel() {
    // Ignored while a choice is pending, so the sign-in cannot be answered as cancelled and then
    // have its profile chosen after all.
    if (open && !busy) Finish(false);
}

// The dialog is closed and the answer moved out before it is called, because the callback may open
// the dialog again. With open still set that request would be refused, and clearing the answer
// afterwards would wipe the new one.
void DesktopSignInDialog::Finish(bool chosen) {
    open = false;
    gameObject().SetActive(false);
    DesktopProfileChoice::Answer waiting = std::move(answer);
    answer = nullptr;
    if (waiting) waiting(chosen);
}
