#pragma once
// The choice screen "RemoteDiff": this device's progress and the cloud's side by side (level,
// experience, coins, diamonds); the player picks one and confirms. The owner of the choice
// resets the screen, joins OnLocalSelected and OnRemoteSelected, fills it and shows it. When the
// cloud's summary could not be read, the cloud column says so and cannot be chosen.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "menus/MenuScreen.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class RemoteDiffMenu : public MenuScreen {
public:
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::GameObject> ConfirmWindow;
    engine::Ref<engine::Text> LocalExpLevel, LocalExpPoint, LocalCoin, LocalDiamond;
    engine::Ref<engine::Button> LocalButton;
    engine::Ref<engine::Text> RemoteExpLevel, RemoteExpPoint, RemoteCoin, RemoteDiamond;
    engine::Ref<engine::Button> RemoteButton;
    // Shown instead of the cloud's values when its summary could not be read.
    engine::Ref<engine::GameObject> RemoteUnreachable;

    engine::Event<> OnLocalSelected;
    engine::Event<> OnRemoteSelected;
    engine::Event<> OnConfirmSelected;

    RemoteDiffMenu() { BackButtonEnabled = true; }

    void Reset();
    // [level, points, coins, diamonds] of the cloud copy; anything else: the cloud could not be
    // read, and only the local copy can be kept.
    void SetSummary(const std::vector<int>& summaryData);
    void OnClickLocal();
    void OnClickRemote();
    void OnClickConfirm();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;

private:
    void Choose(engine::Event<>* chosen);
};
