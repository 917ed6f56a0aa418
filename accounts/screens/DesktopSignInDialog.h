#pragma once
// The desktop sign-in dialog: when a sign-in asks the desktop game services or social network
// for a player before one is chosen, it lists the local profiles of that provider, lets the
// player pick one or make one by name (DesktopProfileChoice::Choose), and answers the waiting
// sign-in: chosen, or cancelled by the cancel button. It comes from its template on the first
// request and lives across scene loads; one request at a time.
//   DesktopProfileChoice::OnProfileWanted += &DesktopSignInDialog::Open;   // what the module does
//   game services: IGameServicesPlatform::Current().Authenticate(done);    // opens it when needed
#include <string>
#include <vector>

#include "accounts/DesktopProfiles.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

class DesktopSignInDialog : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Accounts/DesktopSignIn";

    engine::Ref<engine::GameObject> rowTemplate;  // a profile's row: a button with its "Name" text

    // Shows the dialog for the choice's provider; answer follows once. False (logged, and answer
    // never called) when the template is missing or another request is still open.
    static bool Open(const DesktopProfileChoice& choice, DesktopProfileChoice::Answer answer);
    // The dialog made by Open, or none.
    static DesktopSignInDialog* Shown();

    bool IsOpen() const { return open; }
    // Whether the profiles have been read, and the names on the list.
    bool Listed() const { return listed; }
    const std::vector<std::string>& ListedNames() const { return names; }

    // A profile row's press, the create button's press (the name field's text) and the cancel
    // button's press. Presses wait while a choice is being made.
    void Pick(const std::string& name);
    void Create();
    void Cancel();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;

private:
    void Show(const DesktopProfileChoice& choice, DesktopProfileChoice::Answer answer);
    void ShowProfiles(bool success, const std::vector<ProfileStore::Profile>& profiles);
    void ShowError(const std::string& term);
    void Finish(bool chosen);

    inline static engine::Ref<DesktopSignInDialog> instance;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> error;
    engine::Ref<engine::GameObject> empty;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::InputField> nameField;
    DesktopProfileChoice choice{nullptr, ProfileStore::Kind::GameServices};
    DesktopProfileChoice::Answer answer;
    std::vector<std::string> names;
    int request = 0;  // the answers of an earlier request's list are dropped
    bool open = false;
    bool listed = false;
    bool busy = false;
};
