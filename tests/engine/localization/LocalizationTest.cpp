/*
 * Checks the way from tables of terms to text on a label, and the way from the device's settings
 * to a language name. The localization tests put small tables in memory, choose a current language
 * and look terms up through a manager whose state is static, so it is reset around each test. The
 * right-to-left tests need no such state: they turn text from reading order into drawing order and
 * compare two routes to the same line breaks. The device tests map locale names, system names and
 * environment variables to their answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>

#include "BuildPaths.h"
#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/host/DeviceInfo.h"
#include "engine/host/EnvironmentDeviceInfo.h"
#include "engine/host/FixedDeviceInfo.h"
#include "engine/localization/CsvTable.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/localization/RTLFixer.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "engine/util/LogCapture.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// Supplies the tables for the manager. They are added after the reset and no test here has to call
// Initialize before asking, so the manager reads them when first needed. Both resets matter: a
// language chosen in one test would otherwise carry over into the next.
class LocalizationTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        LocalizationManager::Reset();
        // One row for a term, one column for a language. The rows hold the awkward forms on
        // purpose: a key with a comma, doubled quotes, a line break inside a cell, and empty
        // cells.
        Assets().Add("Localization/Terms",
                     "Key,English,Turkish,English (Canada),Klingon,Arabic\n"
                     "Hello,Hello,Merhaba,Hello eh,,مرحبا\n"
                     "\"Quoted, Term\",\"Say \"\"hi\"\"\nthen go\",Selam,,,\n"
                     "Font,CarterOne,CarterOne,,,NotoSansArabic\n");
        // Klingon is switched off here, and English (Canada) has a column among the terms but no
        // row in this table. The availability checks rest on both.
        Assets().Add("Localization/Languages",
                     "Language,Code,RightToLeft,Enabled\n"
                     "English,en,false,true\nTurkish,tr,false,true\nKlingon,tlh,false,false\nArabic,ar,true,true\n");
    }
    void TearDown() override {
        LocalizationManager::Reset();
        RuntimeFixture::TearDown();
    }
};

TEST_F(LocalizationTest, TablesGiveLanguagesTermsAndTheirDetails) {
    // English (Canada) is listed although the languages table has no row for it, so a language
    // counts as enabled unless a row says otherwise. Klingon is left out until disabled languages
    // are asked for, which makes five.
    EXPECT_EQ(LocalizationManager::GetAllLanguages(),
              (std::vector<std::string>{"English", "Turkish", "English (Canada)", "Arabic"}));
    EXPECT_EQ(LocalizationManager::GetAllLanguages(false).size(), 5u);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");  // the first enabled one
    EXPECT_EQ(LocalizationManager::GetTranslation("Quoted, Term"), "Say \"hi\"\nthen go");
    LocalizationManager::SetCurrentLanguage("Turkish");
    EXPECT_EQ(LocalizationManager::GetTranslation("Hello"), "Merhaba");
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "tr");
    EXPECT_FALSE(LocalizationManager::IsRight2Left());
    LocalizationManager::SetCurrentLanguage("Arabic");
    EXPECT_TRUE(LocalizationManager::IsRight2Left());
}

TEST_F(LocalizationTest, MissingTextsGiveNothing) {
    // Starts with a text so that a failed lookup can be seen to leave the caller's string alone.
    std::string out = "unchanged";
    EXPECT_FALSE(LocalizationManager::TryGetTranslation("NoSuchTerm", out));
    LocalizationManager::SetCurrentLanguage("English (Canada)");
    // English has CarterOne for this term, yet the empty Canadian cell is not filled from it.
    EXPECT_FALSE(LocalizationManager::TryGetTranslation("Font", out));  // empty cell
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(LocalizationManager::GetTranslation("NoSuchTerm"), "");
}

TEST_F(LocalizationTest, AnUnknownCurrentLanguageShowsTheFirstLanguage) {
    LogCapture logs;
    LocalizationManager::SetCurrentLanguage("Russian");
    // The unknown name stays the current language even though the texts come from English, the
    // first column.
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Russian");
    EXPECT_EQ(LocalizationManager::GetTranslation("Hello"), "Hello");
    EXPECT_EQ(LocalizationManager::GetTranslation("Hello"), "Hello");
    // Two lookups fell back, but the warning is given once, so a screen full of labels does not
    // flood the log.
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
}

struct AvailabilityCase {
    const char* name;
    bool discardRegion;
    bool skipDisabled;
    bool available;
    // Names the flags as well, because Turkish (Cyprus) and Klingon each appear twice and differ
    // only in them.
    friend void PrintTo(const AvailabilityCase& c, std::ostream* os) {
        *os << c.name << (c.discardRegion ? ", region aside" : ", region counted")
            << (c.skipDisabled ? "" : ", disabled ones counted");
    }
};
class AvailabilityTest : public LocalizationTest, public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(AvailabilityTest, HasLanguage) {
    const AvailabilityCase& c = GetParam();
    EXPECT_EQ(LocalizationManager::HasLanguage(c.name, c.discardRegion, true, c.skipDisabled), c.available) << c.name;
}

// Turkish (Cyprus) is found through plain Turkish when the region is set aside, and not when it
// counts. Klingon is found only when disabled languages are let in, while German has no column at
// all.
INSTANTIATE_TEST_SUITE_P(Cases, AvailabilityTest,
                         ::testing::Values(AvailabilityCase{"Turkish", true, true, true},
                                           AvailabilityCase{"Turkish (Cyprus)", true, true, true},
                                           AvailabilityCase{"Turkish (Cyprus)", false, true, false},
                                           AvailabilityCase{"English (Canada)", false, true, true},
                                           AvailabilityCase{"Klingon", true, true, false},
                                           AvailabilityCase{"Klingon", true, false, true},
                                           AvailabilityCase{"German", true, true, false}),
                         CaseName());

TEST_F(LocalizationTest, MissingTablesAreLoggedAndLeaveNoLanguage) {
    // An empty loader takes the place of the fixture's assets. The reset after it makes the
    // manager load again instead of answering from tables it may already hold.
    Resources::SetLoader(std::make_shared<MemoryResourceLoader>());
    LocalizationManager::Reset();
    LogCapture logs;
    EXPECT_FALSE(LocalizationManager::Initialize());
    EXPECT_EQ(LocalizationManager::GetTranslation("Hello"), "");
    EXPECT_FALSE(LocalizationManager::HasLanguage("English"));
    EXPECT_TRUE(logs.Contains("LocalizationManager: the terms Localization/Terms are missing"));
}

TEST_F(LocalizationTest, ShippedTermsCoverEveryLanguageAndTheRightToLeftOnes) {
    // Reads the game's real tables from disk, so this test fails when a shipped term lacks a text
    // in some language. The exact list below must change along with the languages that ship.
    Resources::SetLoader(std::make_shared<FileResourceLoader>(ASSETS_DIR));
    LocalizationManager::Reset();
    const auto languages = LocalizationManager::GetAllLanguages();
    EXPECT_EQ(languages, (std::vector<std::string>{"English", "Turkish", "Arabic"}));
    for (const std::string& language : languages) {
        LocalizationManager::SetCurrentLanguage(language);
        for (const std::string& term : LocalizationManager::GetTermsList())
            EXPECT_NE(LocalizationManager::GetTranslation(term, false), "") << term << " in " << language;
    }
    EXPECT_TRUE(LocalizationManager::IsRight2Left());  // Arabic, set last
}

// ---------------------------------------------------------------- right-to-left fix

TEST(RTLFixerTest, HebrewLettersAreReversedAndDigitsKeepTheirOrder) {
    // Hebrew has no joined forms, so the visual order shows plainly.
    const std::string logical = "\u05D0\u05D1\u05D2 123";
    // The letters come out reversed and the number moves to the left end, still reading 123. With
    // the last argument false the digits are reversed along with the letters, giving 321.
    EXPECT_EQ(RTLFixer::Fix(logical, 0, true), "123 \u05D2\u05D1\u05D0");
    EXPECT_EQ(RTLFixer::Fix(logical, 0, false), "321 \u05D2\u05D1\u05D0");
}

TEST(RTLFixerTest, ArabicLettersTakeTheirJoinedForms) {
    // Beh Beh: final form then initial form once reversed.
    EXPECT_EQ(RTLFixer::Fix("\u0628\u0628", 0, true), "\uFE90\uFE91");
}

TEST(RTLFixerTest, LinesBreakAtBlanksAndLongWordsAreCut) {
    // Goes through UTF-32 so that the limit counts code points and not bytes.
    auto broken = [](const std::string& text, int max) {
        return RTLFixer::ToUtf8(RTLFixer::BreakLines(RTLFixer::ToUtf32(text), max));
    };
    // "aaa bbb" is exactly 7 characters and still fits; the blank at the break gives way to the
    // line break.
    EXPECT_EQ(broken("aaa bbb ccc", 7), "aaa bbb\nccc");
    // Ten letters are cut into 4, 4 and 2. "bb" then starts its own line, since "aa bb" would be 5
    // characters against a limit of 4.
    EXPECT_EQ(broken("aaaaaaaaaa bb", 4), "aaaa\naaaa\naa\nbb");
    // A line break already in the text starts the count afresh, so "two three" is measured alone
    // and, at 9 characters, is broken.
    EXPECT_EQ(broken("one\ntwo three", 5), "one\ntwo\nthree");
    // A limit of 0 turns breaking off.
    EXPECT_EQ(broken("keep all", 0), "keep all");
}

TEST(RTLFixerTest, EachLineIsReorderedOnItsOwn) {
    // Lines are broken in reading order and reversed afterwards. Reversing first would put the end
    // of the sentence on the top line.
    const std::string fixed = RTLFixer::Fix("\u05D0\u05D1 \u05D2\u05D3", 2, true);
    EXPECT_EQ(fixed, "\u05D1\u05D0\n\u05D3\u05D2");  // first line first, each reversed
}

// ---------------------------------------------------------------- wrapping by the drawn width

// The width of a line in characters: wrapping by it must give what the fix with a line length gives.
float Characters(const std::string& line) { return float(RTLFixer::ToUtf32(line).size()); }

TEST(RTLFixerTest, AWrappedTextKeepsItsStartOnTheFirstLine) {
    const std::string visual = RTLFixer::Fix("\u05D0\u05D1 \u05D2\u05D3", 0, true);
    EXPECT_EQ(visual, "\u05D3\u05D2 \u05D1\u05D0");
    // WrapVisual gets text already in drawing order, where the sentence begins at the right end.
    // It therefore has to fill the first line from the right: the 5 characters break at the blank,
    // and the right-hand word goes on top.
    EXPECT_EQ(RTLFixer::WrapVisual(visual, 2.0f, Characters), "\u05D1\u05D0\n\u05D3\u05D2");
}

TEST(RTLFixerTest, LinesThatFitAndLeftToRightLinesAreLeftAsTheyAre) {
    const std::string visual = RTLFixer::Fix("\u05D0\u05D1 \u05D2\u05D3", 0, true);
    // The line is 5 characters wide and the limit is 5, so a line that just fills the width is not
    // broken.
    EXPECT_EQ(RTLFixer::WrapVisual(visual, 5.0f, Characters), visual);
    // At 21 characters this is far over the limit, but it holds no right-to-left letters and is
    // returned unchanged.
    EXPECT_EQ(RTLFixer::WrapVisual("Tea and simit for all", 5.0f, Characters), "Tea and simit for all");
    // Lines are judged one by one: "Tea" stays whole though wider than 2, while the Hebrew line
    // below it is wrapped.
    EXPECT_EQ(RTLFixer::WrapVisual("Tea\n" + visual, 2.0f, Characters), "Tea\n\u05D1\u05D0\n\u05D3\u05D2");
}

struct WrapCase {
    const char* name;
    const char* text;  // in reading order
    int lineLength;
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class RightToLeftWrapTest : public ::testing::TestWithParam<WrapCase> {};

// Compares two routes: breaking in reading order and then fixing, against fixing the whole text
// and then wrapping what is drawn. With a width that counts characters, both must give the same
// lines.
TEST_P(RightToLeftWrapTest, WrappingTheFixedTextGivesTheLinesOfTheFixWithThatLength) {
    const WrapCase& c = GetParam();
    const std::string expected = RTLFixer::Fix(c.text, c.lineLength, true);
    // Without a break the two routes would agree trivially, so a case that fits on one line is
    // rejected as a test of wrapping.
    ASSERT_NE(expected.find('\n'), std::string::npos) << "the case breaks into lines";
    EXPECT_EQ(RTLFixer::WrapVisual(RTLFixer::Fix(c.text, 0, true), float(c.lineLength), Characters), expected);
}

// In the Hebrew case four words of 3 letters at length 7 go two to a line, 3 + 1 + 3. The Arabic
// cases add joined letters, and digits and a Latin word that keep their own order inside the
// reversed line.
INSTANTIATE_TEST_SUITE_P(
    Texts, RightToLeftWrapTest,
    ::testing::Values(
        WrapCase{"Hebrew", "\u05D0\u05D1\u05D2 \u05D3\u05D4\u05D5 \u05D6\u05D7\u05D8 \u05D9\u05DB\u05DC", 7},
        WrapCase{"Arabic", "مرحبا بكم في مطبخنا الجميل", 12},
        WrapCase{"ArabicOnThreeLines", "قدم الشاي الساخن لكل زبون قبل أن ينفد صبره", 12},
        WrapCase{"ArabicWithDigits", "لديك 25 طلبا اليوم في المطبخ", 10},
        WrapCase{"ArabicWithALatinWord", "اطبخ Kofte للزبائن قبل أن يغادروا", 12}),
    CaseName());

TEST(RTLFixerTest, AWordLongerThanALineIsCutAndItsPiecesFollowIt) {
    // The drawn word keeps the joined forms it had whole.
    const std::string visual = RTLFixer::Fix("مرحبا بالطباخينالجدد", 0, true);
    // The first word has 5 letters and the second 14. The long word starts a line of its own
    // rather than filling up the first, and is cut at 8, which gives lines of 5, 8 and 6 letters.
    const std::string wrapped = RTLFixer::WrapVisual(visual, 8.0f, Characters);
    // Counted in UTF-32 because the joined Arabic forms take several bytes each in UTF-8.
    const std::u32string lines = RTLFixer::ToUtf32(wrapped);
    ASSERT_EQ(std::count(lines.begin(), lines.end(), U'\n'), 2) << wrapped;
    EXPECT_EQ(wrapped.substr(0, wrapped.find('\n')), RTLFixer::Fix("مرحبا", 0, true));
    size_t start = 0;
    // Walks the lines, including an empty one after a trailing line break, which the check for a
    // length above 0 would catch. The next search runs after start has moved past the break just
    // found.
    for (size_t end = lines.find(U'\n'); start <= lines.size(); end = lines.find(U'\n', start)) {
        const size_t length = (end == std::u32string::npos ? lines.size() : end) - start;
        EXPECT_LE(length, 8u);
        EXPECT_GT(length, 0u);
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
}

// ---------------------------------------------------------------- localize component

TEST_F(LocalizationTest, LocalizeWritesTextAndFontAndFollowsTheLanguage) {
    auto* go = GameObject::Create("Label");
    auto* text = go->AddComponent<Text>();
    // A text of its own shows that SetTerm writes the translation at once, without waiting for a
    // change of language.
    text->text = "before";
    auto* localize = go->AddComponent<Localize>();
    // The second term goes through the same table, but its translation names the font instead of
    // the text.
    localize->SetTerm("Hello", "Font");
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(text->font, "CarterOne");
    LocalizationManager::SetCurrentLanguage("Turkish");
    EXPECT_EQ(text->text, "Merhaba");
    go->SetActive(false);
    LocalizationManager::SetCurrentLanguage("English");
    EXPECT_EQ(text->text, "Merhaba");  // disabled: left alone until enabled again
    // No language is set between this and the check, so enabling the component must itself bring
    // the text up to date with the change it slept through.
    go->SetActive(true);
    EXPECT_EQ(text->text, "Hello");
}

TEST_F(LocalizationTest, TheNoneTermOnlyChangesTheFont) {
    auto* go = GameObject::Create("Label");
    auto* text = go->AddComponent<Text>();
    auto* localize = go->AddComponent<Localize>();
    text->text = "set at run time";
    localize->SetSecondaryTerm("Font");
    // This term tells the component to leave the text to others. The secondary term is still
    // followed, so the switch to Arabic changes the font alone.
    localize->SetTerm(LocalizationManager::NoTerm);
    LocalizationManager::SetCurrentLanguage("Arabic");
    EXPECT_EQ(text->text, "set at run time");
    EXPECT_EQ(text->font, "NotoSansArabic");
}

TEST(CsvTableTest, QuotesBlankLinesAndByteOrderMark) {
    // The input packs the cases together: a byte order mark that must not stick to "Key", both
    // kinds of line ending, a blank line that makes no row, a comma inside quotes, and a trailing
    // comma that makes an empty last cell. A hex escape takes in all hex digits after it, so a
    // header starting with A to F would need the literal split here.
    const CsvTable table = CsvTable::Parse("\xEF\xBB\xBFKey,A\r\n\r\nx,\"1,2\"\ny,\n");
    EXPECT_EQ(table.Header(), (std::vector<std::string>{"Key", "A"}));
    ASSERT_EQ(table.Rows().size(), 2u);
    EXPECT_EQ(table.Rows()[0][1], "1,2");
    EXPECT_EQ(table.Rows()[1], (std::vector<std::string>{"y", ""}));
    EXPECT_EQ(table.Column("A"), 1);
    // An unknown column is reported as -1, so the result has to be checked before it is used as an
    // index.
    EXPECT_EQ(table.Column("B"), -1);
}

// ---------------------------------------------------------------- device language

struct LocaleCase {
    const char* locale;
    const char* language;
    // The empty locale gets words of its own, as it would print as nothing.
    friend void PrintTo(const LocaleCase& c, std::ostream* os) {
        *os << (*c.locale ? c.locale : "no locale") << " is " << c.language;
    }
};
class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, LanguageOfLocale) {
    EXPECT_EQ(DeviceInfo::LanguageOfLocale(GetParam().locale), GetParam().language);
}

// The language part before the first separator decides, whether a region follows "_" or "-", an
// encoding follows "." or a modifier follows "@"; ko_KR@euro is still Korean. An unlisted code and
// an empty locale both give "Unknown" rather than an empty name.
INSTANTIATE_TEST_SUITE_P(Cases, LocaleTest,
                         ::testing::Values(LocaleCase{"tr_TR.UTF-8", "Turkish"}, LocaleCase{"de-DE", "German"},
                                           LocaleCase{"ar", "Arabic"}, LocaleCase{"ko_KR@euro", "Korean"},
                                           LocaleCase{"es_ES", "Spanish"}, LocaleCase{"xx_YY", "Unknown"},
                                           LocaleCase{"", "Unknown"}),
                         CaseName());

struct SystemCase {
    const char* operatingSystem;
    bool authoringDesktop;
    friend void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.operatingSystem; }
};
class AuthoringDesktopTest : public ::testing::TestWithParam<SystemCase> {};

// Windows and macOS keep a dragged item under the mouse; devices and other desktops lift it.
TEST_P(AuthoringDesktopTest, OnlyWindowsAndMacOSAreAuthoringDesktops) {
    FixedDeviceInfo device("English", "Test Device", GetParam().operatingSystem);
    EXPECT_EQ(device.IsAuthoringDesktop(), GetParam().authoringDesktop);
}

// The names carry version numbers, so the answer must depend on the system's name and not on the
// full text. A Mac is recognised both as Darwin and as Mac OS X, while Android OS and Test OS show
// that "OS" alone is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, AuthoringDesktopTest,
                         ::testing::Values(SystemCase{"Windows 10", true}, SystemCase{"Darwin 23.1.0", true},
                                           SystemCase{"Mac OS X 14.1", true}, SystemCase{"Linux 6.1.0", false},
                                           SystemCase{"Android OS 14", false}, SystemCase{"Test OS", false},
                                           SystemCase{"Unknown", false}),
                         [](const ::testing::TestParamInfo<SystemCase>& info) {
                             // GoogleTest takes no blanks or dots in a test name, so only letters
                             // and digits are kept: "Mac OS X 14.1" becomes MacOSX141. Two systems
                             // that shrink to the same name would clash.
                             std::string name;
                             for (const char* c = info.param.operatingSystem; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// Clears the locale variables before a test and restores them afterwards, so the language of the
// machine running the tests has no say in the result.
class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : kVariables) {
            const char* value = std::getenv(v);
            // Stored as a copy before the variable is removed, since the pointer from getenv may
            // not outlive that. An empty optional marks a variable that was not set, so TearDown
            // removes it instead of setting it to an empty text.
            saved.emplace_back(v, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(v);
        }
    }
    void TearDown() override {
        for (auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    // Saving, clearing and restoring all work from this list, so a variable newly set in a test
    // belongs here too.
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// The variables are set from the weakest to the strongest, so each new language has to win over
// those already set. One device object answers throughout, which also shows that the environment
// is read at each call and not kept from construction.
TEST_F(EnvironmentTest, TheFirstVariableThatNamesALanguageWins) {
    EnvironmentDeviceInfo device;
    EXPECT_EQ(device.Language(), "Unknown");
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(device.Language(), "French");
    setenv("LC_MESSAGES", "C", 1);  // names none: passed over
    EXPECT_EQ(device.Language(), "French");
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(device.Language(), "Russian");
    // This variable may hold a list parted by colons, and its first entry is the one used.
    setenv("LANGUAGE", "ja:en", 1);
    EXPECT_EQ(device.Language(), "Japanese");
    EXPECT_FALSE(device.OperatingSystem().empty());
}

}  // namespace
