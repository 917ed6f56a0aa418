/*
 * Turns a tap on a social button into an opened link and a delayed analytics report. Each OnClick
 * method hands Click a report name and an opening function; Click stores the report, lets the
 * button's kick play and then opens the link. Links with an app address go through a coroutine
 * that tries the app first and falls back to the browser. The application's focus and pause
 * callbacks finish the work: one sends the stored report, the other tells the coroutine that the
 * player has been away.
 */
#include "menus/SocialMediaMenu.h"

#include "engine/host/UrlOpener.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/ActionRegistry.h"
#include "menus/URLLinkClicker.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(SocialMediaMenu);

namespace {

using Menu = SocialMediaMenu;

const bool kActions =
    engine::ActionRegistry::Register<Menu>("SocialMediaMenu", "OnClickInstagram",
                                           [](Menu& m, const std::string&) { m.OnClickInstagram(); }) &&
    engine::ActionRegistry::Register<Menu>("SocialMediaMenu", "OnClickFacebook",
                                           [](Menu& m, const std::string&) { m.OnClickFacebook(); }) &&
    engine::ActionRegistry::Register<Menu>("SocialMediaMenu", "OnClickYoutube",
                                           [](Menu& m, const std::string&) { m.OnClickYoutube(); }) &&
    engine::ActionRegistry::Register<Menu>("SocialMediaMenu", "OnClickTwitter",
                                           [](Menu& m, const std::string&) { m.OnClickTwitter(); });

}  // namespace

void SocialMediaMenu::Configure(const engine::FieldReader& fields) {
    // A missing key leaves its reference as it was. With an empty button reference, Click opens
    // the link at once, without the kick.
    for (auto [key, button] : {std::pair{"twitterButton", &twitterButton}, std::pair{"youtubeButton", &youtubeButton},
                               std::pair{"facebookButton", &facebookButton},
                               std::pair{"instagramButton", &instagramButton}})
        if (fields.Has(key)) *button = fields.ReadObject(key);
    fields.Read("instagramAppURL", instagramAppURL);
    fields.Read("instagramBrowserURL", instagramBrowserURL);
    fields.Read("facebookAppURL", facebookAppURL);
    fields.Read("facebookBrowserURL", facebookBrowserURL);
    fields.Read("twitterURL", twitterURL);
    fields.Read("youtubeURL", youtubeURL);
}

void SocialMediaMenu::OnClickInstagram() {
    Click("Instagram_Follow", instagramButton.Get(), [this] { OpenAppOrBrowser(instagramAppURL, instagramBrowserURL); });
}

void SocialMediaMenu::OnClickFacebook() {
    Click("Facebook_Like", facebookButton.Get(), [this] { OpenAppOrBrowser(facebookAppURL, facebookBrowserURL); });
}

void SocialMediaMenu::OnClickYoutube() {
    const std::string url = youtubeURL;
    Click("Youtube_Subscribe", youtubeButton.Get(), [url] { engine::UrlOpener::OpenURL(url); });
}

void SocialMediaMenu::OnClickTwitter() {
    const std::string url = twitterURL;
    Click("Twitter_Follow", twitterButton.Get(), [url] { engine::UrlOpener::OpenURL(url); });
}

// The report waits for the player's return; the link opens once the button's kick has ended.
void SocialMediaMenu::Click(const std::string& reportItem, engine::GameObject* button, std::function<void()> open) {
    // One report is held at a time, so a second tap before the focus returns replaces the first
    // one's report.
    onFocusCallback = [reportItem] { AnalyticsBroadcaster::LogCustomEvent("Social_Media", reportItem, 1.0f); };
    if (!button) {
        open();
        return;
    }
    // The menu can be destroyed while the kick plays, and some of the opening functions use its
    // members, so they run only if it still exists.
    engine::Ref<SocialMediaMenu> self(this);
    URLLinkClicker::KickThenRun(*button, [self, open] {
        if (self) open();
    });
}

void SocialMediaMenu::OpenAppOrBrowser(std::string appURL, std::string browserURL) {
    // An inactive object can't be relied on to run the coroutine, so the browser page opens
    // directly.
    if (!gameObject().activeInHierarchy()) {
        engine::UrlOpener::OpenURL(browserURL);
        return;
    }
    StartCoroutine(OpenAppThenBrowser(std::move(appURL), std::move(browserURL)));
}

// The addresses are taken by value because the coroutine goes on after its caller has returned.
engine::Routine SocialMediaMenu::OpenAppThenBrowser(std::string appURL, std::string browserURL) {
    // Cleared before the app link opens, so that an earlier absence doesn't count as this link's
    // success.
    hasLeftGame = false;
    engine::UrlOpener::OpenURL(appURL);
    co_await engine::WaitForSeconds(AppLinkWait);
    if (!hasLeftGame) engine::UrlOpener::OpenURL(browserURL);
}

void SocialMediaMenu::OnApplicationPause(bool paused) {
    // Set on the return from a pause, not on its start; the browser is skipped if this happens
    // before the wait ends.
    if (!paused) hasLeftGame = true;
}

void SocialMediaMenu::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus || !onFocusCallback) return;
    // The report is taken out and the member cleared before the call, so each tap is reported at
    // most once however often the focus returns.
    std::function<void()> report = std::move(onFocusCallback);
    onFocusCallback = nullptr;
    report();
}
