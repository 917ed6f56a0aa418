// The promoted-games list: downloaded once, less the games installed through it and the game
// itself; the pending game offered by the "EARN DIAMONDS" button and moved to the saved list
// once it is installed.
#include <map>
#include <ostream>
#include <regex>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/host/HeadlessUrlOpener.h"
#include "engine/host/InstalledApplications.h"
#include "engine/host/UrlOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AndroidPromotionManager.h"
#include "services/IOSPromotionManager.h"
#include "services/IWebRequestService.h"
#include "menus/fixtures/GameAssetsFixture.h"
#include "services/GamePromotionManager.h"
#include "services/fixtures/ServicesFixture.h"
#include "services/screens/GamePromotionUI.h"
#include "support/UiTestDriver.h"
#include "support/game/TestPictures.h"

namespace {

// The fakes match addresses as whole strings, so a request counts as the list's only when it
// carries exactly this text.
constexpr const char* kList = "https://games.example/promoted.json";

// Answers each address with its text on the next frame, or fails addresses it does not know.
class ScriptedWebRequests : public IWebRequestService {
public:
    // Fill this before the frame that sends the request: Get looks the address up at the moment of
    // the call. An address without an entry fails with "404".
    std::map<std::string, std::string> answers;
    // Every request in order, failed ones and the empty address included, so a test can also prove
    // that nothing was asked twice.
    std::vector<std::string> asked;
    void Get(const std::string& url, size_t, Done done) override {
        asked.push_back(url);
        auto it = answers.find(url);
        // Copied into a value, because the posted function runs after Get has returned and its
        // locals are gone.
        const Answer answer = it == answers.end() ? Answer{false, {}, "404"} : Answer{true, it->second, {}};
        engine::MainThreadQueue::Post([done, answer] { done(answer); });
    }
};

// Joins the parts without escaping, so neither argument may hold a quote or a backslash.
// Game("org.example.Pide") has the name "org.example.Pide game", the message "Play
// org.example.Pide" and an empty picture address.
std::string Game(const std::string& package, const std::string& image = "") {
    return R"({"name":")" + package + R"( game","package":")" + package + R"(","image":")" + image +
           R"(","message":"Play )" + package + R"(","playStore":"market://details?id=)" + package +
           R"(","iosStore":"itms-apps://)" + package + R"("})";
}

class PromotedGamesTest : public ServicesFixture {
protected:
    // The fakes go into static slots that the code under test reads. The fixture keeps its own
    // pointers to them so that a test can change answers or installed games while the scene runs.
    void SetUp() override {
        ServicesFixture::SetUp();
        web = std::make_shared<ScriptedWebRequests>();
        IWebRequestService::Set(web);
        installed = std::make_shared<engine::FixedInstalledApplications>();
        engine::InstalledApplications::Set(installed);
        opener = std::make_shared<engine::HeadlessUrlOpener>();
        engine::UrlOpener::Set(opener);
    }
    // The base is torn down while the fakes are still in place. The slots are static, so leaving
    // them filled would hand this test's fakes to the next one.
    void TearDown() override {
        ServicesFixture::TearDown();
        IWebRequestService::Set(nullptr);
        engine::InstalledApplications::Set(nullptr);
        engine::UrlOpener::Set(nullptr);
    }

    // The manager (checking every second) and the button with its info panel, started.
    void MakeScene() {
        engine::GameObject* managerObject = engine::GameObject::Create("Promotions");
        // Inactive until the address and the interval are set, so the manager starts with both in
        // place.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<AndroidPromotionManager>();
        manager->jsonURL = kList;
        manager->delaySeconds = 1;
        managerObject->SetActive(true);

        engine::GameObject* ui = engine::GameObject::Create("PromotionUI");
        button = engine::GameObject::Create("EarnButton", ui)->AddComponent<engine::Button>();
        // A child of the button, and the one part not handed to promotionUI below.
        label = engine::GameObject::Create("Label", &button->gameObject())->AddComponent<engine::Text>();
        panel = engine::GameObject::Create("InfoPanel", ui);
        picture = engine::GameObject::Create("Picture", panel)->AddComponent<engine::Image>();
        message = engine::GameObject::Create("Message", panel)->AddComponent<engine::Text>();
        promotionUI = ui->AddComponent<GamePromotionUI>();
        promotionUI->promotionButton = button;
        promotionUI->gameInfoPanel = panel;
        promotionUI->gameImage = picture;
        promotionUI->gameMessage = message;
        Frame(0.1f);
    }
    bool ButtonShown() const { return button->gameObject().activeSelf(); }
    // Packages in list order, so a comparison checks the order as well as the members.
    std::vector<std::string> Listed() const {
        std::vector<std::string> packages;
        for (const PromotedGame& game : manager->gameList) packages.push_back(game.package);
        return packages;
    }
    // Reads back through SaveManager instead of asking the manager, so it shows what was really
    // stored. No saved list and a saved list without games both give an empty result.
    std::vector<std::string> Saved() const {
        std::vector<std::string> packages;
        if (auto saved = SaveManager::GetPromotedGames<PromotionList>())
            for (const PromotedGame& game : saved->games) packages.push_back(game.package);
        return packages;
    }

    std::shared_ptr<ScriptedWebRequests> web;
    std::shared_ptr<engine::FixedInstalledApplications> installed;
    std::shared_ptr<engine::HeadlessUrlOpener> opener;
    AndroidPromotionManager* manager = nullptr;
    GamePromotionUI* promotionUI = nullptr;
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* message = nullptr;
};

TEST_F(PromotedGamesTest, AFirstRunOffersTheListedGamesButTheGameItselfAndSavesNothing) {
    // The game itself comes first, so an offer of the second entry shows that the first was left
    // out, not merely placed later.
    web->answers[kList] = R"({"games":[)" + Game(GamePromotionManager::OwnPackage) + "," + Game("org.example.Pide") + "]}";
    MakeScene();
    Frame(0.1f);
    // Game() without a picture still leads to a request, for the empty address, which the fake
    // fails. The button is shown all the same a frame later.
    EXPECT_EQ(web->asked, (std::vector<std::string>{kList, ""})) << "the list, then the picture of the one game left";
    EXPECT_EQ(Listed(), std::vector<std::string>{"org.example.Pide"});
    ASSERT_NE(manager->GetPendingGame(), nullptr);
    EXPECT_EQ(manager->GetPendingGame()->package, "org.example.Pide");
    EXPECT_TRUE(Saved().empty()) << "nothing until a game is installed";
    Frame(0.1f);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(label->text, "EARN DIAMONDS");
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PromotedGamesTest, TheButtonShowsThePendingGameAndItsInstallButtonOpensTheStore) {
    web->answers[kList] = R"({"games":[)" + Game("org.example.Pide", "https://games.example/pide.png") + "]}";
    web->answers["https://games.example/pide.png"] = SmallPng();
    MakeScene();
    Frames(3, 0.1f);
    button->onClick.Invoke();
    // Called directly, so the checks below hold whatever the click does in this hand-built scene.
    promotionUI->ShowInfo(true);
    EXPECT_EQ(message->text, "Play org.example.Pide");
    // The sprite is named after the package, not after "pide.png" in its address.
    EXPECT_EQ(picture->sprite.name, "PromotedGames/org.example.Pide");
    EXPECT_EQ(picture->sprite.width, 4);
    promotionUI->OnClickInstall();
    // The manager is the Android one, so the address is the entry's playStore, not its iosStore.
    EXPECT_EQ(opener->lastUrl(), "market://details?id=org.example.Pide");
}

TEST_F(PromotedGamesTest, AnInstalledPendingGameIsAnnouncedSavedAndTheNextOneTakesItsPlace) {
    web->answers[kList] = R"({"games":[)" + Game("org.example.Pide") + "," + Game("org.example.Kebab") + "]}";
    MakeScene();
    Frames(3, 0.1f);
    ASSERT_EQ(manager->GetPendingGame()->package, "org.example.Pide");
    promotionUI->ShowInfo(true);
    std::vector<std::string> announced;
    // Collects each announcement, so a second one for the same game would fail the comparison
    // below.
    manager->OnGameInstallNotifier += [&announced](const PromotedGame& game) { announced.push_back(game.package); };

    // Stands for the player installing the game outside; the manager learns of it only by its own
    // check.
    installed->installed.insert("org.example.Pide");
    Frames(10, 0.1f);  // the next check, a second later
    EXPECT_EQ(announced, std::vector<std::string>{"org.example.Pide"});
    // The saved list begins with the game itself, although the downloaded list never named it.
    EXPECT_EQ(Saved(), (std::vector<std::string>{GamePromotionManager::OwnPackage, "org.example.Pide"}));
    EXPECT_FALSE(panel->activeSelf());
    // The place stays empty for one interval: this check clears the installed game, and the one
    // ten frames later picks Kebab.
    EXPECT_EQ(manager->GetPendingGame(), nullptr);
    Frames(10, 0.1f);
    ASSERT_NE(manager->GetPendingGame(), nullptr) << "the check after";
    EXPECT_EQ(manager->GetPendingGame()->package, "org.example.Kebab");

    // Blanks between tags are dropped, so the search for neighbouring elements does not depend on
    // how the text is indented.
    const std::string xml =
        std::regex_replace(engine::PreferenceStore::Instance().GetString("rewarded_games"), std::regex(">\\s+<"), "><");
    EXPECT_NE(xml.find("<PromotionList"), std::string::npos) << xml;
    // The closing tag in front shows that Pide is not the first entry but follows another, and
    // that name is written before package.
    EXPECT_NE(xml.find("</PromotedGame><PromotedGame><name>org.example.Pide game</name><package>org.example.Pide</package>"),
              std::string::npos)
        << xml;
}

TEST_F(PromotedGamesTest, AListOfRewardedGamesOnlyOffersNothing) {
    PromotionList saved;
    PromotedGame pide;
    // Only the package is filled in, so the listed game, which also has a name and a message, is
    // matched by package alone.
    pide.package = "org.example.Pide";
    saved.games.push_back(pide);
    // Saved before the scene is made, so the manager finds it from its first frame on.
    SaveManager::SetPromotedGames(saved);
    web->answers[kList] = R"({"games":[)" + Game("org.example.Pide") + "]}";
    MakeScene();
    // 15 frames of 0.1 s make 1.5 s, longer than the one-second interval, so a later check has had
    // its chance to offer the game too.
    Frames(15, 0.1f);
    EXPECT_TRUE(manager->gameList.empty());
    EXPECT_EQ(manager->GetPendingGame(), nullptr);
    EXPECT_FALSE(ButtonShown());
}

struct BadListCase {
    const char* name;
    // When false the address gets no answer at all and the request fails; text is then unused.
    bool reachable;
    std::string text;
    // Lets a failure show the case by its name instead of the bytes of the struct.
    friend void PrintTo(const BadListCase& c, std::ostream* os) { *os << c.name; }
};

// A suite of its own, so the table of cases runs only with the test below while the scene helpers
// are shared.
class PromotedGamesBadListTest : public PromotedGamesTest, public ::testing::WithParamInterface<BadListCase> {};

TEST_P(PromotedGamesBadListTest, AListThatDoesNotComeOrIsNoListOffersNothing) {
    const BadListCase& c = GetParam();
    if (c.reachable) web->answers[kList] = c.text;
    MakeScene();
    Frames(15, 0.1f);
    EXPECT_TRUE(manager->gameList.empty());
    EXPECT_EQ(manager->GetPendingGame(), nullptr);
    EXPECT_FALSE(ButtonShown());
    // The wait spans more than one interval, so a manager that asked again at each check would
    // leave a second entry here.
    EXPECT_EQ(web->asked, std::vector<std::string>{kList}) << "asked once, never again";
}

// One failed request, then three answers that arrive but break at successive stages: no JSON, JSON
// without "games", and "games" that is a number. The names become part of the test names, so they
// must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Lists, PromotedGamesBadListTest,
                         ::testing::Values(BadListCase{"Unreachable", false, ""},
                                           BadListCase{"NotJson", true, "<html>"},
                                           BadListCase{"NoGames", true, R"({"other":1})"},
                                           BadListCase{"GamesNoList", true, R"({"games":3})"}),
                         [](const ::testing::TestParamInfo<BadListCase>& info) { return std::string(info.param.name); });

TEST_F(PromotedGamesTest, ADeactivatedManagerStopsItsChecksForGood) {
    web->answers[kList] = R"({"games":[)" + Game("org.example.Pide") + "]}";
    MakeScene();
    Frames(3, 0.1f);
    manager->gameObject().SetActive(false);
    // Installed while the manager is off. Each stretch of 20 frames lasts two intervals, so a
    // check that ran while off, or resumed once on again, would save the game and clear the
    // pending one.
    installed->installed.insert("org.example.Pide");
    Frames(20, 0.1f);
    manager->gameObject().SetActive(true);
    Frames(20, 0.1f);
    EXPECT_TRUE(Saved().empty());
    EXPECT_NE(manager->GetPendingGame(), nullptr);
}

TEST_F(PromotedGamesTest, TheInstalledCheckTakesOnlyPlainApplicationIds) {
    // Underscores, digits and hyphens are accepted within a part; the refused ones below have an
    // empty part, a slash or a blank.
    EXPECT_TRUE(engine::InstalledApplications::IsValidId("org.example.Pide_2-b"));
    for (const char* id : {"", "../etc/passwd", "org..example", ".org", "org.", "org/example", "org example"})
        EXPECT_FALSE(engine::InstalledApplications::IsValidId(id)) << id;
    engine::InstalledApplications::Set(nullptr);  // the desktop's own check
    EXPECT_FALSE(AndroidPromotionManager::IsGameInstalled("../etc/passwd"));
}

TEST_F(PromotedGamesTest, TheManagerOfAPlatformWithoutTheCheckTakesNoPart) {
    engine::GameObject* object = engine::GameObject::Create("Promotions");
    object->AddComponent<IOSPromotionManager>();
    Frame(0.1f);
    // The component has removed itself within one frame, while its object stays.
    EXPECT_EQ(object->GetComponent<IOSPromotionManager>(), nullptr);
    EXPECT_TRUE(web->asked.empty());
}

// The list on the shipped main menu: its button beside the maps, the info panel, the store page.
class MainMenuPromotedGamesTest : public GameAssetsFixture {
protected:
    // Ends in a slash so that a part can be appended directly. It is a plain pointer, so joining
    // it to a literal needs a std::string first.
    static constexpr const char* kRoot = "MainMenu/MenuCanvas/MapsMenu/PromotedGames/";

    void SetUp() override {
        GameAssetsFixture::SetUp();
        web = std::make_shared<ScriptedWebRequests>();
        IWebRequestService::Set(web);
        engine::InstalledApplications::Set(std::make_shared<engine::FixedInstalledApplications>());
        opener = std::make_shared<engine::HeadlessUrlOpener>();
        engine::UrlOpener::Set(opener);
        // The manager comes with the loaded scene, so its address is given through this static
        // default, and before Load.
        GamePromotionManager::defaultListAddress = kList;
    }
    void TearDown() override {
        GameAssetsFixture::TearDown();
        // Static as well, so it would otherwise reach later tests.
        GamePromotionManager::defaultListAddress.clear();
        IWebRequestService::Set(nullptr);
        engine::InstalledApplications::Set(nullptr);
        engine::UrlOpener::Set(nullptr);
    }
    // A part that does not exist counts as not shown, and so does one under an inactive parent.
    bool Shown(const std::string& part) const {
        engine::GameObject* go = Find(kRoot + part);
        return go && go->activeInHierarchy();
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void Tap(const std::string& part) {
        engine::GameObject* target = Find(kRoot + part);
        ASSERT_NE(target, nullptr) << part;
        engine::UiTestDriver ui([this] { Frame(); });
        ASSERT_TRUE(ui.TapObject(target)) << part;
        Run(0.5f);
    }

    std::shared_ptr<ScriptedWebRequests> web;
    std::shared_ptr<engine::HeadlessUrlOpener> opener;
};

TEST_F(MainMenuPromotedGamesTest, TheMapsPageOffersThePendingGameWithItsPictureAndStorePage) {
    web->answers[kList] = R"({"games":[)" + Game("org.example.Pide", "https://games.example/pide.png") + "]}";
    web->answers["https://games.example/pide.png"] = SmallPng();
    Load("MainMenu");
    Run(1.0f);
    ASSERT_TRUE(Shown("EarnButton"));
    EXPECT_EQ(Component<engine::Text>(std::string(kRoot) + "EarnButton/Label")->text, "EARN DIAMONDS");
    EXPECT_FALSE(Shown("InfoPanel"));

    Tap("EarnButton");
    ASSERT_TRUE(Shown("InfoPanel"));
    EXPECT_EQ(Component<engine::Text>(std::string(kRoot) + "InfoPanel/Window/Message")->text, "Play org.example.Pide");
    EXPECT_EQ(Component<engine::Image>(std::string(kRoot) + "InfoPanel/Window/Picture")->sprite.name,
              "PromotedGames/org.example.Pide");
    Tap("InfoPanel/Window/InstallButton");
    EXPECT_EQ(opener->lastUrl(), "market://details?id=org.example.Pide");
    Tap("InfoPanel/Window/CloseButton");
    EXPECT_FALSE(Shown("InfoPanel"));
    // The fake's set of installed games stays empty, so opening the store page alone does not end
    // the offer.
    EXPECT_TRUE(Shown("EarnButton")) << "offered until it is installed";
}

TEST_F(MainMenuPromotedGamesTest, WithoutAListAddressNothingIsAskedAndTheButtonStaysHidden) {
    // Undoes the address from SetUp, which has to happen before the scene loads.
    GamePromotionManager::defaultListAddress.clear();
    Load("MainMenu");
    Run(1.0f);
    // Shown is also false for a missing object, so this proves that the button exists and is
    // merely hidden.
    EXPECT_NE(Find(std::string(kRoot) + "EarnButton"), nullptr);
    EXPECT_FALSE(Shown("EarnButton"));
    EXPECT_TRUE(web->asked.empty());
}

}  // namespace
