// The game started headless on the desktop services, its configuration document served by a
// loopback HTTP server: the changed interstitial time cap holds for the house interstitial of
// the level-end buttons, and after one played level the analytics files hold what each service
// would have been sent.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/DateTime.h"
#include "kitchen/GamePlayController.h"
#include "menus/MenuSystem.h"
#include "services/AdsManager.h"
#include "services/DesktopServices.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"
#include "services/fixtures/LoopbackServer.h"
#include "services/fixtures/ServicesFixture.h"
#include "support/LoadedScenes.h"
#include "support/UiTestDriver.h"
#include "support/game/KitchenBot.h"
#include "support/game/LevelEventsReset.h"

namespace {

using engine::GameObject;
using Json = nlohmann::ordered_json;
// Plays from the logo scene through the menus and one level to an interstitial, then reads back
// what the services wrote. The setup order matters: the server starts, its address goes into a
// settings file, the services are installed from that file, and only then does the test launch the
// game. Game time moves only through Step, by one fixed frame at a time, and the waits, the taps
// and the kitchen bot all go through it. The network and the analytics writer run in real time
// beside it, which is why waits sleep a little and the files are flushed before they are read.
constexpr float kFrame = 1.0f / 60.0f;

class ServicesEndToEndTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Cleared here and again in TearDown, so that level events are not carried over from a
        // test before this one or into the next.
        ClearLevelEvents();
        engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(ASSETS_DIR));
        engine::LocalizationManager::Reset();
        engine::LocalizationManager::SetCurrentLanguage("English");

        server.maxRequests = 5;
        server.http.Get("/config.json", [](const httplib::Request&, httplib::Response& response) {
            Json document;
            // The value is JSON text inside a string, as a remote value is; dump escapes it and
            // the section parses it again. The time cap of 45 is the number the rest of the test
            // follows, and the level count of 1 lets an interstitial come after a single level.
            document["general_adconfig_data"] =
                R"({"interstitialSetup":{"ratio":1.0,"levelCount":1,"timeCap":45,"activationLevel":10},)"
                R"("adProviderSetup":{"adProviders":{"ApplovinMax":1}},"isBannerActive":true})";
            response.set_content(document.dump(), "application/json");
        });
        server.Start();
        std::filesystem::create_directories(folder + "/config");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when SettingsFile reads it below.
        std::ofstream(folder + "/config/settings.json")
            << Json{{"remoteConfig", {{"url", server.Url("/config.json")}, {"timeoutSeconds", 5}}}}.dump();
        DesktopServices::Install({folder + "/state", dataFolder, folder + "/config",
                                  engine::SettingsFile(folder + "/config/settings.json")});
    }
    void TearDown() override {
        // The services go first, while the server they may still be asking is running.
        DesktopServices::Shutdown();
        server.Stop();
        ServicesFixture::TearDown();
        ClearLevelEvents();
        engine::LocalizationManager::Reset();
    }

    void Step() { platform.Step(kFrame); }
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
    static GameObject* Find(const std::string& path) { return engine::testing::FindLoaded(path); }
    static bool Shown(const std::string& path) { return engine::testing::IsShown(path); }
    // Runs frames until the condition holds or the given game seconds have passed, and tells
    // whether it holds. The condition is tested before each step, so one that is already true
    // costs no frame, while 0.5 s allows about 30. With a condition that is never true it is a
    // plain wait, which the test uses to let a screen settle.
    bool Until(const std::function<bool()>& condition, float seconds) {
        for (float t = 0.0f; t < seconds && !condition(); t += kFrame) {
            Step();
            // Frames here take far less real time than they stand for, and a reply needs real
            // time. With this pause, 60 frames of game time last at least 12 ms.
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // the network answers meanwhile
        }
        // Tested once more, so that a condition met by the very last step still counts.
        return condition();
    }
    // A failed assertion returns from this helper only and is recorded; the test itself runs on to
    // its next own assertion, usually the wait for what the tap should bring.
    void Tap(const std::string& path) {
        GameObject* target = Find(path);
        ASSERT_NE(target, nullptr) << path;
        engine::UiTestDriver ui([this] { Step(); });
        ASSERT_TRUE(ui.TapObject(target)) << path;
    }
    // Gives "none" when the canvas, its menu system or a current screen is absent, so it can be
    // polled while a scene is still being built.
    std::string Top(const std::string& canvasPath) const {
        GameObject* canvas = Find(canvasPath);
        MenuSystem* menus = canvas ? canvas->GetComponent<MenuSystem>() : nullptr;
        return menus && menus->CurrentScreen() ? menus->CurrentScreen()->name() : "none";
    }
    std::vector<Json> Lines(const std::string& stream) const {
        std::vector<Json> lines;
        std::ifstream in(folder + "/state/analytics/" + stream + ".jsonl");
        for (std::string line; std::getline(in, line);) {
            // With exceptions switched off, a broken line gives a discarded value. It is reported
            // with its text and reading goes on, so one bad line doesn't hide the rest. A file
            // that is absent simply gives no lines, which the counts in the test then catch.
            Json parsed = Json::parse(line, nullptr, false);
            EXPECT_FALSE(parsed.is_discarded()) << line;
            EXPECT_TRUE(parsed.contains("time")) << line;
            lines.push_back(std::move(parsed));
        }
        return lines;
    }
    // The lines of one call whose field has the value.
    static std::vector<Json> Where(const std::vector<Json>& lines, const std::string& field, const std::string& value) {
        std::vector<Json> found;
        // The field is looked for first because indexing a const JSON object with a key it lacks
        // is undefined, and the lines of different calls carry different fields.
        for (const Json& line : lines)
            if (line.contains(field) && line[field] == value) found.push_back(line);
        return found;
    }

    LoopbackServer server;
};

TEST_F(ServicesEndToEndTest, TheGamePicksUpTheServedConfigurationAndItsAnalyticsFilesHoldThePlayedLevel) {
    platform.Launch("VelmoraLogo");
    ASSERT_TRUE(Until([&] { return Scene() == "BrisolaLogo"; }, 6.0f));
    auto general = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    ASSERT_NE(general, nullptr);
    // Both levels of the document are optional pointers, so they are checked before the time cap
    // is read through them.
    ASSERT_TRUE(general->AdConfig && general->AdConfig->interstitialSetup);
    EXPECT_EQ(general->AdConfig->interstitialSetup->timeCap, 45) << "the served document changed the time cap";
    EXPECT_TRUE(Logs().Contains("Remote: Change config value general_adconfig_data : from "));
    EXPECT_EQ(server.requests, 1) << "one fetch per run";

    // The first start: the login menu, left as a guest; the story, skipped; the main menu; Map 1;
    // its first level, as the tour leads.
    ASSERT_TRUE(Until([&] { return Shown("LogoCanvas/Logo/LoginMenu/Window/GuestButton"); }, 4.0f));
    Tap("LogoCanvas/Logo/LoginMenu/Window/GuestButton");
    ASSERT_TRUE(Until([&] { return Scene() == "Story"; }, 7.5f));
    // A plain wait of one second; its result is false by design and is not looked at.
    Until([] { return false; }, 1.0f);
    ASSERT_TRUE(Until([&] { return Shown("StoryCanvas/StoryTeller/StoryManager/SkipButton"); }, 20.0f));
    Tap("StoryCanvas/StoryTeller/StoryManager/SkipButton");
    ASSERT_TRUE(Until([&] { return Scene() == "MainMenu"; }, 3.0f));
    // Checked on its own because the next wait reads through the same lookup on every frame. The
    // menu is tapped only once the fader is inactive.
    ASSERT_NE(Find("MainMenu/MenuCanvas/Fader"), nullptr);
    ASSERT_TRUE(Until([&] { return !Find("MainMenu/MenuCanvas/Fader")->activeSelf(); }, 2.0f));
    Tap("MainMenu/MenuCanvas/MapsMenu/TurkeyMap/MapGroup01/Map01");
    ASSERT_TRUE(Until([&] { return Shown("MainMenu/MenuCanvas/MapInfoPopup/InfoPopup/StartButton"); }, 2.0f));
    Until([] { return false; }, 0.6f);
    Tap("MainMenu/MenuCanvas/MapInfoPopup/InfoPopup/StartButton");
    ASSERT_TRUE(Until([&] { return Scene() == "Map01"; }, 4.0f));
    ASSERT_TRUE(Until([&] { return Shown("Level/MenuCanvas/MainMenu(LevelMenu)/PlayButton"); }, 2.0f));
    Until([] { return false; }, 1.5f);
    // The first start's tour of the menus leads on through Play, which opens the first level.
    Tap("Level/MenuCanvas/MainMenu(LevelMenu)/PlayButton");
    GamePlayController* level = GamePlayController::Instance.Get();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(Until([&] { return Top("Level/MenuCanvas") == "GameMenu"; }, 1.0f));

    KitchenBot bot([&] { Step(); });
    // Bounded at 400 rounds, so a level that never finishes fails the assertion below instead of
    // hanging the run.
    for (int round = 0; round < 400 && !level->isGameFinished; ++round) bot.PlayLevel(60);
    ASSERT_TRUE(level->isGameFinished);
    // Both totals are read while the level is still loaded, and later compared with what each
    // service recorded.
    const int earnings = level->totalEarnings;
    const int served = level->customersServed;
    ASSERT_TRUE(Until([&] { return Shown("Level/MenuCanvas/RestartMenu/RestartWindow/ButtonRow/NextButton"); }, 9.0f));
    Until([] { return false; }, 1.0f);
    // 50 s after the last ad: past the served time cap of 45 s, short of the built-in 60 s.
    AdsManager::SetLastShownAdDate(engine::DateTime::Now().AddSeconds(-50.0));
    Tap("Level/MenuCanvas/RestartMenu/RestartWindow/ButtonRow/NextButton");
    // Half a second is about 30 frames, enough for the overlay to open but well short of the 3 s
    // after which its close button appears.
    ASSERT_TRUE(Until([&] { return Shown("HouseAds/Overlay"); }, 0.5f)) << "the house interstitial is on the screen";
    EXPECT_FALSE(Shown("HouseAds/Overlay/CloseButton")) << "its close button comes after 3 s";
    ASSERT_TRUE(Until([&] { return Shown("HouseAds/Overlay/CloseButton"); }, 3.5f));
    Tap("HouseAds/Overlay/CloseButton");
    EXPECT_FALSE(Shown("HouseAds/Overlay"));
    // The saved count rises only with a completed show, so this ties the closed overlay to the
    // save data.
    EXPECT_EQ(SaveManager::GetInteger(AdsManager::InterstitialShowCompletedCount), 1);

    // Lines are written on the writer's own thread; without the flush the files could be read
    // before the last ones are in them.
    DesktopServices::Flush();
    const std::vector<Json> firebase = Lines("firebase");
    const std::vector<Json> facebook = Lines("facebook");
    const std::vector<Json> gameAnalytics = Lines("gameanalytics");

    ASSERT_EQ(Where(firebase, "call", "SetAnalyticsCollectionEnabled").size(), 1u);
    EXPECT_EQ(Where(firebase, "call", "SetCrashlyticsCollectionEnabled").size(), 1u);
    const auto starts = Where(firebase, "name", "Level_Start");
    ASSERT_EQ(starts.size(), 1u);
    // Compared as text, so the order of the parameters counts as well as their values. The ordered
    // JSON type keeps them as they stand in the file.
    EXPECT_EQ(starts[0]["parameters"].dump(),
              R"([{"item_name":"Map01_Level01"},{"value":1},{"Item_Upgrades":0},{"Slot_Upgrades":0}])");
    const auto ends = Where(firebase, "name", "Level_End");
    ASSERT_EQ(ends.size(), 1u);
    // Parameters are a list of objects with one key each, so they are reached by position: the
    // level, the earnings, and in fourth place the customers served.
    EXPECT_EQ(ends[0]["parameters"][0]["item_name"], "Map01_Level01");
    EXPECT_EQ(ends[0]["parameters"][1]["value"], earnings);
    EXPECT_EQ(ends[0]["parameters"][3]["Successful_Customers"], served);
    const auto scenes = Where(firebase, "name", "Scene_Loaded");
    std::vector<std::string> loaded;
    for (const Json& line : scenes) loaded.push_back(line["parameters"][0]["item_name"]);
    // The scene the game was launched with, VelmoraLogo, is not among them; the list starts with
    // the first scene loaded after it.
    EXPECT_EQ(loaded, (std::vector<std::string>{"BrisolaLogo", "Story", "MainMenu", "Map01"}));
    bool passed = false;
    // The property says Level00 for the level that the events call Level01, and its value is the
    // text true, not a JSON boolean.
    for (const Json& line : Where(firebase, "call", "SetUserProperty"))
        passed = passed || (line["name"] == "Map01_Level00_Passed" && line["value"] == "true");
    EXPECT_TRUE(passed);

    EXPECT_EQ(Where(facebook, "name", "Level_Start_Main").size(), 1u);
    const auto facebookEnd = Where(facebook, "name", "Level_End_Main");
    ASSERT_EQ(facebookEnd.size(), 1u);
    // The earnings travel in valueToSum here, outside the parameters, unlike in the Firebase
    // event.
    EXPECT_EQ(facebookEnd[0]["valueToSum"], earnings);
    EXPECT_EQ(facebookEnd[0]["parameters"]["fb_description"], "Map01_Level01");
    EXPECT_EQ(Where(facebook, "name", "Level_End_Successful_Customers").size(), 1u);
    EXPECT_EQ(Where(facebook, "name", "Level_End_Time_Left").size(), 1u);

    ASSERT_EQ(Where(gameAnalytics, "call", "Initialize").size(), 1u);
    // Initialize has to be the very first line as well as the only one of its kind, so no event
    // may be written ahead of it.
    EXPECT_EQ(gameAnalytics.front()["call"], "Initialize");
    EXPECT_EQ(Where(gameAnalytics, "eventId", "Level_Start:Main:Map01_Level01").size(), 1u);
    const auto gaEnd = Where(gameAnalytics, "eventId", "Level_End:Main:Map01_Level01");
    ASSERT_EQ(gaEnd.size(), 1u);
    EXPECT_EQ(gaEnd[0]["value"], earnings);
    EXPECT_EQ(Where(gameAnalytics, "eventId", "Level_Replay:Main:Map01_Level01:ToPass").size(), 1u);
    // The level's earnings are also recorded as a gain of currency, exactly once and under the
    // level's name.
    const auto earned = Where(gameAnalytics, "itemType", "End_Game");
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0]["flowType"], "Source");
    EXPECT_EQ(earned[0]["itemId"], "Map01_Level01");
    // Errors, but for the reports to the goal lists, which no scene holds yet.
    std::string errors;
    // The unexpected errors are gathered into one string, so a failure shows all of them at once.
    for (const auto& entry : Logs().Entries()) {
        if (entry.level != engine::LogLevel::Error) continue;
        // Searching backwards from position 0 can match only at the start of the line. This
        // message goes on with varying text, so its beginning is compared, while the next one is
        // fixed and compared whole.
        if (entry.line.rfind("AchievementUpdateHelper: AchievementUpdateHelper did NOT find", 0) == 0) continue;
        if (entry.line == "GamePlayController: AchievementManager is missing in the map!") continue;
        errors += entry.line + "\n";
    }
    EXPECT_EQ(errors, "");
}

}  // namespace
