/*
 * Runs one full-screen ad at a time, from Show to Finish. Show stores the ad and its handlers and
 * activates the object; Update then announces the display, counts down and ends a rewarded ad at
 * zero, while Close can end either kind once CanClose allows it. Both endings go through Finish,
 * which hides the object and reports whether the ad was watched.
 */
#include "services/HouseAdOverlay.h"

#include <cmath>

#include "engine/core/FindComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/UrlOpener.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(HouseAdOverlay);

void HouseAdOverlay::Awake() {
    engine::GameObject& root = gameObject();
    picture = engine::FindComponent<engine::Image>(&root, "Window/Picture");
    title = engine::FindComponent<engine::Text>(&root, "Window/Title");
    countdown = engine::FindComponent<engine::Text>(&root, "Countdown");
    closeButton = engine::FindComponent<engine::Button>(&root, "CloseButton");
    installButton = engine::FindComponent<engine::Button>(&root, "Window/InstallButton");
    if (!picture || !title || !countdown || !closeButton || !installButton)
        engine::Log::Warning("HouseAdOverlay: Some parts of the house ad are missing on " + root.name);
    // The listeners test this Ref, so a press after the overlay is destroyed does nothing.
    engine::Ref<HouseAdOverlay> self(this);
    if (engine::Button* close = closeButton.Get())
        close->onClick.AddListener([self] {
            if (self) self->Close();
        });
    if (engine::Button* install = installButton.Get())
        install->onClick.AddListener([self] {
            if (self) self->Install();
        });
}

bool HouseAdOverlay::Show(const Ad& shownAd, Handlers shownHandlers) {
    // A refused call leaves the running ad and its handlers untouched.
    if (showing) return false;
    ad = shownAd;
    handlers = std::move(shownHandlers);
    remaining = ad.seconds;
    showing = true;
    announced = false;
    gameObject().SetActive(true);  // its first activation finds its parts
    gameObject().SetAsLastSibling();
    if (engine::Image* image = picture.Get()) image->sprite = ad.picture;
    if (engine::Text* name = title.Get()) {
        name->text = ad.promotionID;  // kept when the game's name has no translation
        engine::Localize* localize = name->gameObject().GetComponent<engine::Localize>();
        if (!localize) localize = name->gameObject().AddComponent<engine::Localize>();
        localize->SetTerm("Promotion_" + ad.promotionID);
    }
    Refresh();
    return true;
}

// With 2 s remaining, a rewarded ad can be closed and an interstitial cannot.
bool HouseAdOverlay::CanClose() const { return showing && (ad.kind == Kind::Rewarded || remaining <= 0.0f); }

void HouseAdOverlay::Close() {
    // A rewarded ad of 5 s closed with 2 s remaining reports false; an interstitial can close only
    // at zero, so it reports true.
    if (CanClose()) Finish(remaining <= 0.0f);
}

void HouseAdOverlay::Install() {
    if (!showing) return;
    // Opening the link neither closes the ad nor alters its countdown.
    if (engine::UrlOpener::OpenURL(ad.linkUrl) && handlers.clicked) handlers.clicked();
}

void HouseAdOverlay::Update() {
    if (!showing) return;
    if (!announced) {
        announced = true;  // the first frame on the screen; the count starts with the next
        if (handlers.displayed) handlers.displayed();
        return;
    }
    // Clamped so that a long frame cannot push the time below zero.
    if (!applicationPaused) remaining = std::max(0.0f, remaining - engine::Time::deltaTime());
    Refresh();
    // An interstitial stays up at zero, waiting for its close button.
    if (ad.kind == Kind::Rewarded && remaining <= 0.0f) Finish(true);
}

void HouseAdOverlay::OnApplicationPause(bool paused) { applicationPaused = paused; }

void HouseAdOverlay::Refresh() {
    // Rounded up, so 4.2 s reads as 5 and 0.3 s as 1; the text is hidden before it could read 0.
    const int seconds = int(std::ceil(remaining));
    if (engine::Text* text = countdown.Get()) {
        const bool counting = remaining > 0.0f;
        text->gameObject().SetActive(counting);
        const char* term = ad.kind == Kind::Rewarded ? "HouseAd_RewardIn" : "HouseAd_CloseIn";
        if (counting) text->text = engine::Format(engine::LocalizationManager::GetTranslation(term), seconds);
    }
    if (engine::Button* close = closeButton.Get()) close->gameObject().SetActive(CanClose());
}

void HouseAdOverlay::Finish(bool watched) {
    // Cleared before the callback, so a closed handler may call Show again at once.
    showing = false;
    gameObject().SetActive(false);
    // The callback is moved out and the handlers are reset before it runs; resetting them
    // afterwards would wipe those of an ad started from inside it.
    auto closed = std::move(handlers.closed);
    handlers = {};
    if (closed) closed(watched);
}
