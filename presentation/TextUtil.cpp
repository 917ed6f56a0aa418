/*
 * Writes run-time strings or translated terms to a text component, working with the localize
 * component on the same object; a null text is ignored.
 */
#include "presentation/TextUtil.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"

namespace {
constexpr const char* kFontTerm = "CarterOne";
constexpr int kRightToLeftLineLength = 20;
}  // namespace

void TextUtil::SetText(engine::Text* textComponent, const std::string& text) {
    if (!textComponent) return;
    engine::GameObject& owner = textComponent->gameObject();
    // Added only when absent, so an existing component keeps its own font and term. NoTerm is set
    // because a run-time string has no term to look up.
    if (!owner.GetComponent<engine::Localize>()) {
        auto* localize = owner.AddComponent<engine::Localize>();
        localize->SetSecondaryTerm(kFontTerm);
        localize->SetTerm(engine::LocalizationManager::NoTerm);
    }
    std::string shown = text;
    if (engine::LocalizationManager::IsRight2Left())
        shown = engine::LocalizationManager::ApplyRTLfix(shown, kRightToLeftLineLength, true);
    textComponent->text = shown;
}

void TextUtil::SetTerm(engine::Text* textComponent, const std::string& term) {
    if (!textComponent) return;
    if (engine::Localize* localize = textComponent->gameObject().GetComponent<engine::Localize>()) {
        localize->SetTerm(term);
        return;
    }
    // This is a one-time lookup, so a later language change needs another call.
    textComponent->text = engine::LocalizationManager::GetTranslation(term);
}
