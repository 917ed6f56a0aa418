/*
 * Applies the pictures of a running campaign to the images below this object. Awake collects the
 * images and hides the holder, then Start fetches the campaign and shows the decorations if its
 * period includes the present moment. Nothing here hides them again when the campaign ends during
 * the scene.
 */
#include "rewards/DecorationMenu.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/DateTime.h"
#include "rewards/Campaign.h"
#include "rewards/ChangableImage.h"
#include "services/RemoteConfigContainer.h"

REGISTER_COMPONENT(DecorationMenu);

void DecorationMenu::Configure(const engine::FieldReader& fields) {
    if (fields.Has("decorationsHolder")) decorationsHolder = fields.ReadObject("decorationsHolder");
}

void DecorationMenu::Awake() {
    changableImages.clear();
    // Collected before the holder is hidden, because the search leaves out inactive objects and
    // would miss images inside it.
    for (ChangableImage* image : GetComponentsInChildren<ChangableImage>(false)) changableImages.emplace_back(image);
    if (decorationsHolder) decorationsHolder->SetActive(false);
}

void DecorationMenu::Start() {
    if (engine::SceneManager::GetActiveScene().name().find("MainMenu") != std::string::npos) return;
    CheckDecoration();
}

void DecorationMenu::CheckDecoration() {
    decoration = RemoteConfigContainer::GetConfig<Campaign>("decoration");
    if (decoration && decoration->IsActive(engine::DateTime::Now())) ShowDecorations();
}

void DecorationMenu::ShowDecorations() {
    if (decorationsHolder) decorationsHolder->SetActive(true);
    // Without a campaign a null list is passed, which ChangeImage ignores, so the authored
    // pictures stay.
    for (const auto& image : changableImages)
        if (ChangableImage* changable = image.Get()) changable->ChangeImage(decoration ? &decoration->spriteList : nullptr);
}
