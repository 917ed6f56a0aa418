/*
 * Covers the choice of the starting language and the way TextUtil::SetText prepares a label.
 * LanguageTest loads small term and language tables that both parts use. A choice case stores a
 * saved language if it has one, installs a device language and then creates
 * VelmoraLocalizationManager, which makes the choice as it is created, so that order matters. The
 * TextUtil tests skip the manager and switch languages directly through LocalizationManager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "presentation/fixtures/PresentationFixture.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/host/DeviceInfo.h"
#include "engine/host/FixedDeviceInfo.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/localization/RTLFixer.h"
#include "engine/ui/Text.h"
#include "presentation/TextUtil.h"
#include "presentation/VelmoraLocalizationManager.h"
#include "support/CaseName.h"

using engine::LocalizationManager;

namespace {

class LanguageTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        // The single row maps the term CarterOne to a font name: the same name in the Latin-script
        // languages, another for Arabic and another for Japanese. The font checks rely on it.
        Assets().Add("Localization/Terms",
                     "Key,English,Turkish,German,French,Arabic,Japanese\n"
                     "CarterOne,CarterOne,CarterOne,CarterOne,CarterOne,NotoSansArabic,NotoSansCJK\n");
        // The choice cases depend on what is listed here: French is present but disabled, while
        // Russian, Korean and Spanish have no row.
        Assets().Add("Localization/Languages",
                     "Language,Code,RightToLeft,Enabled\nEnglish,en,false,true\nTurkish,tr,false,true\n"
                     "German,de,false,true\nFrench,fr,false,false\nArabic,ar,true,true\nJapanese,ja,false,true\n");
    }
    void StartOn(const std::string& deviceLanguage) {
        // Installed before the component is added, because the manager reads the device language
        // while it is being created.
        engine::DeviceInfo::Set(std::make_shared<engine::FixedDeviceInfo>(deviceLanguage));
        engine::GameObject::Create("LanguageManager")->AddComponent<VelmoraLocalizationManager>();
    }
};

struct ChoiceCase {
    const char* saved;
    const char* device;
    const char* chosen;
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) {
        *os << (*c.saved ? c.saved : "nothing") << " saved on a " << c.device << " device";
    }
};
class LanguageChoiceTest : public LanguageTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoiceTest, SavedThenDeviceThenEnglish) {
    const ChoiceCase& c = GetParam();
    // An empty string stands for a player with no saved language; nothing is stored then, so the
    // device language decides.
    if (*c.saved) SaveManager::SetLanguageSetting(c.saved);
    StartOn(c.device);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.chosen);
    // A saved language stays as it was, while a choice made from the device is written back: on a
    // Spanish device with nothing saved, "English" ends up in the save.
    EXPECT_EQ(SaveManager::GetLanguageSetting(), *c.saved ? c.saved : c.chosen);
}

// Russian appears in both roles: as a saved language it is kept although the tables lack it, but
// as a device language it falls back to English.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoiceTest,
    ::testing::Values(ChoiceCase{"Russian", "Turkish", "Russian"},  // saved wins, not tested for availability
                      ChoiceCase{"German", "Arabic", "German"},      //
                      ChoiceCase{"", "German", "German"},            // device language available
                      ChoiceCase{"", "Turkish", "Turkish"},          //
                      ChoiceCase{"", "Arabic", "Arabic"},            //
                      ChoiceCase{"", "Japanese", "Japanese"},        //
                      ChoiceCase{"", "Spanish", "English"},          // not a candidate
                      ChoiceCase{"", "Korean", "English"},           // a candidate the tables lack
                      ChoiceCase{"", "Russian", "English"},          //
                      ChoiceCase{"", "French", "English"},           // a disabled language
                      ChoiceCase{"", "Unknown", "English"}),
    CaseName());

// ---------------------------------------------------------------- run-time text setter

class TextUtilTest : public LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    }
    engine::Text* label = nullptr;
};

TEST_F(TextUtilTest, AttachesOneLocalizeThatOnlyChangesTheFont) {
    TextUtil::SetText(label, "00:00:03");
    // The second call has to find the Localize that the first one attached; otherwise a label
    // updated every second would gain another component each time.
    TextUtil::SetText(label, "00:00:02");
    auto all = label->gameObject().GetComponents<engine::Localize>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->SecondaryTerm, "CarterOne");
    // With no main term, a language change has no text to put in and leaves the label's own text
    // alone. The secondary term still picks the font, as the switch to Japanese shows.
    EXPECT_EQ(all[0]->Term, LocalizationManager::NoTerm);
    EXPECT_EQ(label->text, "00:00:02");
    LocalizationManager::SetCurrentLanguage("Japanese");
    EXPECT_EQ(label->text, "00:00:02");
    EXPECT_EQ(label->font, "NotoSansCJK");
}

TEST_F(TextUtilTest, LeavesAnExistingLocalizeAlone) {
    auto* own = label->gameObject().AddComponent<engine::Localize>();
    // SetText may change the label's text but must not overwrite terms that are already set on it.
    own->SetTerm("SomeTerm", "OtherFont");
    TextUtil::SetText(label, "hello");
    EXPECT_EQ(label->gameObject().GetComponents<engine::Localize>().size(), 1u);
    EXPECT_EQ(own->Term, "SomeTerm");
    EXPECT_EQ(own->SecondaryTerm, "OtherFont");
    EXPECT_EQ(label->text, "hello");
}

TEST_F(TextUtilTest, ArabicTextIsFixedIntoLinesOfTwentyWithDigitsKept) {
    LocalizationManager::SetCurrentLanguage("Arabic");
    // 45 characters: Arabic words and a number.
    const std::string text = "\u0628\u0642\u064A \u0644\u062F\u064A\u0643 2024 \u0642\u0637\u0639\u0629 "
                             "\u0645\u0646 \u0627\u0644\u062E\u0628\u0632 \u0648\u0627\u0644\u0634\u0627\u064A "
                             "\u0641\u064A \u0627\u0644\u0645\u0637\u0628\u062E\u0629";
    // Counted in code points because the limit of 20 applies to characters, and an Arabic letter
    // takes two bytes in UTF-8. With 45 characters, two lines of 20 are too few, hence the three
    // lines expected below.
    ASSERT_EQ(engine::RTLFixer::ToUtf32(text).size(), 45u);
    TextUtil::SetText(label, text);
    EXPECT_EQ(label->text, LocalizationManager::ApplyRTLfix(text, 20, true));
    // Makes sure the fix really changed the text; if ApplyRTLfix returned its input, the
    // comparison above would pass without proving anything.
    EXPECT_NE(label->text, text);
    const std::u32string shown = engine::RTLFixer::ToUtf32(label->text);
    size_t lines = 1, length = 0;
    for (char32_t c : shown) {
        if (c == U'\n') {
            ++lines;
            length = 0;
            continue;
        }
        // Counts the character before comparing, so a line of exactly 20 passes and the 21st
        // character fails.
        EXPECT_LE(++length, 20u);
    }
    EXPECT_EQ(lines, 3u);
    EXPECT_NE(label->text.find("2024"), std::string::npos);  // digits in their given order
    EXPECT_EQ(label->font, "NotoSansArabic");
}

TEST_F(TextUtilTest, LeftToRightTextIsSetAsGiven) {
    LocalizationManager::SetCurrentLanguage("Turkish");
    // Longer than 20 characters on purpose: neither the line limit nor any reordering may touch a
    // left-to-right language.
    const std::string text = "Bu satır yirmi karakterden çok daha uzundur 123";
    TextUtil::SetText(label, text);
    EXPECT_EQ(label->text, text);
    TextUtil::SetText(nullptr, text);  // nothing to set
}

}  // namespace
