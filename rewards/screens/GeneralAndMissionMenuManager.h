#pragma once
// Opens the "GeneralAndMission" pop-up from its menu button and switches its two tabs (the daily
// missions and the account-wide achievements). It sits on the pop-up's object, beside the two
// tab screens. The menu button lives elsewhere on the scene's "MenuCanvas" and is authored by
// its object name ("socialFriendMapMenuButton": "GeneralAndMissionButton"), since the pop-up
// is one template shared by the main menu and the kitchens.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "rewards/screens/GeneralAndMissionMenuType.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine
class GeneralAndMissionTab;
class MenuSystem;

class GeneralAndMissionMenuManager : public engine::Component {
public:
    static constexpr const char* PopUpName = "GeneralAndMission";

    inline static engine::Ref<GeneralAndMissionMenuManager> instance;

    engine::Ref<engine::Button> socialFriendMapMenuButton;
    engine::Ref<MenuSystem> menuSystem;
    std::vector<engine::Ref<GeneralAndMissionTab>> socialFriendTabArray;
    std::vector<engine::Ref<engine::Toggle>> toggleArray;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnDestroy() override;

    void DisplaySocialWindow(GeneralAndMissionMenuType menuType);
    // Switches on exactly the toggle of the tab; a toggle that changes runs its handler as for a tap.
    void ActivateToggle(GeneralAndMissionMenuType tabType);
    // Shows the tab and runs its screen's on-show step; hides the other.
    void ShowTheTab(GeneralAndMissionMenuType tabType);

private:
    void FindMenuSystem();
    // Shows the menu button and makes it open the pop-up on its mission tab.
    void JoinMenuButton();
    void OpenFromMenuButton();

    std::string menuButtonName;
};
