#pragma once
// The social-login test screen of a developer scene: one button per operation of the fuller
// social-network wrapper (the component implementing IFacebookManager on the object the
// screen names). Results go to the log; the profile picture shows in profileImage.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}
class IFacebookManager;

class FacebookTest : public engine::Component {
public:
    static constexpr int PictureSize = 128;

    engine::Ref<engine::Image> profileImage;
    engine::Ref<engine::GameObject> facebookManager;  // the wrapper's object
    std::string shareLink = "https://example.com/brisola-kitchen";
    std::string shareLinkName = "Brisola Kitchen";

    void Login();
    void WhoAmI();
    void ListScores();
    void ShowProfilePicture();
    void ShareLink();
    void Invite();
    void LogOut();

    // The wrapper on facebookManager's object; none (logged) when there is none.
    IFacebookManager* Manager() const;

    void Configure(const engine::FieldReader& fields) override;
};
