#pragma once
// The social buttons of the settings pop-up: each opens one of the maker's pages, in the
// network's app when an app link opens (the game goes to the background), else in the
// browser half a second later. The tap is reported once the player is back in the game.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

class SocialMediaMenu : public engine::Component {
public:
    static constexpr float AppLinkWait = 0.5f;

    int socialMediaBonus = 500;  // not used
    engine::Ref<engine::GameObject> twitterButton;
    engine::Ref<engine::GameObject> youtubeButton;
    engine::Ref<engine::GameObject> facebookButton;
    engine::Ref<engine::GameObject> instagramButton;
    // The maker's pages: settings of the game, authored.
    std::string instagramAppURL;
    std::string instagramBrowserURL;
    std::string facebookAppURL;
    std::string facebookBrowserURL;
    std::string twitterURL;
    std::string youtubeURL;
    std::function<void()> onFocusCallback;  // the report to send at the next focus
    bool hasLeftGame = false;

    void OnClickInstagram();
    void OnClickFacebook();
    void OnClickYoutube();
    void OnClickTwitter();

    void Configure(const engine::FieldReader& fields) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void Click(const std::string& reportItem, engine::GameObject* button, std::function<void()> open);
    void OpenAppOrBrowser(std::string appURL, std::string browserURL);
    engine::Routine OpenAppThenBrowser(std::string appURL, std::string browserURL);
};
