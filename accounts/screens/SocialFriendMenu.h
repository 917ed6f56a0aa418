#pragma once
// The main menu's social screen "InviteAndGift": its tabs (invite, friends, received gifts), the
// toggles and buttons that switch them, and the map page's social button, shown only to a player
// signed in through the social network while friends are switched on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menus/ButtonType.h"
#include "menus/ToggleType.h"

namespace engine {
class Button;
class FieldReader;
class Toggle;
}  // namespace engine
class MenuSystem;

enum class SocialFriendMenuType : int { Invite = 0, FriendAndSendGift = 1, Gifts = 2 };

// "Invite", "FriendAndSendGift" or "Gifts"; Invite for anything else.
SocialFriendMenuType ReadSocialFriendMenuType(const engine::FieldReader& fields);

// Marks one tab panel of the social screen.
class SocialFriendTab : public engine::Component {
public:
    SocialFriendMenuType menuType = SocialFriendMenuType::Invite;
    void Configure(const engine::FieldReader& fields) override;
};

// Marks the social screen for the gift rows below it.
class InviteMenu : public engine::Component {};

class SocialFriendTabToggleButton : public ToggleType {
public:
    SocialFriendMenuType menuType = SocialFriendMenuType::Invite;
    void Configure(const engine::FieldReader& fields) override;
    void ToggleValueChanged(engine::Toggle* toggle) override;
};

class InviteAndFriendsMenuButton : public ButtonType {
public:
    SocialFriendMenuType menuType = SocialFriendMenuType::Invite;
    void Configure(const engine::FieldReader& fields) override;
    void OnButtonClick() override;
};

class SocialFriendMenuManager : public engine::Component {
public:
    inline static engine::Ref<SocialFriendMenuManager> instance;
    static SocialFriendMenuManager* Instance() { return instance.Get(); }

    // The map page's social button, by path from this object's root.
    std::string socialFriendMapMenuButtonPath = "MenuCanvas/MapsMenu/FriendsInviteButton";
    engine::Ref<engine::Button> socialFriendMapMenuButton;
    engine::Ref<MenuSystem> menuSystem;
    std::vector<engine::Ref<SocialFriendTab>> socialFriendTabArray;
    std::vector<engine::Ref<engine::Toggle>> toggleArray;

    void DisplaySocialWindow(SocialFriendMenuType menuType);
    void ActivateToggle(SocialFriendMenuType tabType);
    void ShowTheTab(SocialFriendMenuType tabType);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnDestroy() override;
};
