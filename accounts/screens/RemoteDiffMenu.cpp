/*
 * Lets the player choose between the progress on the device and the one in the cloud. SetSummary
 * fills both columns, a click on either side opens the confirm window, and only the confirm button
 * raises the chosen event. OnConfirmSelected carries the pending choice between those two clicks.
 * The work that follows a choice belongs to whoever subscribed to OnLocalSelected or
 * OnRemoteSelected.
 */
#include "accounts/screens/RemoteDiffMenu.h"

#include <string>

#include "data/SaveManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "menus/MenuSystem.h"

REGISTER_COMPONENT(RemoteDiffMenu);

namespace {

constexpr float kFade = 0.5f;

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

void Usable(const engine::Ref<engine::Button>& button, bool usable) {
    if (engine::Button* b = button.Get()) b->SetInteractable(usable);
}

// The menu system above this screen is preferred; the scene-wide search serves a screen placed
// outside one.
MenuSystem* Menus(engine::Component& screen) {
    if (MenuSystem* own = screen.GetComponentInParent<MenuSystem>()) return own;
    return engine::FindObjectOfType<MenuSystem>();
}

}  // namespace

void RemoteDiffMenu::Configure(const engine::FieldReader& fields) {
    // The base class reads its own fields first; the helpers below leave a reference unchanged
    // when its field is absent.
    MenuScreen::Configure(fields);
    auto button = [&](const char* name, engine::Ref<engine::Button>& into) {
        if (fields.Has(name)) into = fields.ReadComponent<engine::Button>(name);
    };
    auto text = [&](const char* name, engine::Ref<engine::Text>& into) {
        if (fields.Has(name)) into = fields.ReadComponent<engine::Text>(name);
    };
    button("ConfirmButton", ConfirmButton);
    button("LocalButton", LocalButton);
    button("RemoteButton", RemoteButton);
    if (fields.Has("ConfirmWindow")) ConfirmWindow = fields.ReadObject("ConfirmWindow");
    if (fields.Has("RemoteUnreachable")) RemoteUnreachable = fields.ReadObject("RemoteUnreachable");
    text("LocalExpLevel", LocalExpLevel);
    text("LocalExpPoint", LocalExpPoint);
    text("LocalCoin", LocalCoin);
    text("LocalDiamond", LocalDiamond);
    text("RemoteExpLevel", RemoteExpLevel);
    text("RemoteExpPoint", RemoteExpPoint);
    text("RemoteCoin", RemoteCoin);
    text("RemoteDiamond", RemoteDiamond);
}

void RemoteDiffMenu::Awake() {
    MenuScreen::Awake();
    // The listeners are stored in the buttons, which may outlive this screen, so each one checks
    // the Ref before calling back.
    engine::Ref<RemoteDiffMenu> self(this);
    if (engine::Button* b = LocalButton.Get()) b->onClick.AddListener([self] { if (self) self->OnClickLocal(); });
    if (engine::Button* b = RemoteButton.Get()) b->onClick.AddListener([self] { if (self) self->OnClickRemote(); });
    if (engine::Button* b = ConfirmButton.Get()) b->onClick.AddListener([self] { if (self) self->OnClickConfirm(); });
    if (engine::CanvasGroup* group = CanvasGroup()) {
        group->alpha = 1.0f;
        group->interactable = true;
    }
    if (engine::GameObject* window = ConfirmWindow.Get()) window->SetActive(false);
}

// Drops the subscribers of an earlier showing. Without this, a caller that subscribes each time
// would have its old handler run again with the new one.
void RemoteDiffMenu::Reset() {
    OnLocalSelected.Clear();
    OnRemoteSelected.Clear();
}

void RemoteDiffMenu::SetSummary(const std::vector<int>& summaryData) {
    // The four values are level, points, coins and diamonds, in that order. {12, 340, 500, 20}
    // shows "12" as the cloud level and "20" as its diamonds. A vector of another size, such as an
    // empty one, counts as unread: the cloud column shows dashes and its button is locked.
    const bool read = summaryData.size() == 4;
    // The index is used only after the size check, so a short vector is never read past its end.
    auto cloud = [&](size_t i) { return read ? std::to_string(summaryData[i]) : std::string("-"); };
    Write(RemoteExpLevel, cloud(0));
    Write(RemoteExpPoint, cloud(1));
    Write(RemoteCoin, cloud(2));
    Write(RemoteDiamond, cloud(3));
    if (engine::GameObject* line = RemoteUnreachable.Get()) line->SetActive(!read);
    Usable(RemoteButton, read);
    Write(LocalExpLevel, std::to_string(SaveManager::GetExperienceLevel()));
    Write(LocalExpPoint, std::to_string(SaveManager::GetExperiencePoints()));
    Write(LocalCoin, std::to_string(SaveManager::GetCoinCount()));
    Write(LocalDiamond, std::to_string(SaveManager::GetDiamondCount()));
    // A confirmed choice locks both buttons, so a menu shown again needs this to make the local
    // side usable.
    Usable(LocalButton, true);
}

void RemoteDiffMenu::OnClickLocal() { Choose(&OnLocalSelected); }

void RemoteDiffMenu::OnClickRemote() { Choose(&OnRemoteSelected); }

void RemoteDiffMenu::Choose(engine::Event<>* chosen) {
    // Only the latest choice may stay pending. A click on local followed by one on remote would
    // otherwise raise both events on confirm.
    OnConfirmSelected.Clear();
    engine::Ref<RemoteDiffMenu> self(this);
    OnConfirmSelected += [self, chosen] {
        if (!self) return;
        // Both sides are locked before the event is raised, so a second choice cannot start while
        // the first is being carried out.
        Usable(self->RemoteButton, false);
        Usable(self->LocalButton, false);
        chosen->Invoke();
        // A subscriber may load a scene or destroy this menu, so the Ref is tested again before
        // more members are touched.
        if (!self) return;
        if (MenuSystem* menus = Menus(*self)) menus->GoBack(kFade);
        if (engine::GameObject* window = self->ConfirmWindow.Get()) window->SetActive(false);
    };
    if (engine::GameObject* window = ConfirmWindow.Get()) window->SetActive(true);
}

void RemoteDiffMenu::OnClickConfirm() {
    OnConfirmSelected.Invoke();
    if (MenuSystem* menus = Menus(*this)) menus->GoBack(kFade);
}
