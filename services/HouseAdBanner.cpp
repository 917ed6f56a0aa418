/*
 * Fills and shows the banner strip and turns a press into an opened link plus a callback.
 * FindParts runs from Awake, Fill and SetBackground alike, so whichever comes first finds the
 * image and text parts for the rest.
 */
#include "services/HouseAdBanner.h"

#include "engine/core/GameObject.h"
#include "engine/host/UrlOpener.h"
#include "engine/localization/Localize.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(HouseAdBanner);

void HouseAdBanner::Awake() {
    FindParts();
    // The listener holds a Ref and tests it, so a press arriving after the component is gone does
    // nothing.
    engine::Ref<HouseAdBanner> self(this);
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (self) self->Press();
        });
}

// The parts are needed before the strip is first shown, while its object is still inactive.
void HouseAdBanner::FindParts() {
    if (found) return;
    // Set before the search, so missing parts are warned about once and not searched for again;
    // later calls skip whichever part is absent.
    found = true;
    engine::GameObject& root = gameObject();
    background = GetComponent<engine::Image>();
    if (engine::GameObject* go = root.Find("Picture")) picture = go->GetComponent<engine::Image>();
    if (engine::GameObject* go = root.Find("Title")) title = go->GetComponent<engine::Text>();
    if (!background || !picture || !title)
        engine::Log::Warning("HouseAdBanner: Some parts of the banner are missing on " + root.name);
}

void HouseAdBanner::Fill(const std::string& id, const std::string& link, const engine::Sprite& sprite) {
    FindParts();
    promotionID = id;
    linkUrl = link;
    if (engine::Image* image = picture.Get()) image->sprite = sprite;
    if (engine::Text* name = title.Get()) {
        name->text = id;  // kept when the game's name has no translation
        // Localize is added on first use and reused by later fills, which just change its term.
        engine::Localize* localize = name->gameObject().GetComponent<engine::Localize>();
        if (!localize) localize = name->gameObject().AddComponent<engine::Localize>();
        localize->SetTerm("Promotion_" + id);
    }
}

void HouseAdBanner::SetBackground(engine::Color color) {
    FindParts();
    if (engine::Image* image = background.Get()) image->color = color;
}

void HouseAdBanner::SetShown(bool shown) { gameObject().SetActive(shown); }

bool HouseAdBanner::IsShown() const { return gameObject().activeSelf(); }

void HouseAdBanner::Press() {
    // The order of the tests matters: a hidden strip opens nothing, and onClicked runs only after
    // the opener reports success.
    if (IsShown() && engine::UrlOpener::OpenURL(linkUrl) && onClicked) onClicked();
}
