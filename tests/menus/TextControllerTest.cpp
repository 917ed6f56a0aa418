// A story caption typed letter by letter with the pauses of the current language; captions of
// right-to-left languages are shown whole.
#include <string>

#include "engine/core/Time.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Text.h"
#include "menus/TextController.h"
#include "menus/fixtures/GameAssetsFixture.h"

namespace {

// 41 characters, with the Turkish pause positions 28 and 36 inside.
const char* const kCaption = "Ocakta cay demlenir, hamsi tavada kizarir";

class TextControllerTest : public GameAssetsFixture {
protected:
    TextController* caption = nullptr;
    engine::Text* text = nullptr;

    void SetUp() override {
        GameAssetsFixture::SetUp();
        // The caption holds a comma, so it is quoted in the table. Both left-to-right columns
        // carry the same text, and Italian has no column at all.
        Files().memory.Add("Localization/Terms", std::string("Key,English,Turkish,Arabic\nCaption,\"") + kCaption +
                                                     "\",\"" + kCaption + "\",نص\n");
        // The page starts inactive so that nothing is typed before Open has set the language and
        // fetched the components.
        Files().memory.Add("Scenes/Caption", R"({"objects": [{"name": "Page", "active": false, "components": [
            {"type": "Text", "text": "authored"}, {"type": "Localize", "term": "Caption"},
            {"type": "TextController", "CanStop": true, "CanStopAnother": true}]}]})");
    }
    // The order matters: the language is set before the page wakes, as the controller picks its
    // pauses by it, and activation comes last because it starts the typing.
    void Open(const std::string& language) {
        engine::LocalizationManager::SetCurrentLanguage(language);
        Load("Caption");
        engine::GameObject* page = Find("Page");
        caption = page->GetComponent<TextController>();
        text = page->GetComponent<engine::Text>();
        page->SetActive(true);
    }
    // Counts bytes, which equal characters here because the caption is plain ASCII.
    size_t Typed() const { return text->text.size(); }
    // Seconds of 10 ms frames until the caption has n characters.
    float SecondsUntilTyped(size_t n) {
        const float from = engine::Time::time();
        // The limit of 2000 frames, or 20 s, ends the wait when the typing stalls; the time
        // returned is then far off.
        for (int i = 0; i < 2000 && Typed() < n; ++i) Frame(0.01f);
        return engine::Time::time() - from;
    }
};

TEST_F(TextControllerTest, ATurkishCaptionPausesAtPositions28And36For155s) {
    Open("Turkish");
    EXPECT_EQ(caption->firstStopAt, 28);
    EXPECT_EQ(caption->secondStopAt, 36);
    EXPECT_FLOAT_EQ(caption->additionalWaitTime, 2.3f - 0.75f);
    // Brings the caption right up to the pause, so the next call measures a single letter.
    SecondsUntilTyped(29);
    // A letter takes 0.05 / 1.3 = 0.038 s, and with the pause 1.588 s. The tolerances allow for
    // the 10 ms frames.
    const float letter = 0.05f / 1.3f;
    EXPECT_NEAR(SecondsUntilTyped(30), letter + 1.55f, 0.03f) << "the pause after position 28";
    EXPECT_NEAR(SecondsUntilTyped(31), letter, 0.02f);
    SecondsUntilTyped(37);
    EXPECT_NEAR(SecondsUntilTyped(38), letter + 1.55f, 0.03f) << "the pause after position 36";
    SecondsUntilTyped(std::string(kCaption).size());
    EXPECT_EQ(text->text, kCaption);
}

TEST_F(TextControllerTest, ShowingThePageAgainKeepsTheSamePause) {
    Open("Turkish");
    // Showing the page again runs the set-up a second time. If 0.75 were taken off the earlier
    // result once more, the pause would shrink to 0.80 s.
    Find("Page")->SetActive(false);
    Find("Page")->SetActive(true);
    EXPECT_FLOAT_EQ(caption->additionalWaitTime, 1.55f);
}

TEST_F(TextControllerTest, ALanguageWithoutPausesTypesStraightThrough) {
    Open("Italian");
    // The scene sets both flags to true, so false shows that the controller cleared them for this
    // language.
    EXPECT_FALSE(caption->CanStop);
    EXPECT_FALSE(caption->CanStopAnother);
}

TEST_F(TextControllerTest, ARightToLeftCaptionIsShownWholeAndAlignedRight) {
    Open("Arabic");
    Frame();
    EXPECT_EQ(text->alignment, engine::Text::TextAnchor::UpperRight);
    EXPECT_FALSE(text->text.empty());
    EXPECT_NE(text->text, "authored") << "the translation, not typed";
    const std::string shown = text->text;
    // Typing would have changed the text within these frames.
    Frames(20);
    EXPECT_EQ(text->text, shown);
}

}  // namespace
