#pragma once
// The full-screen house ad ("HouseAds/Overlay"): one promoted game with its picture, its name
// and a button to its store page, over a dim that takes every press meant for the game below.
// Its countdown runs on the game clock and stands still while the application is paused. A
// rewarded ad closes itself at the end of its countdown (watched) and may be closed before it
// (not watched); an interstitial offers its close button once its countdown is over.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class HouseAdOverlay : public engine::Component {
public:
    enum class Kind { Rewarded, Interstitial };
    struct Ad {
        Kind kind = Kind::Interstitial;
        float seconds = 3.0f;
        std::string promotionID;
        std::string linkUrl;
        engine::Sprite picture;
    };
    struct Handlers {
        std::function<void()> displayed;  // its first frame on the screen
        std::function<void()> clicked;    // the store page was opened
        std::function<void(bool watched)> closed;
    };

    // Shows the ad; false (and nothing shown) while another is on the screen.
    bool Show(const Ad& ad, Handlers handlers);
    bool IsShowing() const { return showing; }
    float RemainingSeconds() const { return remaining; }
    // The close button is there: always for a rewarded ad, after the countdown for another.
    bool CanClose() const;
    // The close button's press: before a rewarded ad's end the ad is not watched.
    void Close();
    // The store button's press: opens the link through the system's URL opener.
    void Install();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void Refresh();
    void Finish(bool watched);

    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> installButton;
    Ad ad;
    Handlers handlers;
    float remaining = 0.0f;
    bool showing = false;
    bool announced = false;
    bool applicationPaused = false;
};
