// The desktop sign-in dialog: a sign-in asked of the desktop game services or social network
// before a profile is chosen opens it over the game; the player picks or makes a profile, or
// cancels, with the pointer and keys, and the waiting sign-in gets the answer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>

#include "BuildPaths.h"
#include "RuntimeFixture.h"
#include "accounts/DesktopProfiles.h"
#include "accounts/GameServicesOfOSManager.h"
#include "accounts/VelmoraFacebook.h"
#include "accounts/screens/DesktopSignInDialog.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/ui/Text.h"
#include "engine/util/LogCapture.h"
#include "support/LoadedScenes.h"
#include "support/TempFolder.h"
#include "support/UiTestDriver.h"

namespace {

// Runs the desktop sign-in from a provider's call to its answer, through a real profiles file and
// a dialog worked by simulated taps and keys. Both providers share one AccountsFile but list only
// profiles of their own kind. A provider with no chosen profile opens the dialog and holds its
// callback; picking, creating or cancelling sends the answer back through it. File work finishes
// on another thread, so the tests step frames with FramesUntil or DialogListed until the state
// they need is there. The last part repeats the round trip through the game's wrapper components.
constexpr float kStep = 1.0f / 60.0f;
const std::string kWindow = "DesktopSignIn/Window";

class DesktopSignInDialogTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(ASSETS_DIR));
        // Titles and messages are compared as text, so each test starts from a fresh localization
        // state in a known language.
        engine::LocalizationManager::Reset();
        engine::LocalizationManager::SetCurrentLanguage("English");
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        engine::LocalizationManager::Reset();
    }

    // Frames until the condition holds (the profiles file answers from its own thread).
    bool FramesUntil(const std::function<bool()>& done) {
        // A real clock bounds the wait, because the file's thread does not run on frame time. The
        // condition is asked again after each frame and once more on return, so it must be free of
        // side effects.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Frame(kStep);
            if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    // Profiles made beforehand, as earlier runs of the game made them.
    void MakeProfiles(ProfileStore::Kind kind, std::initializer_list<const char*> names) {
        // A separate choice object over the same file stores the profiles, so services and social
        // stay without a chosen one and still open the dialog. Each name is awaited before the
        // next is sent, so they are stored in the order given.
        DesktopProfileChoice maker(file, kind);
        for (const char* name : names) {
            std::optional<bool> made;
            maker.Choose(name, [&](bool ok) { made = ok; });
            ASSERT_TRUE(FramesUntil([&] { return made.has_value(); }));
            ASSERT_TRUE(*made) << name;
        }
    }
    static DesktopSignInDialog* Dialog() {
        DesktopSignInDialog* dialog = DesktopSignInDialog::Shown();
        // A dialog object that exists but is closed counts as none, so a test can compare with
        // nullptr for both.
        return dialog && dialog->IsOpen() ? dialog : nullptr;
    }
    // The dialog open with its list read.
    bool DialogListed(size_t count) {
        // Listed() has to be asked as well as the size: before the file answers, a list still
        // empty could pass for a count of 0. The extra frame runs only when the wait succeeded,
        // and the comma makes that side of the expression true.
        return FramesUntil([&] { return Dialog() && Dialog()->Listed() && Dialog()->ListedNames().size() == count; }) &&
               (Frame(kStep), true);  // one frame lays the rows out
    }
    // A missing object, one without a Text and an inactive one all read as "hidden", so a path
    // that is expected to be hidden must be spelled with care.
    static std::string TextOf(const std::string& path) {
        engine::GameObject* go = engine::testing::FindLoaded(path);
        engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text && go->activeInHierarchy() ? text->text : "hidden";
    }
    void Tap(const std::string& path) {
        engine::GameObject* target = engine::testing::FindLoaded(path);
        ASSERT_NE(target, nullptr) << path;
        engine::UiTestDriver ui([this] { Frame(kStep); });
        ASSERT_TRUE(ui.TapObject(target)) << path;
    }
    // The tap gives the field the focus. Typing adds to what the field already holds; it does not
    // clear it first.
    void TypeName(const std::string& name) {
        Tap(kWindow + "/NameField");
        engine::UiTestDriver ui([this] { Frame(kStep); });
        ui.Type(name);
    }

    engine::testing::TempFolder folder{"sign_in_dialog"};
    std::shared_ptr<AccountsFile> file = std::make_shared<AccountsFile>(folder.Path("profiles.sqlite"));
    // Both platforms take the file when constructed, and members are built in the order they are
    // declared, so the file has to stand above them.
    DesktopGameServices services{file};
    DesktopSocialNetwork social{file};
};

TEST_F(DesktopSignInDialogTest, AGameServicesSignInListsTheLocalProfilesAndAPickedOneSignsIn) {
    MakeProfiles(ProfileStore::Kind::GameServices, {"Elif", "Onur"});
    MakeProfiles(ProfileStore::Kind::SocialNetwork, {"Deniz"});
    std::optional<bool> authenticated;
    services.Authenticate([&](bool ok) { authenticated = ok; });
    ASSERT_TRUE(DialogListed(2));
    EXPECT_EQ(Dialog()->ListedNames(), (std::vector<std::string>{"Elif", "Onur"})) << "the game services' own, in order";
    EXPECT_EQ(TextOf(kWindow + "/Title"), "Sign in to game services");
    EXPECT_EQ(TextOf(kWindow + "/ProfileList/Empty"), "hidden");
    // Rows are numbered from 1, so Profile 2 is the second name given.
    EXPECT_EQ(TextOf(kWindow + "/ProfileList/Viewport/Content/Profile 2/Name"), "Onur");
    EXPECT_FALSE(authenticated.has_value()) << "the sign-in waits for the player";

    Tap(kWindow + "/ProfileList/Viewport/Content/Profile 2");
    ASSERT_TRUE(FramesUntil([&] { return authenticated.has_value(); }));
    EXPECT_TRUE(*authenticated);
    EXPECT_EQ(services.LocalUser().userName, "Onur");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(engine::testing::IsShown("DesktopSignIn/Window"));

    // Chosen once, the next sign-in of the run needs no dialog.
    std::optional<bool> again;
    services.Authenticate([&](bool ok) { again = ok; });
    ASSERT_TRUE(FramesUntil([&] { return again.has_value(); }));
    EXPECT_TRUE(*again);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(DesktopSignInDialogTest, ANameTypedInTheFieldMakesAProfileAndLogsTheSocialNetworkIn) {
    std::optional<SocialLoginResult> login;
    social.LogInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult& r) { login = r; });
    ASSERT_TRUE(DialogListed(0));
    EXPECT_EQ(TextOf(kWindow + "/Title"), "Sign in with your social account");
    EXPECT_EQ(TextOf(kWindow + "/ProfileList/Empty"), "No profiles yet");

    TypeName("Ayşe");
    Tap(kWindow + "/CreateButton");
    ASSERT_TRUE(FramesUntil([&] { return login.has_value(); }));
    EXPECT_FALSE(login->cancelled);
    EXPECT_TRUE(social.IsLoggedIn());
    ASSERT_TRUE(social.Profiles().Chosen());
    EXPECT_EQ(social.Profiles().Chosen()->name, "Ayşe");
    EXPECT_EQ(social.AccessTokenUserId(), social.Profiles().Chosen()->id);

    // The new profile is listed the next time.
    social.Profiles().Forget();
    // With the choice forgotten and the login ended, the next call has to ask again; a chosen
    // profile would be reused without a dialog.
    social.LogOut();
    social.LogInWithReadPermissions({"public_profile"}, [](const SocialLoginResult&) {});
    ASSERT_TRUE(DialogListed(1));
    EXPECT_EQ(Dialog()->ListedNames(), (std::vector<std::string>{"Ayşe"}));
    EXPECT_EQ(TextOf(kWindow + "/NameField/Text"), "") << "the field starts empty again";
}

TEST_F(DesktopSignInDialogTest, ANameThatCannotBeUsedKeepsTheDialogOpenWithItsMessage) {
    engine::LogCapture logs;
    std::optional<bool> authenticated;
    services.Authenticate([&](bool ok) { authenticated = ok; });
    ASSERT_TRUE(DialogListed(0));
    EXPECT_EQ(TextOf(kWindow + "/Error"), "hidden");
    TypeName("   ");
    Tap(kWindow + "/CreateButton");
    ASSERT_TRUE(FramesUntil([&] { return TextOf(kWindow + "/Error") != "hidden"; }));
    EXPECT_EQ(TextOf(kWindow + "/Error"), "That name cannot be used");
    EXPECT_NE(Dialog(), nullptr);
    EXPECT_FALSE(authenticated.has_value());
    EXPECT_FALSE(services.Profiles().Chosen());

    Tap(kWindow + "/NameField");
    engine::UiTestDriver ui([this] { Frame(kStep); });
    // One Backspace for each of the three blanks typed above; otherwise they would stay in front
    // of the new name.
    for (int i = 0; i < 3; ++i) ui.PressKey(engine::KeyCode::Backspace);
    ui.Type("Elif");
    Tap(kWindow + "/CreateButton");
    ASSERT_TRUE(FramesUntil([&] { return authenticated.has_value(); }));
    EXPECT_TRUE(*authenticated);
    EXPECT_EQ(services.LocalUser().userName, "Elif");
    EXPECT_EQ(logs.ErrorCount(), 0);
}

TEST_F(DesktopSignInDialogTest, ASecondSignInWhileTheDialogWaitsIsCancelledAndTheFirstStillWaits) {
    std::optional<bool> authenticated;
    services.Authenticate([&](bool ok) { authenticated = ok; });
    ASSERT_TRUE(DialogListed(0));
    std::optional<SocialLoginResult> login;
    social.LogInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult& r) { login = r; });
    ASSERT_TRUE(FramesUntil([&] { return login.has_value(); }));
    // The dialog serves one sign-in at a time. The later caller is turned away as cancelled, and
    // the title shows that the window still belongs to the first.
    EXPECT_TRUE(login->cancelled);
    EXPECT_NE(Dialog(), nullptr);
    EXPECT_EQ(TextOf(kWindow + "/Title"), "Sign in to game services");
    Tap(kWindow + "/CancelButton");
    ASSERT_TRUE(FramesUntil([&] { return authenticated.has_value(); }));
    EXPECT_FALSE(*authenticated);
}

// The wrappers the sign-in flow calls: triggering the provider is all it takes; a cancel is the
// provider's own refusal, in each language of the dialog.
struct WrapperCase {
    const char* name;
    ProfileStore::Kind kind;
    const char* language;
    const char* title;
    bool cancel;
    // GoogleTest finds this by the argument's type and prints the case name where it would
    // otherwise print raw bytes.
    friend void PrintTo(const WrapperCase& c, std::ostream* os) { *os << c.name; }
};

class DesktopSignInThroughTheWrappersTest : public DesktopSignInDialogTest,
                                            public ::testing::WithParamInterface<WrapperCase> {
protected:
    void SetUp() override {
        DesktopSignInDialogTest::SetUp();
        // Set after the base SetUp, which has just chosen English.
        engine::LocalizationManager::SetCurrentLanguage(GetParam().language);
        // The platforms are members of the fixture, so these pointers get a deleter that does
        // nothing; the default one would try to delete a member.
        IGameServicesPlatform::Set(std::shared_ptr<IGameServicesPlatform>(&services, [](IGameServicesPlatform*) {}));
        ISocialNetworkPlatform::Set(std::shared_ptr<ISocialNetworkPlatform>(&social, [](ISocialNetworkPlatform*) {}));
        GameServicesOfOSManager::Instance.Reset();
        engine::GameObject* accounts = engine::GameObject::Create("Accounts");
        manager = accounts->AddComponent<GameServicesOfOSManager>();
        facebook = accounts->AddComponent<VelmoraFacebook>();
        Frame(kStep);
        Frame(kStep);
    }
    void TearDown() override {
        // The objects go first, then the static pointers to the platforms, since those platforms
        // are destroyed with the fixture right after this.
        DesktopSignInDialogTest::TearDown();
        GameServicesOfOSManager::Instance.Reset();
        IGameServicesPlatform::Set(nullptr);
        ISocialNetworkPlatform::Set(nullptr);
    }

    GameServicesOfOSManager* manager = nullptr;
    VelmoraFacebook* facebook = nullptr;
};

TEST_P(DesktopSignInThroughTheWrappersTest, TheDialogAnswersTheWrappersSignIn) {
    const WrapperCase& c = GetParam();
    // A profile exists in the cancel cases too, so a cancel is the player's decision and not the
    // result of an empty list.
    MakeProfiles(c.kind, {"Elif"});
    engine::LogCapture logs;
    std::optional<std::string> code;
    std::optional<SocialLoginResult> login;
    // Only one of the two calls is made, so only one of the two answers can arrive; the wait below
    // accepts either.
    if (c.kind == ProfileStore::Kind::GameServices) manager->SignIn([&](std::string answer) { code = answer; });
    else facebook->Login([&](const SocialLoginResult& r) { login = r; });
    ASSERT_TRUE(DialogListed(1));
    EXPECT_EQ(TextOf(kWindow + "/Title"), c.title);
    Tap(c.cancel ? kWindow + "/CancelButton" : kWindow + "/ProfileList/Viewport/Content/Profile 1");
    ASSERT_TRUE(FramesUntil([&] { return code.has_value() || login.has_value(); }));
    EXPECT_EQ(Dialog(), nullptr);
    if (c.kind == ProfileStore::Kind::GameServices) {
        EXPECT_EQ(manager->IsGameServicesAuthenticated(), !c.cancel);
        if (c.cancel) EXPECT_EQ(*code, "N/A");
        else EXPECT_FALSE(code->empty()) << "a server auth code";
    } else {
        EXPECT_EQ(facebook->HasLoggedIn(), !c.cancel);
        EXPECT_EQ(login->cancelled, c.cancel);
        // Equality with c.cancel checks both ways: the line must be there after a cancel and
        // absent after a login.
        EXPECT_EQ(logs.Contains("VelmoraFacebook: Facebook Login Cancelled"), c.cancel);
        if (!c.cancel) EXPECT_EQ(facebook->GetFacebookid(), social.Profiles().Chosen()->id);
    }
}

// Each provider is picked once and cancelled once, and meets both languages, without running all
// eight combinations.
INSTANTIATE_TEST_SUITE_P(
    Providers, DesktopSignInThroughTheWrappersTest,
    ::testing::Values(
        WrapperCase{"GameServicesPicked", ProfileStore::Kind::GameServices, "English", "Sign in to game services", false},
        WrapperCase{"GameServicesCancelled", ProfileStore::Kind::GameServices, "Turkish", "Oyun hizmetlerine giriş yap", true},
        WrapperCase{"SocialNetworkPicked", ProfileStore::Kind::SocialNetwork, "Turkish", "Sosyal hesabınla giriş yap", false},
        WrapperCase{"SocialNetworkCancelled", ProfileStore::Kind::SocialNetwork, "English", "Sign in with your social account", true}),
    [](const ::testing::TestParamInfo<WrapperCase>& info) { return std::string(info.param.name); });

}  // namespace
