// The settings pop-up of the shipped main menu: the saved levels and language loaded at the
// start, the sliders heard through the sound service and saved when the pop-up closes, the
// language dropdown switching every text, and the support and social links, which go through
// the system's URL opener (and its allow-list) and the clipboard.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/host/Clipboard.h"
#include "engine/host/DeviceInfo.h"
#include "engine/host/FixedDeviceInfo.h"
#include "engine/host/HeadlessUrlOpener.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/localization/RTLFixer.h"
#include "engine/sound/SoundEngine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/SendEmail.h"
#include "menus/SettingsController.h"
#include "menus/SupportManager.h"
#include "menus/fixtures/MainMenuFixture.h"
#include "support/UiTestDriver.h"

namespace {

using engine::GameObject;
using engine::LocalizationManager;

// Root of the paths below, so a moved settings window needs a change in this one place.
constexpr const char* kWindow = "MainMenu/MenuCanvas/SettingsMenu/SettingsWindow";

class SettingsTest : public MainMenuFixture {
protected:
    // The driver advances the game through this callback, so its gestures run on the same 1/30 s
    // frames as Settle and the timed waits.
    engine::UiTestDriver ui{[this] { Frame(1.0f / 30.0f); }};
    // Shared with the engine, so the tests can still read the last URL and the number of opens
    // after handing it over.
    std::shared_ptr<engine::HeadlessUrlOpener> opener = std::make_shared<engine::HeadlessUrlOpener>();
    SettingsController* settings = nullptr;

    void SetUp() override {
        MainMenuFixture::SetUp();
        engine::UrlOpener::Set(opener);
        engine::DeviceInfo::Set(std::make_shared<engine::FixedDeviceInfo>("English", "Pixel 7", "Android 14"));
    }
    // These services are set through static calls and would outlive the test, so they are taken
    // out again before the base fixture goes down.
    void TearDown() override {
        engine::UrlOpener::Set(nullptr);
        engine::DeviceInfo::Set(nullptr);
        engine::Clipboard::Set(nullptr);
        MainMenuFixture::TearDown();
    }

    // Not part of SetUp, because the menu reads the saved levels and language while it loads: a
    // test that wants its own values has to save them before this call.
    void Start() {
        LoadMainMenu();
        settings = Component<SettingsController>("MainMenu/MenuCanvas");
        ASSERT_NE(settings, nullptr);
    }
    // Waits for a running menu change, at most 60 frames or 2 s. It reports nothing when the lock
    // is still held then; the test's next check has to show it.
    void Settle() {
        for (int i = 0; i < 60 && menus->menuChangeLock; ++i) Frame(1.0f / 30.0f);
    }
    // Finds, taps and then waits for the menus, so that the caller can look at the new menu
    // straight away. The ASSERT macros leave only the function they stand in, which must return
    // void.
    void Tap(const std::string& path) {
        GameObject* target = Find(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(ui.TapObject(target)) << path;
        Settle();
    }
    void OpenSettings() {
        Tap("MainMenu/MenuCanvas/TopMenu/RightTopMenu/SettingsButton");
        ASSERT_EQ(Top(), "SettingsMenu");
    }
    // The function hides the type's short name inside this class, which is why the type is written
    // with its namespace here.
    engine::Slider* Slider(const char* row) const {
        return Component<engine::Slider>(std::string(kWindow) + "/LeftPanel/AudioSettings/" + row + "/Slider");
    }
    engine::Dropdown* Languages() const {
        return Component<engine::Dropdown>(std::string(kWindow) + "/LeftPanel/LanguageSettings/LanguageDropdown");
    }
    // Opens the dropdown and taps its entry.
    void ChooseLanguage(int entry) {
        Tap(std::string(kWindow) + "/LeftPanel/LanguageSettings/LanguageDropdown");
        ASSERT_TRUE(Languages()->IsExpanded());
        GameObject* list = Languages()->ListObject();
        // Checked before the list is indexed. Entries count from 0, so entry 1 needs at least two
        // children.
        ASSERT_GT(int(list->Children().size()), entry);
        ASSERT_TRUE(ui.TapObject(list->Children()[size_t(entry)].get()));
    }
    // The mixer's parameters run from 0 to 100, while the sliders run from 0 to 1.
    static float Parameter(const char* name) { return engine::SoundEngine::Get().GetRTPCValue(name); }
    int Clicks() {
        const auto posted = Sound().PostedEvents();
        return int(std::count(posted.begin(), posted.end(), "UI_Button_Pressed"));
    }
    // Every localized text on screen, as "term: text", where it is not what the term gives.
    std::vector<std::string> TextsNotInTheLanguage() const {
        // The offenders are collected rather than counted, so a failed comparison with an empty
        // list prints which terms are wrong.
        std::vector<std::string> wrong;
        for (engine::Localize* localize : Find("MainMenu")->GetComponentsInChildren<engine::Localize>()) {
            std::string expected;
            // A term without a translation has nothing to be compared with and is passed over, as
            // is an object without a text below.
            if (!LocalizationManager::TryGetTranslation(localize->Term, expected)) continue;
            auto* text = localize->gameObject().GetComponent<engine::Text>();
            if (text && text->text != expected) wrong.push_back(localize->Term + ": " + text->text);
        }
        return wrong;
    }
};

// ---------------------------------------------------------------------------------------------
// Levels and language at the start

TEST_F(SettingsTest, TheSavedLevelsAndLanguageAreLoadedBeforeTheDropdownListens) {
    // Saved before Start, as the levels are read on loading. A fraction is taken as it is: 0.3
    // puts the slider at 0.3 and the mixer parameter at 0.3 x 100 = 30.
    SaveManager::SetMusicVolume(0.3f);
    SaveManager::SetAudioEffectVolume(0.6f);
    SaveManager::SetLanguageSetting("Turkish");
    Start();
    EXPECT_TRUE(settings->Instantiated());
    EXPECT_FLOAT_EQ(Slider("MusicSettings")->value(), 0.3f);
    EXPECT_FLOAT_EQ(Slider("SoundSettings")->value(), 0.6f);
    EXPECT_FLOAT_EQ(Parameter("Music_Volume"), 30.0f);
    EXPECT_FLOAT_EQ(Parameter("SFX_Volume"), 60.0f);
    EXPECT_FLOAT_EQ(Parameter("UI_Volume"), 60.0f);
    // Entry 1 is Turkish, yet the current language stays English and no click is posted. Both
    // would change if the dropdown's listener were attached before its value is set.
    EXPECT_EQ(Languages()->value(), 1) << "the dropdown shows the saved language";
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English") << "loading it was no change of language";
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(SettingsTest, TheBootDefaultsArePercentagesOfTheSliders) {
    // Init stores the defaults as percentages: the saved 80 has to arrive as 0.8 on the slider and
    // as 80, not 8000, in the mixer.
    SaveManager::Init();
    Start();
    EXPECT_FLOAT_EQ(Slider("MusicSettings")->value(), 0.8f);
    EXPECT_FLOAT_EQ(Slider("SoundSettings")->value(), 0.7f);
    EXPECT_FLOAT_EQ(Parameter("Music_Volume"), 80.0f);
    EXPECT_FLOAT_EQ(Parameter("SFX_Volume"), 70.0f);
    EXPECT_NEAR(Sound().BusVolume("Music"), 0.8f, 1e-5f) << "what is heard";
}

TEST_F(SettingsTest, DraggingTheMusicSliderIsHeardAtOnceAndClosingThePopUpSavesIt) {
    SaveManager::Init();
    Start();
    OpenSettings();
    engine::Vector2 from;
    ASSERT_TRUE(engine::UiTestDriver::ScreenCenter(&Slider("MusicSettings")->gameObject(), from));
    // Dragging 400 to the left from the middle has to bring the slider to its lower end, so the
    // values below are exactly 0.
    ui.Drag(from, {from.x - 400.0f, from.y}, 4);
    EXPECT_FLOAT_EQ(Slider("MusicSettings")->value(), 0.0f);
    EXPECT_FLOAT_EQ(Parameter("Music_Volume"), 0.0f);
    EXPECT_FLOAT_EQ(Sound().BusVolume("Music"), 0.0f);
    // The stored level is still the default in percent, which also shows that loading the menu
    // does not write it back.
    EXPECT_FLOAT_EQ(SaveManager::GetMusicVolume(), 80.0f) << "saved only when the pop-up closes";

    Tap(std::string(kWindow) + "/CloseButton");
    EXPECT_EQ(Top(), "MapsMenu");
    EXPECT_FLOAT_EQ(SaveManager::GetMusicVolume(), 0.0f);
    // Closing saves both sliders, not just the one that moved: the effects level, 70 from the
    // defaults, is now stored as the slider's fraction.
    EXPECT_FLOAT_EQ(SaveManager::GetAudioEffectVolume(), 0.7f);
}

TEST_F(SettingsTest, ChoosingTurkishChangesEveryTextOfTheMainMenuAndIsSaved) {
    Start();
    OpenSettings();
    // The English title is asserted first, so the Turkish one at the end can only come from the
    // choice made here.
    ASSERT_EQ(Component<engine::Text>("MainMenu/MenuCanvas/MapsMenu/Title")->text, "Regions of Turkey");
    ChooseLanguage(1);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Turkish");
    EXPECT_EQ(SaveManager::GetLanguageSetting(), "Turkish");
    EXPECT_EQ(Clicks(), 2) << "the settings button and the language";
    // Compared with the pop-up open and once more after it closes, since the menu beneath it has
    // to be right when it is back in front.
    EXPECT_EQ(TextsNotInTheLanguage(), std::vector<std::string>{});
    Tap(std::string(kWindow) + "/CloseButton");
    EXPECT_EQ(Component<engine::Text>("MainMenu/MenuCanvas/MapsMenu/Title")->text, "Türkiye'nin Bölgeleri");
    EXPECT_EQ(TextsNotInTheLanguage(), std::vector<std::string>{});
}

TEST_F(SettingsTest, ChoosingArabicTurnsTheTextsRightToLeft) {
    Start();
    OpenSettings();
    EXPECT_EQ(Languages()->options[2].text, engine::RTLFixer::Fix("العربية", 0, true))
        << "the entry names the language in its own script, as it is drawn";
    ChooseLanguage(2);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Arabic");
    EXPECT_TRUE(LocalizationManager::IsRight2Left());
    const std::string title = Component<engine::Text>(std::string(kWindow) + "/Title")->text;
    // The label holds what the default call returns. Passing false gives the same term before it
    // is put in visual order, so the two strings must differ for Arabic.
    EXPECT_EQ(title, LocalizationManager::GetTranslation("Settings_Title"));
    EXPECT_NE(title, LocalizationManager::GetTranslation("Settings_Title", false)) << "shown in its visual order";
    EXPECT_EQ(TextsNotInTheLanguage(), std::vector<std::string>{});
}

TEST_F(SettingsTest, ALanguageByItsValueIsSetWithAClickAndSaved) {
    Start();
    // Called directly, without the dropdown, so the click and the saving belong to ChangeLanguage
    // itself.
    settings->ChangeLanguage(4);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "German");
    EXPECT_EQ(SaveManager::GetLanguageSetting(), "German");
    EXPECT_EQ(Clicks(), 1);
    // A value beyond the known languages is logged and changes nothing: German stays current.
    settings->ChangeLanguage(8);
    EXPECT_TRUE(Logs().Contains("SettingsController: there is no language 8"));
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "German");
}

// ---------------------------------------------------------------------------------------------
// Support

TEST_F(SettingsTest, TheSupportMailCarriesTheDetailsOfTheDevice) {
    // A fixed clock makes the time line of the mail predictable. It is written month first, so 9
    // March reads 03/09/2024.
    SetLocalTime(engine::DateTime(2024, 3, 9, 14, 5, 7));
    Start();
    OpenSettings();
    Tap(std::string(kWindow) + "/RightPanel/MailButton");
    // The version is read from the save manager so that a new release does not break the test. The
    // Firebase ID stays empty, as nobody is signed in.
    const std::string body =
        "Please write your message here:\n\n\n\n________\n\nPlease do not change the details below.\n\n"
        "Application Name: Brisola Kitchen\n\nApplication Version: " +
        SaveManager::ApplicationVersion() +
        "\n\nModel: Pixel 7\n\nOS: Android 14\n\nFirebase ID: \n\nUTC Time: 03/09/2024 14:05:07\n\n________";
    // The subject is spelled out already escaped, while the body goes through the game's own
    // function. A mistake in the escaping would therefore show in the subject or in the escaping
    // test below, not in the body.
    EXPECT_EQ(opener->lastUrl(), "mailto:support@velmoragames.com?subject=Brisola%20Kitchen%3AFEEDBACK%2FSUGGESTION&body=" +
                                     SendEmail::MyEscapeURL(body));
    EXPECT_EQ(analytics.back(), "Open_URL/Support_Mail/1");
}

TEST_F(SettingsTest, EscapingKeepsOnlyUnreservedCharacters) {
    // A space becomes %20 and not the plus sign of form encoding, so a real plus has to be escaped
    // as well.
    EXPECT_EQ(SendEmail::MyEscapeURL("a b+c"), "a%20b%2Bc");
    EXPECT_EQ(SendEmail::MyEscapeURL("x\n&y=z"), "x%0A%26y%3Dz");
    // Escaping works on UTF-8 bytes: the first letter is the two bytes C3 A7 and gives two
    // escapes. Letters, digits and the four marks - . _ ~ pass through.
    EXPECT_EQ(SendEmail::MyEscapeURL("çay-1.5_~"), "%C3%A7ay-1.5_~");
}

TEST_F(SettingsTest, ThePhoneButtonDialsTheNumberItShows) {
    Start();
    OpenSettings();
    Tap(std::string(kWindow) + "/RightPanel/PhoneButton");
    // The number goes to the opener exactly as displayed, spaces and plus sign included; it is not
    // escaped as the mail text is.
    EXPECT_EQ(opener->lastUrl(), "tel://+90 212 555 0123");
    EXPECT_EQ(analytics.back(), "Open_URL/Make_Call/1");
    EXPECT_EQ(analyticsTexts.back().at("Phone_Number"), "+90 212 555 0123");
}

TEST_F(SettingsTest, TheCopyButtonPutsTheIdOnTheClipboardOnlyWhenThereIsOne) {
    Start();
    OpenSettings();
    // A marker on the clipboard: if it is still there after the tap, nothing was copied, not even
    // an empty string.
    engine::Clipboard::Current().SetText("before");
    const std::string panel = std::string(kWindow) + "/RightPanel/SupportPanel";
    const std::string copy = panel + "/CopyButton";
    auto* confirmation = Component<engine::Text>(panel + "/CopiedText/Label");
    EXPECT_FALSE(Find(panel)->activeSelf()) << "a guest has no id, so no support panel";
    Find(panel)->SetActive(true);  // as a signed-in player sees it, before the id is written
    Tap(copy);
    EXPECT_EQ(engine::Clipboard::Current().GetText(), "before") << "an empty id is not copied";
    EXPECT_FALSE(confirmation->enabled());

    // Changing the label is enough to change what is copied, so the button takes the id from the
    // text on display.
    Component<SupportManager>(std::string(kWindow) + "/RightPanel/SupportPanel")->UserIDText()->text = "u-1234";
    Tap(copy);
    EXPECT_EQ(engine::Clipboard::Current().GetText(), "u-1234");
    EXPECT_TRUE(confirmation->enabled());
    EXPECT_EQ(confirmation->text, "Copied!");
}

// ---------------------------------------------------------------------------------------------
// Social links

// The app link is refused by the opener's allow-list here, as when no app handles it: the game
// stays in front and the web page opens half a second later. The tap is reported once the
// player is back.
TEST_F(SettingsTest, WithoutTheAppTheBrowserOpensAndTheTapIsReportedOnTheReturn) {
    Start();
    OpenSettings();
    // Drops what loading and opening the menus reported, so that the list can be compared as a
    // whole below.
    analytics.clear();
    Tap(std::string(kWindow) + "/RightPanel/SocialButtons/InstagramButton");
    // Still inside the half second in which the game waits to see whether an app takes over. The
    // next run carries it well past that.
    Run(0.2f, 1.0f / 30.0f);
    EXPECT_EQ(opener->openCount(), 0) << "the app link is no link the opener takes";
    Run(0.6f, 1.0f / 30.0f);
    EXPECT_EQ(opener->lastUrl(), "https://www.instagram.com/velmoragames");
    EXPECT_TRUE(analytics.empty()) << "reported after the return";
    // Leaving and coming back is played by hand. The second gain of focus has no tap left to
    // report, so the event must appear once only.
    engine::Runtime::Get().SendApplicationFocus(false);
    engine::Runtime::Get().SendApplicationFocus(true);
    engine::Runtime::Get().SendApplicationFocus(true);
    EXPECT_EQ(analytics, (std::vector<std::string>{"Social_Media/Instagram_Follow/1"}));
}

TEST_F(SettingsTest, WhenTheAppTakesTheLinkTheBrowserStaysShut) {
    Start();
    OpenSettings();
    Tap(std::string(kWindow) + "/RightPanel/SocialButtons/FacebookButton");
    Run(0.3f, 1.0f / 30.0f);
    // The pause arrives 0.3 s after the tap, before the half second is over, and that has to
    // cancel the web page. The 0.6 s run afterwards goes past the moment it would have opened.
    engine::Runtime::Get().SendApplicationPause(true);  // the app came to the front
    engine::Runtime::Get().SendApplicationPause(false);
    Run(0.6f, 1.0f / 30.0f);
    EXPECT_EQ(opener->openCount(), 0);
}

TEST_F(SettingsTest, DirectLinksOpenWhenTheButtonsKickEnds) {
    Start();
    OpenSettings();
    Tap(std::string(kWindow) + "/RightPanel/SocialButtons/TwitterButton");
    // These links have no app to wait for, so 0.3 s is enough, less than the half second of the
    // links above.
    Run(0.3f, 1.0f / 30.0f);
    EXPECT_EQ(opener->lastUrl(), "https://twitter.com/velmoragames");
    Tap(std::string(kWindow) + "/RightPanel/SocialButtons/YoutubeButton");
    Run(0.3f, 1.0f / 30.0f);
    EXPECT_EQ(opener->lastUrl(), "https://www.youtube.com/@velmoragames/videos");
    Tap(std::string(kWindow) + "/LeftPanel/WebsiteLink");
    Run(0.3f, 1.0f / 30.0f);
    EXPECT_EQ(opener->lastUrl(), "https://www.velmoragames.com");
    // Three taps, three opens: the last URL alone would not show a link opened twice.
    EXPECT_EQ(opener->openCount(), 3);
}

}  // namespace
