// The main menu's reconciliation of this device's progress with the cloud's: the device-id
// check on the first main-menu start of a run and after more than 900 s out of focus, the
// choice screen with both summaries and each choice's effect on the local and the cloud copy,
// and failed reads at each step touching neither.
#include <gtest/gtest.h>

#include <algorithm>

#include "accounts/fixtures/SignInFixture.h"
#include "accounts/screens/RemoteDiffMenu.h"
#include "accounts/screens/RemoteDiffResolver.h"
#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "menus/MenuSystem.h"

namespace {

constexpr const char* kScreen = "MainMenu/MenuCanvas/RemoteDiff";

class RemoteDiffTest : public SignInFixture {
protected:
    void SetUp() override {
        SignInFixture::SetUp();
        RemoteDiffResolver::ResetState();
        SetLocalTime(engine::DateTime(2026, 12, 28, 10, 0, 0));
        SaveManager::SetVersion(SaveManager::ApplicationVersion());
    }
    void TearDown() override {
        RemoteDiffResolver::ResetState();
        SignInFixture::TearDown();
    }
    // A signed-in player of this device whose cloud record, when cloudDevice is not empty, was
    // last written by that device with these coins.
    void SignedInWithCloudCopy(const std::string& cloudDevice, int cloudCoins, int localCoins) {
        ChooseGameServicesProfile("Ayse");
        ASSERT_NE(SignInGameServicesDirectly(), nullptr);
        if (!cloudDevice.empty()) {
            SaveManager::SetCoinCount(cloudCoins);
            UploadAs(cloudDevice);
        }
        SaveManager::SetCoinCount(localCoins);
        SaveManager::SetSignedIn(true);
    }
    void OpenMainMenu() {
        Load("MainMenu");
        Run(0.5f);
    }
    // The choice screen on top and faded in, ready for the player's taps.
    bool ChoiceShown() {
        if (!WaitFor([&] { return TopScreen() == "RemoteDiff"; })) return false;
        Run(0.8f);
        return true;
    }
    std::string TopScreen() {
        MenuSystem* menus = Component<MenuSystem>("MainMenu/MenuCanvas");
        return menus && menus->CurrentScreen() ? menus->CurrentScreen()->name() : "none";
    }
    std::string Value(const std::string& column, const std::string& row) {
        engine::Text* text = Component<engine::Text>(std::string(kScreen) + "/Window/" + column + "/" + row + "/Value");
        return text ? text->text : "missing";
    }
    bool Usable(const std::string& path) {
        engine::Button* button = Component<engine::Button>(std::string(kScreen) + "/" + path);
        return button && button->interactable();
    }
    void Advance(double seconds) {
        SetLocalTime(engine::DateTime::Now().AddTicks(int64_t(seconds * 10'000'000.0)));
    }
    int Checks() {
        int checks = 0;
        for (const auto& entry : Logs().Entries())
            if (entry.line == "RemoteDiffResolver - userDataSynchroned: False") ++checks;
        return checks;
    }
};

TEST_F(RemoteDiffTest, AnAccountWithoutACloudRecordUploadsOnceAndIsAFirstLogin) {
    SignedInWithCloudCopy("", 0, 250);
    OpenMainMenu();
    ASSERT_TRUE(WaitFor([] { return RemoteDiffResolver::checkedBefore; }));
    EXPECT_TRUE(Logs().Contains("RemoteDiffResolver - Before Upload - Has DeviceID: "));
    EXPECT_TRUE(Logs().Contains("RemoteDiffResolver - Before Upload - Device IDs are equal: False"));
    EXPECT_TRUE(RemoteDiffResolver::userDataSynchroned);
    EXPECT_TRUE(CommonVariables::Instance->IsFirstLogin);
    ASSERT_TRUE(WaitFor([&] { return CloudDeviceId() == SaveManager::GetDeviceID(); }));
    EXPECT_EQ(CloudCoins(), 250);
    OpenMainMenu();
    EXPECT_EQ(Checks(), 1) << "a second main-menu start in the run checks nothing";
}

TEST_F(RemoteDiffTest, TheSameDeviceKeepsAndUploadsTheLocalProgressWithoutAsking) {
    SignedInWithCloudCopy(SaveManager::GetDeviceID(), 100, 480);
    OpenMainMenu();
    ASSERT_TRUE(WaitFor([] { return RemoteDiffResolver::userDataSynchroned; }));
    EXPECT_TRUE(Logs().Contains("RemoteDiffResolver - Before Upload - Device IDs are equal: True"));
    EXPECT_FALSE(CommonVariables::Instance->IsFirstLogin);
    EXPECT_NE(TopScreen(), "RemoteDiff");
    ASSERT_TRUE(WaitFor([&] { return CloudCoins() == 480; }));
}

TEST_F(RemoteDiffTest, AnotherDeviceOffersBothSummariesAndUploadsNothingUntilTheChoice) {
    SaveManager::SetExperienceLevel(7);
    SignedInWithCloudCopy("phone", 4321, 55);
    SaveManager::SetExperienceLevel(2);
    OpenMainMenu();
    ASSERT_TRUE(WaitFor([&] { return TopScreen() == "RemoteDiff"; }));
    EXPECT_NE(std::find(analytics.begin(), analytics.end(), "Device_Changed/To_Android/1"), analytics.end());
    EXPECT_EQ(Value("Cloud", "Coins"), "4321");
    EXPECT_EQ(Value("Cloud", "Level"), "7");
    EXPECT_EQ(Value("Local", "Coins"), "55");
    EXPECT_EQ(Value("Local", "Level"), "2");
    EXPECT_TRUE(Usable("Window/Cloud/Button"));
    EXPECT_TRUE(Usable("Window/Local/Button"));
    EXPECT_FALSE(Find(std::string(kScreen) + "/Window/Cloud/Unreachable")->activeSelf());
    EXPECT_FALSE(RemoteDiffResolver::userDataSynchroned);
    SaveManager::TryToUpload();
    WaitFor([] { return false; }, 0.5f);
    EXPECT_EQ(CloudDeviceId(), "phone") << "no automatic upload before the choice";
}

TEST_F(RemoteDiffTest, KeepingTheLocalCopyUploadsItAndReloadsTheMainMenu) {
    SignedInWithCloudCopy("phone", 4321, 55);
    OpenMainMenu();
    ASSERT_TRUE(ChoiceShown());
    Tap(std::string(kScreen) + "/Window/Local/Button");
    EXPECT_TRUE(Find(std::string(kScreen) + "/Window/ConfirmWindow")->activeSelf());
    Tap(std::string(kScreen) + "/Window/ConfirmWindow/ConfirmButton");
    EXPECT_TRUE(RemoteDiffResolver::userDataSynchroned);
    ASSERT_TRUE(WaitFor([&] { return CloudDeviceId() == SaveManager::GetDeviceID(); }));
    EXPECT_EQ(CloudCoins(), 55);
    EXPECT_EQ(SaveManager::GetCoinCount(), 55);
    EXPECT_TRUE(UntilScene("MainMenu"));
}

TEST_F(RemoteDiffTest, LocalThenCloudThenConfirmTakesTheCloudCopy) {
    SignedInWithCloudCopy("phone", 4321, 55);
    OpenMainMenu();
    ASSERT_TRUE(ChoiceShown());
    Tap(std::string(kScreen) + "/Window/Local/Button");
    Tap(std::string(kScreen) + "/Window/Cloud/Button");
    Tap(std::string(kScreen) + "/Window/ConfirmWindow/ConfirmButton");
    ASSERT_TRUE(WaitFor([] { return SaveManager::GetCoinCount() == 4321; }));
    EXPECT_TRUE(RemoteDiffResolver::userDataSynchroned);
    ASSERT_TRUE(WaitFor([&] { return CloudDeviceId() == SaveManager::GetDeviceID(); })) << "uploaded back once";
    EXPECT_EQ(CloudCoins(), 4321);
}

TEST_F(RemoteDiffTest, AFailedDeviceIdReadReconcilesNothingAndChecksAgainNextTime) {
    SignedInWithCloudCopy("phone", 4321, 55);
    failReads->store(1);
    OpenMainMenu();
    ASSERT_TRUE(WaitFor([&] { return Logs().Contains("RemoteDiffResolver - Could not read the cloud device id; the progress stays unsynchronised."); }));
    EXPECT_FALSE(RemoteDiffResolver::userDataSynchroned);
    EXPECT_FALSE(RemoteDiffResolver::checkedBefore);
    EXPECT_FALSE(CommonVariables::Instance->IsFirstLogin);
    EXPECT_NE(TopScreen(), "RemoteDiff");
    EXPECT_EQ(CloudDeviceId(), "phone");
    EXPECT_EQ(SaveManager::GetCoinCount(), 55);
    OpenMainMenu();
    ASSERT_TRUE(WaitFor([&] { return TopScreen() == "RemoteDiff"; })) << "the next main-menu start checks again";
}

TEST_F(RemoteDiffTest, AFailedSummaryReadNeverOffersTheCloudCopy) {
    SignedInWithCloudCopy("phone", 4321, 55);
    OpenMainMenu();
    ASSERT_TRUE(WaitFor([&] { return TopScreen() == "RemoteDiff"; }));
    // Again, with the summary read failing this time.
    engine::Runtime::Get().SendApplicationFocus(false);
    Advance(1000.0);
    engine::Runtime::Get().SendApplicationFocus(true);
    failReads->store(1);  // the device id was asked at once; the summary read that follows fails
    ASSERT_TRUE(WaitFor([&] { return Value("Cloud", "Coins") == "-"; }));
    EXPECT_EQ(Value("Cloud", "Level"), "-");
    EXPECT_TRUE(Find(std::string(kScreen) + "/Window/Cloud/Unreachable")->activeSelf());
    EXPECT_FALSE(Usable("Window/Cloud/Button"));
    EXPECT_TRUE(Usable("Window/Local/Button"));
}

struct FocusCase {
    const char* name;
    double secondsAway;
    bool checks;
};
void PrintTo(const FocusCase& focus, std::ostream* os) { *os << focus.name; }

class FocusRuleTest : public RemoteDiffTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusRuleTest, ChecksOnlyAfterMoreThan900sAwayEvenWhenCheckedBefore) {
    SignedInWithCloudCopy(SaveManager::GetDeviceID(), 100, 480);
    OpenMainMenu();
    ASSERT_TRUE(WaitFor([] { return RemoteDiffResolver::checkedBefore; }));
    ASSERT_EQ(Checks(), 1);
    engine::Runtime::Get().SendApplicationFocus(false);
    Advance(GetParam().secondsAway);
    engine::Runtime::Get().SendApplicationFocus(true);
    EXPECT_EQ(Checks(), GetParam().checks ? 2 : 1);
    EXPECT_EQ(Logs().Contains("RemoteDiffResolver - Checking Remote Diff after on focus. "), GetParam().checks);
}

INSTANTIATE_TEST_SUITE_P(Away, FocusRuleTest,
                         ::testing::Values(FocusCase{"S899", 899.0, false}, FocusCase{"S900", 900.0, false},
                                           FocusCase{"S900AndAFifth", 900.2, true}, FocusCase{"S901", 901.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteDiffTest, APauseStartsTheAbsenceToo) {
    SignedInWithCloudCopy(SaveManager::GetDeviceID(), 100, 480);
    OpenMainMenu();
    ASSERT_TRUE(WaitFor([] { return RemoteDiffResolver::checkedBefore; }));
    engine::Runtime::Get().SendApplicationPause(true);
    EXPECT_TRUE(Logs().Contains("RemoteDiffResolver - Paused"));
    Advance(950.0);
    engine::Runtime::Get().SendApplicationFocus(true);
    EXPECT_EQ(Checks(), 2);
}

TEST_F(RemoteDiffTest, AFocusGainBeforeAnyLossCountsAsLongAway) {
    OpenMainMenu();  // not signed in: the first check stops at once
    ASSERT_EQ(Checks(), 1);
    engine::Runtime::Get().SendApplicationFocus(true);
    EXPECT_EQ(Checks(), 2);
    EXPECT_TRUE(Logs().Contains("RemoteDiffResolver - Could not resolve diff with remote. (No authenticated user.)"));
}

}  // namespace
