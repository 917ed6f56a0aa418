/*
 * Copies a text of the support panel to the clipboard and plays a confirmation. The registered
 * action picks the text and passes it to CopyTextButton, which does both.
 */
#include "menus/SupportManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Text.h"
#include "presentation/CopyTextAnim.h"
#include "presentation/CopyToClipboard.h"

REGISTER_COMPONENT(SupportManager);

namespace {
// The argument is the path of the text below the panel; none copies the user id.
const bool kActions = engine::ActionRegistry::Register<SupportManager>(
    "SupportManager", "CopyTextButton", [](SupportManager& support, const std::string& path) {
        // A path that finds no object also falls back to the user id.
        engine::GameObject* source = path.empty() ? nullptr : support.gameObject().Find(path);
        support.CopyTextButton(source ? source->GetComponent<engine::Text>() : support.UserIDText());
    });
}  // namespace

void SupportManager::Configure(const engine::FieldReader& fields) {
    if (fields.Has("copiedTextAnim")) copiedTextAnim = fields.ReadComponent<CopyTextAnim>("copiedTextAnim");
}

void SupportManager::Awake() {
    if (engine::GameObject* id = gameObject().Find("SupportID/ID")) userIDText = id->GetComponent<engine::Text>();
}

void SupportManager::CopyTextButton(engine::Text* copyText) {
    // Tested before the confirmation starts, so nothing is announced as copied when there is
    // nothing to copy.
    if (!copyText || copyText->text.empty()) return;
    if (CopyTextAnim* confirmation = copiedTextAnim.Get()) {
        // The confirmation is given its own active text, not the copied one, or an empty string if
        // it has none.
        const engine::Text* shown = confirmation->ActiveText();
        confirmation->StartCloseCallEffect(shown ? shown->text : std::string());
    }
    CopyToClipboard::CopyToClip(copyText->text);
}
