/*
 * Opens the configured address on a click, at once when no button is set and otherwise as the
 * closing action of the button's kick.
 */
#include "menus/URLLinkClicker.h"

#include "engine/host/UrlOpener.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/ActionRegistry.h"
#include "presentation/ScaleKick.h"

REGISTER_COMPONENT(URLLinkClicker);

namespace {
const bool kActions = engine::ActionRegistry::Register<URLLinkClicker>(
    "URLLinkClicker", "LinkClick", [](URLLinkClicker& link, const std::string&) { link.LinkClick(); });
}  // namespace

void URLLinkClicker::Configure(const engine::FieldReader& fields) {
    if (fields.Has("linkButton")) linkButton = fields.ReadObject("linkButton");
    fields.Read("linkURL", linkURL);
}

void URLLinkClicker::KickThenRun(engine::GameObject& button, SimpleTween::Callback action) {
    // Resetting the scale lets a repeated click start from 1 even if an earlier kick left the
    // button enlarged.
    button.transform().localScale = engine::Vector3::one();
    ScaleKick::Kick(button, engine::Vector3(KickScale, KickScale, KickScale), KickSeconds, std::move(action));
}

void URLLinkClicker::LinkClick() {
    // The callback owns this copy, so it does not need the component when the kick ends.
    const std::string url = linkURL;
    if (!linkButton) {
        engine::UrlOpener::OpenURL(url);
        return;
    }
    KickThenRun(*linkButton, [url] { engine::UrlOpener::OpenURL(url); });
}
