/*
 * Chooses a caption once, in Awake, and types it anew each time the component is enabled. OnEnable
 * clears the text, sets the pauses for the current language and starts the coroutine that appends
 * one character per step. The pause fields and flags are shared: SetPausesForLanguage writes them
 * and TypeCaption reads them after every character, so they must be set before typing starts.
 */
#include "menus/TextController.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(TextController);

namespace {

// The caption split into whole characters (UTF-8 sequences), one per position.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the sequence length: 0xC5 shifted right by 5 is 0x6,
        // so "ş" (C5 9F) takes 2 bytes. A byte that fits no pattern counts as 1, so the loop moves
        // on.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the string is split into single bytes.
        if (i + length > text.size()) length = 1;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Stops are zero-based character indexes, so 19 pauses after the 20th character. They need not
// ascend: in English the second stop, 16, is reached before the first.
struct LanguagePauses {
    const char* language;
    int firstStopAt;
    int secondStopAt;
    float waitReduction;
    bool fullSpeed;
};

constexpr LanguagePauses kPauses[] = {
    {"English", 19, 16, 0.0f, false}, {"Turkish", 28, 36, 0.75f, false}, {"German", 20, 16, 0.0f, false},
    {"French", 20, 23, 0.0f, false},  {"Russian", 23, 30, 0.5f, false},  {"Korean", 18, 13, 0.0f, true},
};

}  // namespace

void TextController::Configure(const engine::FieldReader& fields) {
    fields.Read("letterWaitingTime", letterWaitingTime);
    fields.Read("letterSpeedMultiplier", letterSpeedMultiplier);
    fields.Read("CanStop", CanStop);
    fields.Read("CanStopAnother", CanStopAnother);
    fields.Read("firstStopAt", firstStopAt);
    fields.Read("secondStopAt", secondStopAt);
    fields.Read("additionalWaitTime", additionalWaitTime);
}

void TextController::Awake() {
    if (!storyLocalization) storyLocalization = GetComponentInChildren<engine::Localize>(true);
    if (!storyText) storyText = GetComponentInChildren<engine::Text>(true);
    // Configure must have filled these fields by now, because the copies are the base for every
    // later language adjustment.
    authoredWaitTime = additionalWaitTime;
    authoredSpeedMultiplier = letterSpeedMultiplier;
    // Without a Localize the caption is the text already in the component, which has to be saved
    // here before OnEnable clears it.
    if (engine::Localize* localize = storyLocalization.Get())
        storyString = engine::LocalizationManager::GetTranslation(localize->Term);
    else if (engine::Text* text = storyText.Get())
        storyString = text->text;
}

void TextController::OnEnable() {
    engine::Text* text = storyText.Get();
    if (!text) return;
    // Returning before the clear leaves the existing text in place and starts no typing.
    if (engine::LocalizationManager::IsRight2Left()) {
        text->alignment = engine::Text::TextAnchor::UpperRight;
        return;
    }
    text->text.clear();
    SetPausesForLanguage();
    StartCoroutine(TypeCaption());
}

// The pauses of the current language; the reductions start from the authored values, so
// showing a page again does not shorten them further.
void TextController::SetPausesForLanguage() {
    additionalWaitTime = authoredWaitTime;
    letterSpeedMultiplier = authoredSpeedMultiplier;
    const std::string language = engine::LocalizationManager::CurrentLanguage();
    for (const LanguagePauses& entry : kPauses) {
        if (language != entry.language) continue;
        if (CanStop) {
            firstStopAt = entry.firstStopAt;
            if (entry.fullSpeed) letterSpeedMultiplier = 1.0f;
        }
        if (CanStopAnother) {
            secondStopAt = entry.secondStopAt;
            // Both stops wait for additionalWaitTime, so the reduction shortens the first pause
            // too: 2.3 s becomes 1.55 s in Turkish.
            additionalWaitTime -= entry.waitReduction;
            if (entry.fullSpeed) letterSpeedMultiplier = 1.0f;
        }
        return;
    }
    CanStop = false;
    CanStopAnother = false;
}

engine::Routine TextController::TypeCaption() {
    const std::vector<std::string> characters = Characters(storyString);
    for (int p = 0; p < int(characters.size()); ++p) {
        if (engine::Text* text = storyText.Get()) text->text += characters[size_t(p)];
        // A larger multiplier shortens the wait: 0.05 / 1.3 is about 0.038 s per character, while
        // a multiplier of 1 gives 0.05 s.
        co_await engine::WaitForSeconds(letterWaitingTime / letterSpeedMultiplier);
        if (CanStop && p == firstStopAt) co_await engine::WaitForSeconds(additionalWaitTime);
        if (CanStopAnother && p == secondStopAt) co_await engine::WaitForSeconds(additionalWaitTime);
    }
}
