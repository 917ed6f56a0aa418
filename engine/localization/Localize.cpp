/*
 * Looks up two terms in the current language and writes the results into the text and font of the
 * Text on the same object. This happens on enabling, on each language change while enabled, and
 * after each setter call.
 */
#include "engine/localization/Localize.h"

#include "engine/events/Handler.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Text.h"

namespace engine {

REGISTER_COMPONENT(Localize);

void Localize::Configure(const FieldReader& fields) {
    fields.Read("term", Term);
    fields.Read("secondaryTerm", SecondaryTerm);
}

void Localize::OnEnable() {
    LocalizationManager::OnLocalizeEvent += Bind(this, &Localize::OnLocalize);
    // The language may have changed while this component was disabled and not subscribed.
    OnLocalize();
}

// Names the same object and method as OnEnable, so that the handler can be matched.
void Localize::OnDisable() { LocalizationManager::OnLocalizeEvent -= Bind(this, &Localize::OnLocalize); }

void Localize::SetTerm(const std::string& primary) {
    Term = primary;
    OnLocalize();
}

void Localize::SetTerm(const std::string& primary, const std::string& secondary) {
    Term = primary;
    SecondaryTerm = secondary;
    OnLocalize();
}

void Localize::SetSecondaryTerm(const std::string& secondary) {
    SecondaryTerm = secondary;
    OnLocalize();
}

bool Localize::Names(const std::string& term) { return !term.empty() && term != LocalizationManager::NoTerm; }

void Localize::OnLocalize() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    std::string translated;
    if (Names(Term) && LocalizationManager::TryGetTranslation(Term, translated)) text->text = translated;
    std::string font;
    // A font name is an identifier, so the right-to-left fix is switched off; reordering could
    // garble it.
    if (Names(SecondaryTerm) && LocalizationManager::TryGetTranslation(SecondaryTerm, font, false)) text->font = font;
}

}  // namespace engine
