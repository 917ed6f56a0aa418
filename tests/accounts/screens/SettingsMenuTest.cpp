// The account side of the main menu's settings pop-up, tapped as a player would on the installed
// embedded cloud: the right panel following the cloud user, each sign-in button with each
// outcome (refused, a new account, an account whose cloud copy differs, an unreadable summary),
// and the sign-out with its confirmation, its final upload and what the player is told when that
// upload fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "accounts/VelmoraFirebaseAuthentication.h"
#include "accounts/fixtures/SignInFixture.h"
#include "accounts/screens/RemoteDiffResolver.h"
#include "accounts/screens/SettingsMenu.h"
#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "engine/ui/Button.h"
#include "menus/BrisolaLogo.h"
#include "engine/ui/Text.h"
#include "menus/MenuSystem.h"
#include "menus/SendEmail.h"
#include "support/LoadedScenes.h"

namespace {

// Works the settings pop-up in the loaded main menu by scene path: these constants name its parts,
// and the helpers tap them, wait for the menu system and read back what is shown. A test prepares
// an account, a cloud record and local coins through the fixture, then opens the pop-up and acts
// by taps. Results are read from the screen, from SaveManager for the local copy, and from the
// cloud record with its coins and the id of the device that wrote it. Where two copies compete
// their coin counts differ, so the number tells which one won.
const std::string kMenu = "MainMenu/MenuCanvas/SettingsMenu";
const std::string kRight = kMenu + "/SettingsWindow/RightPanel";
const std::string kSignIn = kRight + "/SignInButtons";
const std::string kSignOut = kRight + "/SignOutGroup";
const std::string kSupport = kRight + "/SupportPanel";
const std::string kConfirm = kMenu + "/SignOutConfirm";
const std::string kChoice = "MainMenu/MenuCanvas/RemoteDiff";
constexpr const char* kSignInDialog = "DesktopSignIn";

class SettingsMenuTest : public SignInFixture {
protected:
    // The resolver's static flags outlive a test, so they are reset here and again in TearDown.
    void SetUp() override {
        SignInFixture::SetUp();
        RemoteDiffResolver::ResetState();
        // The run's device-id check has been made: only what the pop-up does reaches the cloud.
        RemoteDiffResolver::checkedBefore = true;
        SaveManager::SetVersion(SaveManager::ApplicationVersion());
        SaveManager::SetTutorialButtonIndexForAll(100000);
        SaveManager::SetDailyBonusDate(engine::DateTime::Now().ToBinary());
    }
    void TearDown() override {
        RemoteDiffResolver::ResetState();
        SignInFixture::TearDown();
    }

    static bool SignedInToCloud() {
        VelmoraFirebaseAuthentication* auth = VelmoraFirebaseAuthentication::GetInstance();
        return auth && auth->HasUserInfo();
    }
    // Needs a signed-in cloud user: neither the instance nor the user is checked before use. Ask
    // SignedInToCloud first when in doubt.
    std::string UserId() const { return VelmoraFirebaseAuthentication::GetInstance()->GetUserInfo()->UserId; }
    // Gives "none" when the menu system or its current screen is missing, so a wait for a screen
    // name can run through a scene change.
    std::string TopScreen() {
        MenuSystem* menus = Component<MenuSystem>("MainMenu/MenuCanvas");
        return menus && menus->CurrentScreen() ? menus->CurrentScreen()->name() : "none";
    }
    // Waits out a running screen change, so the next tap reaches the screen on top.
    void Settle() {
        // Needs the main menu to be loaded, as menus is used unchecked. The wait gives up after 2
        // seconds without failing the test, so a screen that never settles shows up only in the
        // caller's own checks.
        MenuSystem* menus = Component<MenuSystem>("MainMenu/MenuCanvas");
        WaitFor([&] { return !menus->menuChangeLock; }, 2.0f);
        Run(0.1f);
    }
    void OpenMainMenu() {
        Load("MainMenu");
        Run(0.5f);
        Settle();
    }
    void OpenSettings() {
        Tap("MainMenu/MenuCanvas/TopMenu/RightTopMenu/SettingsButton");
        // A failed ASSERT leaves only this helper, not the test that called it, which is why
        // callers wrap it in ASSERT_NO_FATAL_FAILURE. The new top screen is awaited before Settle,
        // so that Settle does not look at the lock before the change has begun.
        ASSERT_TRUE(WaitFor([&] { return TopScreen() == "SettingsMenu"; }, 2.0f));
        Settle();
    }
    void CloseSettings() {
        Tap(kMenu + "/SettingsWindow/CloseButton");
        ASSERT_TRUE(WaitFor([&] { return TopScreen() != "SettingsMenu"; }, 2.0f));
        Settle();
    }
    // For taps within a screen. It does not wait for the menu system, so a test can still see a
    // state that lasts only while an upload runs.
    void TapAndSettle(const std::string& path) {
        Tap(path);
        Run(0.1f);
    }
    bool Shown(const std::string& path) const { return engine::testing::IsShown(path); }
    bool Usable(const std::string& path) {
        engine::Button* button = Component<engine::Button>(path);
        return button && button->interactable();
    }
    // Does not ask whether the text is on screen; use Shown to check that.
    std::string TextOf(const std::string& path) {
        engine::Text* text = Component<engine::Text>(path);
        return text ? text->text : "missing";
    }
    int Count(const std::string& line) {
        const auto& entries = Logs().Entries();
        return int(std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.line == line; }));
    }
    int Clicks() {
        const auto posted = Sound().PostedEvents();
        return int(std::count(posted.begin(), posted.end(), "UI_Button_Pressed"));
    }
    // A game-services account whose cloud record another device wrote with these coins; the
    // player of this device is signed out again, as before a sign-in from the settings.
    void CloudAccountFromAnotherDevice(int cloudCoins, int localCoins) {
        // The order matters: an upload sends the current save, so the cloud coins go into the
        // local save first, and the local coins are set only after the upload and the sign-out.
        // With (4321, 55) the cloud ends at 4321, written by "phone", and this device at 55.
        ChooseGameServicesProfile("Ayse");
        ASSERT_NE(SignInGameServicesDirectly(), nullptr);
        SaveManager::SetCoinCount(cloudCoins);
        UploadAs("phone");
        SignOutLocally();
        SaveManager::SetCoinCount(localCoins);
    }
    // A player signed in and reconciled on this device, with progress in the cloud.
    void SignedInAndReconciled(int coins) {
        ChooseGameServicesProfile("Ayse");
        ASSERT_NE(SignInGameServicesDirectly(), nullptr);
        SaveManager::SetCoinCount(coins);
        // Uploading under this device's own id makes the cloud record agree with the local save.
        // The direct sign-in goes round the settings buttons, so the two flags that mark a
        // finished, reconciled sign-in are set by hand afterwards.
        UploadAs(SaveManager::GetDeviceID());
        SaveManager::SetSignedIn(true);
        RemoteDiffResolver::userDataSynchroned = true;
    }
};

// ---------------------------------------------------------------- the panel follows the cloud user

struct PanelCase {
    const char* name;
    bool cloudUser;
    // Set against cloudUser in one case, to show that the panel does not follow this flag.
    bool signedInFlag;
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class SettingsPanelTest : public SettingsMenuTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(SettingsPanelTest, ShowsTheSignInButtonsOrTheSignOutAndSupportSide) {
    if (GetParam().cloudUser) {
        ChooseGameServicesProfile("Ayse");
        ASSERT_NE(SignInGameServicesDirectly(), nullptr);
    }
    SaveManager::SetSignedIn(GetParam().signedInFlag);
    OpenMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    const bool signedIn = GetParam().cloudUser;
    EXPECT_TRUE(Shown(kRight));
    EXPECT_EQ(Shown(kSignIn), !signedIn);
    EXPECT_EQ(Shown(kSignOut), signedIn);
    EXPECT_EQ(Shown(kSupport), signedIn);
    EXPECT_FALSE(Shown(kConfirm)) << "the confirmation always starts hidden";
    const std::string id = signedIn ? UserId() : "";
    if (signedIn) {
        EXPECT_FALSE(id.empty());
        EXPECT_EQ(TextOf(kSupport + "/SupportID/ID"), id);
    }
    // For a guest the mail button must carry an empty id, so the same comparison serves both
    // sides.
    EXPECT_EQ(Component<SendEmail>(kRight + "/MailButton")->FirebaseID(), id);
}

INSTANTIATE_TEST_SUITE_P(Player, SettingsPanelTest,
                         ::testing::Values(PanelCase{"Guest", false, false}, PanelCase{"SignedIn", true, true},
                                           PanelCase{"CloudUserWithoutSignedInFlag", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsMenuTest, ThePanelIsRecomputedAtEveryShow) {
    OpenMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_TRUE(Shown(kSignIn));
    ASSERT_NO_FATAL_FAILURE(CloseSettings());
    // The sign-in happens while the pop-up is closed, so only a panel worked out again at the next
    // show can display the new user.
    ChooseGameServicesProfile("Ayse");
    ASSERT_NE(SignInGameServicesDirectly(), nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_FALSE(Shown(kSignIn));
    EXPECT_TRUE(Shown(kSignOut));
    EXPECT_EQ(TextOf(kSupport + "/SupportID/ID"), UserId());
}

// ---------------------------------------------------------------- sign-in buttons

struct SignInCase {
    const char* name;
    const char* button;  // below the sign-in group
    bool socialNetwork;
};
void PrintTo(const SignInCase& c, std::ostream* os) { *os << c.name; }

class SettingsSignInTest : public SettingsMenuTest, public ::testing::WithParamInterface<SignInCase> {
protected:
    void ChooseProfile(const std::string& name) {
        if (GetParam().socialNetwork) ChooseSocialProfile(name);
        else ChooseGameServicesProfile(name);
    }
    std::string Button() const { return kSignIn + "/" + GetParam().button; }
};

TEST_P(SettingsSignInTest, ACancelledSignInKeepsThePopUpAsItWas) {
    OpenMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    Tap(Button());  // no profile chosen: the desktop dialog asks, and the player cancels
    ASSERT_TRUE(WaitFor([] { return engine::testing::IsShown(kSignInDialog); }));
    Tap(std::string(kSignInDialog) + "/Window/CancelButton");
    // A condition that is never true makes this a plain wait of one second, time for a late
    // sign-in or scene change to show itself before the checks that nothing happened.
    WaitFor([] { return false; }, 1.0f);
    EXPECT_FALSE(SignedInToCloud());
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(TopScreen(), "SettingsMenu");
    EXPECT_TRUE(Shown(kSignIn));
    EXPECT_FALSE(Shown(kSignOut));
    EXPECT_FALSE(SaveManager::HasSignedIn());
}

TEST_P(SettingsSignInTest, ANewAccountKeepsTheLocalProgressAndOpensTheStory) {
    SaveManager::SetCoinCount(640);
    OpenMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ChooseProfile("Deniz");
    Tap(Button());
    ASSERT_TRUE(UntilScene("Story"));
    EXPECT_TRUE(SignedInToCloud());
    EXPECT_TRUE(SaveManager::HasSignedIn());
    EXPECT_TRUE(CommonVariables::Instance->IsFirstLogin);
    // The device id in the cloud marks that the upload has landed; only then can the coins be
    // compared. The account is new, so the local 640 is what goes up.
    ASSERT_TRUE(WaitFor([&] { return CloudDeviceId() == SaveManager::GetDeviceID(); }));
    EXPECT_EQ(CloudCoins(), 640);
}

TEST_P(SettingsSignInTest, AFailedDeviceIdReadLeavesBothCopiesAndThePopUp) {
    SaveManager::SetCoinCount(640);
    OpenMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ChooseProfile("Deniz");
    // Ordered just before the tap, so the one failing read is the sign-in's own read of the cloud
    // record.
    failReads->store(1);
    Tap(Button());
    ASSERT_TRUE(WaitFor([&] { return Logs().Contains("LoginSystemManager: Could not read the cloud record; the progress stays on this device."); }));
    WaitFor([] { return false; }, 0.5f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(TopScreen(), "SettingsMenu");
    EXPECT_FALSE(SaveManager::HasSignedIn());
    EXPECT_EQ(SaveManager::GetCoinCount(), 640);
    EXPECT_EQ(CloudDeviceId(), "") << "nothing was uploaded after the failed read";
}

INSTANTIATE_TEST_SUITE_P(Button, SettingsSignInTest,
                         ::testing::Values(SignInCase{"SocialNetwork", "FacebookButton", true},
                                           SignInCase{"GameServices", "GameServicesButton", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An account whose cloud copy another device wrote: the choice screen over the pop-up.
class SettingsCloudChoiceTest : public SettingsMenuTest {
protected:
    void SignInFromTheSettings() {
        ASSERT_NO_FATAL_FAILURE(CloudAccountFromAnotherDevice(4321, 55));
        OpenMainMenu();
        ASSERT_NO_FATAL_FAILURE(OpenSettings());
        ChooseGameServicesProfile("Ayse");
        Tap(kSignIn + "/GameServicesButton");
        ASSERT_TRUE(WaitFor([&] { return TopScreen() == "RemoteDiff"; }));
        Run(0.8f);  // faded in
    }
};

TEST_F(SettingsCloudChoiceTest, ShowsBothSummariesAndUploadsNothingBeforeTheChoice) {
    ASSERT_NO_FATAL_FAILURE(SignInFromTheSettings());
    EXPECT_EQ(TextOf(kChoice + "/Window/Cloud/Coins/Value"), "4321");
    EXPECT_EQ(TextOf(kChoice + "/Window/Local/Coins/Value"), "55");
    EXPECT_TRUE(Usable(kChoice + "/Window/Cloud/Button"));
    EXPECT_FALSE(SaveManager::HasSignedIn());
    EXPECT_EQ(CloudDeviceId(), "phone");
}

TEST_F(SettingsCloudChoiceTest, KeepingTheLocalCopyUploadsItAndReloadsTheMainMenu) {
    ASSERT_NO_FATAL_FAILURE(SignInFromTheSettings());
    // The scene is called MainMenu before and after, so its name cannot show a reload. This
    // reference goes empty when the old menu object is destroyed, and the last wait needs both:
    // the old menu gone and MainMenu active.
    engine::Ref<SettingsMenu> before(Component<SettingsMenu>(kMenu));
    ASSERT_TRUE(before);
    TapAndSettle(kChoice + "/Window/Local/Button");
    TapAndSettle(kChoice + "/Window/ConfirmWindow/ConfirmButton");
    ASSERT_TRUE(WaitFor([&] { return CloudDeviceId() == SaveManager::GetDeviceID(); }));
    EXPECT_EQ(CloudCoins(), 55);
    EXPECT_EQ(SaveManager::GetCoinCount(), 55);
    EXPECT_TRUE(SaveManager::HasSignedIn());
    ASSERT_TRUE(WaitFor([&] { return !before && ActiveScene() == "MainMenu"; })) << "the main menu was loaded again";
}

TEST_F(SettingsCloudChoiceTest, TakingTheCloudCopyReplacesTheLocalProgress) {
    ASSERT_NO_FATAL_FAILURE(SignInFromTheSettings());
    // The first tap only picks a side; the copy is replaced after the confirm window is answered.
    TapAndSettle(kChoice + "/Window/Cloud/Button");
    TapAndSettle(kChoice + "/Window/ConfirmWindow/ConfirmButton");
    ASSERT_TRUE(WaitFor([&] { return SaveManager::GetCoinCount() == 4321; }));
    EXPECT_TRUE(SaveManager::HasSignedIn());
    // Taking the cloud copy also uploads it again, so the record changes from "phone" to this
    // device's id while the coins stay 4321.
    ASSERT_TRUE(WaitFor([&] { return CloudDeviceId() == SaveManager::GetDeviceID(); }));
    EXPECT_EQ(CloudCoins(), 4321);
    EXPECT_TRUE(UntilScene("MainMenu"));
}

TEST_F(SettingsCloudChoiceTest, AnUnreadableSummaryIsNeverShownAsZeros) {
    ASSERT_NO_FATAL_FAILURE(CloudAccountFromAnotherDevice(4321, 55));
    OpenMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ChooseGameServicesProfile("Ayse");
    *failingLastKey = "sum";  // the device id is read; the summary that follows is not
    // The single failure is held back for the read that ends in the key above, so the sign-in
    // still gets as far as opening the choice screen.
    failReads->store(1);
    Tap(kSignIn + "/GameServicesButton");
    ASSERT_TRUE(WaitFor([&] { return TopScreen() == "RemoteDiff"; }));
    EXPECT_EQ(TextOf(kChoice + "/Window/Cloud/Coins/Value"), "-");
    EXPECT_TRUE(Find(kChoice + "/Window/Cloud/Unreachable")->activeSelf());
    // A summary that could not be read must not be chosen: the player would replace the local
    // progress with something never shown.
    EXPECT_FALSE(Usable(kChoice + "/Window/Cloud/Button"));
    EXPECT_EQ(CloudDeviceId(), "phone");
}

// ---------------------------------------------------------------- sign-out

TEST_F(SettingsMenuTest, SignOutAsksFirstAndCancelKeepsEverything) {
    ASSERT_NO_FATAL_FAILURE(SignedInAndReconciled(900));
    OpenMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    const int clicks = Clicks();
    TapAndSettle(kSignOut + "/SignOutButton");
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(Shown(kConfirm));
    EXPECT_FALSE(Shown(kConfirm + "/Window/Failed"));
    TapAndSettle(kConfirm + "/Window/CancelButton");
    EXPECT_FALSE(Shown(kConfirm));
    WaitFor([] { return false; }, 0.5f);
    EXPECT_TRUE(SignedInToCloud());
    EXPECT_EQ(SaveManager::GetCoinCount(), 900);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(SettingsMenuTest, ConfirmingUploadsThenWipesAndReturnsToTheLogo) {
    ASSERT_NO_FATAL_FAILURE(SignedInAndReconciled(900));
    OpenMainMenu();
    // The cloud holds 900 and the save now 1250, so the last check can pass only if the sign-out
    // itself uploaded.
    SaveManager::SetCoinCount(1250);  // played since the last upload
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    TapAndSettle(kSignOut + "/SignOutButton");
    TapAndSettle(kConfirm + "/Window/ConfirmButton");
    // Has to be asked right after the tap; once the upload ends the scene changes and the button
    // is gone.
    EXPECT_FALSE(Usable(kConfirm + "/Window/ConfirmButton")) << "no second sign-out while the upload runs";
    ASSERT_TRUE(UntilScene("BrisolaLogo"));
    EXPECT_FALSE(SignedInToCloud());
    EXPECT_FALSE(SaveManager::HasSignedIn());
    EXPECT_EQ(SaveManager::GetCoinCount(), 0) << "the local progress was wiped";
    ASSERT_TRUE(WaitFor([&] { return Shown(std::string(kLoginMenu)); }, BrisolaLogo::FadeInSeconds + 1.0f))
        << "the boot scene asks again how to sign in";
    // The sign-out ended the cloud session, so the account is signed into again before its record
    // is read.
    ASSERT_NE(SignInGameServicesDirectly(), nullptr);
    EXPECT_EQ(CloudCoins(), 1250) << "the final upload holds the last progress";
}

TEST_F(SettingsMenuTest, OpeningThePopUpTwiceAndConfirmingSignsOutOnce) {
    ASSERT_NO_FATAL_FAILURE(SignedInAndReconciled(900));
    OpenMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    // If each opening or show added its handler again, one confirm would run several sign-outs.
    // Three openings over two shows come before the confirm, so repeats would appear as extra
    // uploads or log lines.
    for (int opening = 0; opening < 2; ++opening) {
        TapAndSettle(kSignOut + "/SignOutButton");
        TapAndSettle(kConfirm + "/Window/CancelButton");
    }
    ASSERT_NO_FATAL_FAILURE(CloseSettings());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_FALSE(Shown(kConfirm)) << "the confirmation starts hidden at every show";
    TapAndSettle(kSignOut + "/SignOutButton");
    // SignedInAndReconciled has already uploaded, so only the difference counts.
    const int before = uploads->load();
    TapAndSettle(kConfirm + "/Window/ConfirmButton");
    ASSERT_TRUE(UntilScene("BrisolaLogo"));
    EXPECT_EQ(uploads->load() - before, 1) << "one final upload";
    EXPECT_EQ(Count("VelmoraFirebaseAuthentication - Signing out..."), 1);
}

struct FailedSignOutCase {
    const char* name;
    bool reconciled;  // false: no upload may run before the run is reconciled
};
void PrintTo(const FailedSignOutCase& c, std::ostream* os) { *os << c.name; }

class SettingsFailedSignOutTest : public SettingsMenuTest, public ::testing::WithParamInterface<FailedSignOutCase> {};

TEST_P(SettingsFailedSignOutTest, TellsThePlayerAndWipesNothing) {
    ASSERT_NO_FATAL_FAILURE(SignedInAndReconciled(900));
    OpenMainMenu();
    SaveManager::SetCoinCount(1250);
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    TapAndSettle(kSignOut + "/SignOutButton");
    // Two ways to the same message: the write itself fails, or the run no longer counts as
    // reconciled and no upload may start. The state is changed only after the pop-up is open, so
    // the setup's own upload and the loading of the menu are not touched.
    if (GetParam().reconciled) failUploads->store(1);
    else RemoteDiffResolver::userDataSynchroned = false;
    TapAndSettle(kConfirm + "/Window/ConfirmButton");
    ASSERT_TRUE(WaitFor([&] { return Shown(kConfirm + "/Window/Failed"); }));
    EXPECT_EQ(TextOf(kConfirm + "/Window/Failed"),
              "Your progress could not be uploaded. Nothing was deleted and you are still signed in. Please try again later.");
    EXPECT_TRUE(Usable(kConfirm + "/Window/ConfirmButton")) << "the player may try again";
    // A failed upload must stop the sign-out, not delay it; one more second would let a late wipe
    // or scene change appear.
    WaitFor([] { return false; }, 1.0f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_TRUE(SignedInToCloud());
    EXPECT_TRUE(SaveManager::HasSignedIn());
    EXPECT_EQ(SaveManager::GetCoinCount(), 1250);
    EXPECT_EQ(CloudCoins(), 900) << "the cloud copy is the earlier upload";
}

INSTANTIATE_TEST_SUITE_P(Upload, SettingsFailedSignOutTest,
                         ::testing::Values(FailedSignOutCase{"WriteFails", true}, FailedSignOutCase{"NotReconciled", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsMenuTest, AfterAFailedSignOutTheSecondTryCanSucceed) {
    ASSERT_NO_FATAL_FAILURE(SignedInAndReconciled(900));
    OpenMainMenu();
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    TapAndSettle(kSignOut + "/SignOutButton");
    // A single failure is ordered, so the first confirm uses it up and the second goes through
    // without a reset.
    failUploads->store(1);
    TapAndSettle(kConfirm + "/Window/ConfirmButton");
    ASSERT_TRUE(WaitFor([&] { return Shown(kConfirm + "/Window/Failed"); }));
    TapAndSettle(kConfirm + "/Window/ConfirmButton");
    EXPECT_FALSE(Shown(kConfirm + "/Window/Failed")) << "the line goes while the new try runs";
    ASSERT_TRUE(UntilScene("BrisolaLogo"));
    EXPECT_EQ(SaveManager::GetCoinCount(), 0);
}

}  // namespace
