// The cross-promotion pop-up of the shipped main menu: which promotion the player's level
// allows, the picture from the local copy, the built-in sprites or the cloud files, and the
// player's answers, each counted once, the store link going through the URL opener.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "data/SaveManager.h"
#include "engine/host/HeadlessUrlOpener.h"
#include "engine/host/UrlOpener.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/UserFolders.h"
#include "menus/MenuSystem.h"
#include "menus/fixtures/GameAssetsFixture.h"
#include "services/GeneralConfig.h"
#include "services/ICloudStorageService.h"
#include "services/PromotionPicture.h"
#include "services/RemoteConfigContainer.h"
#include "services/RemoteConfigIntegrator.h"
#include "services/VelmoraFirebaseStorage.h"
#include "services/fixtures/ScriptedServices.h"
#include "services/screens/CrossPromotionManager.h"
#include "services/screens/CrossPromotionMenu.h"
#include "support/UiTestDriver.h"
#include "support/game/TestPictures.h"

namespace {

// The pop-up's path in the main menu scene. Callers wrap it in std::string before appending, since
// two C strings can't be joined with +.
constexpr const char* kPopUp = "MainMenu/MenuCanvas/CrossPromotion/CrossPromotionMenu";

// Builds one JSON object of the promotion list; callers add the brackets and commas. The id also
// becomes the end of the link. Both texts go in unescaped, so they must not contain quotes or
// backslashes, while the two numbers are written without quotes.
std::string Promotion(const std::string& id, const std::string& image, int interval, int maximum) {
    return R"({"promotionID":")" + id + R"(","imageName":")" + image + R"(","linkUrl":"https://games.velmora.example/)" +
           id + R"(","showAdExpInterval":)" + std::to_string(interval) + R"(,"showAdMaxRepetition":)" +
           std::to_string(maximum) + "}";
}

// Runs the real main menu against a scripted cloud storage and a headless URL opener, with the
// user data folder moved into the test's own folder. Each scene load announces the "general"
// section, so a test sets the player's level, the counts and the promotions first and opens the
// menu afterwards. A later change needs an announcement of its own.
class CrossPromotionTest : public GameAssetsFixture {
protected:
    void SetUp() override {
        GameAssetsFixture::SetUp();
        const char* dataHome = getenv("XDG_DATA_HOME");
        // Copied at once, because the setenv below may invalidate the pointer. An unset variable
        // gives null, which a std::string can't be assigned from.
        savedDataHome = dataHome ? dataHome : "";
        setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        opener = std::make_shared<engine::HeadlessUrlOpener>();
        engine::UrlOpener::Set(opener);
        storage = std::make_shared<ScriptedCloudStorage>();
        ICloudStorageService::Set(storage);
        VelmoraFirebaseStorage::storageBucket = "https://files.example/bucket/";
        // Drops subscribers left from earlier, so that only this test's screens hear the
        // announcements.
        RemoteConfigIntegrator::OnConfigInit.Clear();
        // The sections are announced on every scene load, before the scene has started.
        engine::SceneManager::sceneLoaded += [](const std::string&) { RemoteConfigIntegrator::OnConfigInit.Invoke("general"); };
    }
    void TearDown() override {
        GameAssetsFixture::TearDown();
        // The events, services and bucket are static and would reach into the next test, so each
        // is cleared or set back here.
        engine::SceneManager::sceneLoaded.Clear();
        RemoteConfigIntegrator::OnConfigInit.Clear();
        ICloudStorageService::Set(nullptr);
        VelmoraFirebaseStorage::storageBucket.clear();
        engine::UrlOpener::Set(nullptr);
        setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
    }

    void SetPromotions(const std::string& list, bool enabled = true) {
        auto general = std::make_shared<GeneralConfig>();
        // A disabled section still carries its list, so a test can show that the switch alone
        // keeps the pop-up away.
        general->Enabled = enabled;
        general->CrossPromotionDatas = GeneralConfig::ConvertCrossPromotionDatas(list);
        RemoteConfigContainer::SetConfig("general", general);
    }
    // The main menu, once its screens have faded in.
    void OpenMainMenu() {
        Load("MainMenu");
        Run(1.0f);
        // Fetched again on each load, because the menu system belongs to the scene.
        menus = Component<MenuSystem>("MainMenu/MenuCanvas");
        ASSERT_NE(menus, nullptr);
    }
    std::string Top() const { return menus->CurrentScreen() ? menus->CurrentScreen()->name() : "none"; }
    // The sprite's name tells which promotion is on display, for example
    // "Images/CrossPromotion/Kebab". The lookup isn't checked for null, so the main menu has to be
    // open.
    std::string Picture() const { return Component<engine::Image>(std::string(kPopUp) + "/Window/Picture")->sprite.name; }
    void Tap(const std::string& path) {
        engine::GameObject* target = Find(path);
        ASSERT_NE(target, nullptr) << path;
        // The driver steps frames through this callback, so the tap goes through the normal frame
        // loop. The second that follows lets the screens change.
        engine::UiTestDriver ui([this] { Frame(); });
        ASSERT_TRUE(ui.TapObject(target)) << path;
        Run(1.0f);
    }

    MenuSystem* menus = nullptr;
    std::shared_ptr<engine::HeadlessUrlOpener> opener;
    std::shared_ptr<ScriptedCloudStorage> storage;
    std::string savedDataHome;
};

// One player and one promotion: "answered" is the number of showings already counted before the
// menu opens, and "shown" is whether the pop-up should come up.
struct LevelCase {
    const char* name;
    int level;
    int interval;
    int maximum;
    int answered;
    bool shown;
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
};

class CrossPromotionLevelTest : public CrossPromotionTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CrossPromotionLevelTest, APromotionShowsFromLevelThreeOnceEveryIntervalOfLevelsUpToItsMaximum) {
    const LevelCase& c = GetParam();
    SaveManager::SetExperienceLevel(c.level);
    // Written before the menu opens, because the promotion is chosen during the load.
    SaveManager::SetCrossPromotionShowCount("VelmoraPideHouse", c.answered);
    SetPromotions("[" + Promotion("VelmoraPideHouse", "VelmoraPideHouse", c.interval, c.maximum) + "]");
    OpenMainMenu();
    EXPECT_EQ(Top(), c.shown ? "CrossPromotionMenu" : "MapsMenu");
    // Asks the rule directly as well, so the screen and the calculation can't drift apart. The
    // converted list is a temporary that lives until the end of this statement, long enough for
    // its first element to be passed.
    const int allowed = CrossPromotionManager::AllowedShowings(
        c.level, *GeneralConfig::ConvertCrossPromotionDatas(
                     "[" + Promotion("VelmoraPideHouse", "VelmoraPideHouse", c.interval, c.maximum) + "]")->begin());
    EXPECT_EQ(c.answered < allowed, c.shown);
}

// The rows fit level / interval, rounded down and capped at the maximum, with none below level 3.
// Level 10 of 5 allows 2, so one answered still shows and two don't. Level 15 allows 3. Level 20
// would allow 4 but is capped at 3. Level 3 of 5 gives 0. Intervals of zero or less allow none, so
// they must never be divided by.
INSTANTIATE_TEST_SUITE_P(
    Levels, CrossPromotionLevelTest,
    ::testing::Values(LevelCase{"LevelTwoIsTooEarly", 2, 1, 3, 0, false},
                      LevelCase{"LevelThreeEveryLevel", 3, 1, 3, 0, true},
                      LevelCase{"LevelThreeOfFiveFloorsToNone", 3, 5, 3, 0, false},
                      LevelCase{"LevelTenOfFiveAnsweredOnce", 10, 5, 3, 1, true},
                      LevelCase{"LevelTenOfFiveAnsweredTwice", 10, 5, 3, 2, false},
                      LevelCase{"LevelFifteenOfFiveAnsweredTwice", 15, 5, 3, 2, true},
                      LevelCase{"LevelTwentyAtItsMaximum", 20, 5, 3, 3, false},
                      LevelCase{"IntervalZeroNeverShows", 10, 0, 3, 0, false},
                      LevelCase{"NegativeIntervalNeverShows", 10, -5, 3, 0, false}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST_F(CrossPromotionTest, TheGoButtonOpensTheStoreLinkAndCountsOneShowing) {
    SaveManager::SetExperienceLevel(10);
    // At level 10 with an interval of 5 two showings are allowed, so exactly one is left for this
    // test.
    SaveManager::SetCrossPromotionShowCount("VelmoraPideHouse", 1);
    SetPromotions("[" + Promotion("VelmoraPideHouse", "VelmoraPideHouse", 5, 3) + "]");
    OpenMainMenu();
    ASSERT_EQ(Top(), "CrossPromotionMenu");
    EXPECT_EQ(Picture(), "Images/CrossPromotion/VelmoraPideHouse") << "the built-in picture";
    Tap(std::string(kPopUp) + "/Window/GoButton");
    EXPECT_EQ(Top(), "MapsMenu");
    EXPECT_EQ(opener->lastUrl(), "https://games.velmora.example/VelmoraPideHouse");
    EXPECT_EQ(SaveManager::GetCrossPromotionShowCount("VelmoraPideHouse"), 2);

    // The count is now 2 of 2, so another announcement brings nothing; a third showing needs level
    // 15.
    RemoteConfigIntegrator::OnConfigInit.Invoke("general");
    Run(1.0f);
    EXPECT_EQ(Top(), "MapsMenu") << "not again before level 15";
}

TEST_F(CrossPromotionTest, TheCloseButtonCountsOneShowingAndOpensNothing) {
    // 5 / 5 allows one showing, which closing the pop-up uses up just as the store button would.
    SaveManager::SetExperienceLevel(5);
    SetPromotions("[" + Promotion("VelmoraPideHouse", "VelmoraPideHouse", 5, 3) + "]");
    OpenMainMenu();
    ASSERT_EQ(Top(), "CrossPromotionMenu");
    Tap(std::string(kPopUp) + "/Window/CloseButton");
    EXPECT_EQ(Top(), "MapsMenu");
    EXPECT_EQ(opener->openCount(), 0);
    EXPECT_EQ(SaveManager::GetCrossPromotionShowCount("VelmoraPideHouse"), 1);
}

TEST_F(CrossPromotionTest, OfTwoDuePromotionsTheFirstPictureToArriveIsShown) {
    const std::string local = PromotionPicture::LocalPath("Kebab");
    // The folder has to exist before the picture can be written into it.
    std::filesystem::create_directories(std::filesystem::path(local).parent_path());
    WritePng(local);
    SaveManager::SetExperienceLevel(10);
    // Each promotion gets its picture from a different place: Cloudy from the cloud, Kebab from
    // the local copy, VelmoraPideHouse from the built-in sprites. Cloudy is listed first but has
    // to wait, so list order alone doesn't decide.
    SetPromotions("[" + Promotion("Cloudy", "Cloudy", 5, 3) + "," + Promotion("Kebab", "Kebab", 5, 3) + "," +
                  Promotion("VelmoraPideHouse", "VelmoraPideHouse", 5, 3) + "]");
    OpenMainMenu();
    ASSERT_EQ(Top(), "CrossPromotionMenu");
    EXPECT_EQ(Picture(), "Images/CrossPromotion/Kebab") << "the local copy came first; the cloud one is still on its way";
    ASSERT_EQ(storage->downloads.size(), 1u);
    // The late picture belongs to a promotion that is due as well, yet it must not replace the one
    // on display.
    storage->Complete(0, true, SmallPng());
    Run(0.5f);
    EXPECT_EQ(Picture(), "Images/CrossPromotion/Kebab") << "a shown pop-up keeps its promotion";
    Tap(std::string(kPopUp) + "/Window/GoButton");
    EXPECT_EQ(opener->lastUrl(), "https://games.velmora.example/Kebab");
}

TEST_F(CrossPromotionTest, APictureMissingHereComesFromTheCloudFilesAndIsKept) {
    SaveManager::SetExperienceLevel(10);
    SetPromotions("[" + Promotion("Cloudy", "Cloudy", 5, 3) + "]");
    OpenMainMenu();
    EXPECT_EQ(Top(), "MapsMenu") << "waiting for the picture";
    ASSERT_EQ(storage->downloads.size(), 1u);
    EXPECT_EQ(storage->downloads[0].url, "https://files.example/bucket/Images/CrossPromotion/Cloudy.png");
    // The download goes straight to the path where the local copy is looked up, which is why the
    // second showing below needs no further download.
    EXPECT_EQ(storage->downloads[0].destination, "file://" + PromotionPicture::LocalPath("Cloudy"));
    storage->Complete(0, true, SmallPng());
    Run(1.0f);
    ASSERT_EQ(Top(), "CrossPromotionMenu");
    EXPECT_EQ(Picture(), "Images/CrossPromotion/Cloudy");
    Tap(std::string(kPopUp) + "/Window/CloseButton");

    // Level 10 allows two showings and closing counted one, so the promotion is due again.
    RemoteConfigIntegrator::OnConfigInit.Invoke("general");
    Run(1.0f);
    EXPECT_EQ(Top(), "CrossPromotionMenu") << "allowed twice at level 10, from the kept copy";
    EXPECT_EQ(storage->downloads.size(), 1u);
}

TEST_F(CrossPromotionTest, AFailedDownloadShowsNothingAndARefusedNameIsNeverFetched) {
    SaveManager::SetExperienceLevel(10);
    // Both promotions are due, but the second picture name climbs out of its folder with "../". It
    // is refused before any download is asked for, so only Cloudy's remains.
    SetPromotions("[" + Promotion("Cloudy", "Cloudy", 5, 3) + "," + Promotion("Sly", "../../secrets", 5, 3) + "]");
    OpenMainMenu();
    ASSERT_EQ(storage->downloads.size(), 1u) << "only the safe name is fetched";
    // The only download fails, which leaves no picture to show, and the pop-up stays away instead
    // of opening empty.
    storage->Complete(0, false);
    Run(1.0f);
    EXPECT_EQ(Top(), "MapsMenu");
    EXPECT_TRUE(Logs().Contains("PromotionPicture: refused the picture name \"../../secrets\""));
}

TEST_F(CrossPromotionTest, OnlyAnAnnouncementOfTheGeneralSectionInAMainMenuCounts) {
    SaveManager::SetExperienceLevel(10);
    // The last argument switches the section off, while the promotion itself is due at level 10.
    SetPromotions("[" + Promotion("VelmoraPideHouse", "VelmoraPideHouse", 5, 3) + "]", false);
    OpenMainMenu();
    EXPECT_EQ(Top(), "MapsMenu") << "the section is off";
    SetPromotions("[" + Promotion("VelmoraPideHouse", "VelmoraPideHouse", 5, 3) + "]");
    // The general section is on by now, so only the announced name keeps the pop-up from opening.
    RemoteConfigIntegrator::OnConfigInit.Invoke("decoration");
    Run(1.0f);
    EXPECT_EQ(Top(), "MapsMenu") << "another section";

    // The same pop-up in a scene that is no main menu.
    engine::SceneManager::sceneLoaded.Clear();
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {
        engine::GameObject* canvas = engine::GameObject::Create("MenuCanvas");
        engine::RectTransform::Ensure(*canvas);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<MenuSystem>();
        // The same prefab under a canvas with its own MenuSystem, so that the scene is what
        // differs from the main menu.
        engine::Instantiate(engine::Resources::Load<engine::GameObject>("Prefabs/Menus/CrossPromotion"), canvas);
    });
    Load("Elsewhere");
    RemoteConfigIntegrator::OnConfigInit.Invoke("general");
    Run(1.0f);
    auto* popUp = Component<CrossPromotionMenu>("MenuCanvas/CrossPromotion/CrossPromotionMenu");
    // Makes sure that the pop-up exists here; a missing one would also count as not shown.
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(popUp->IsShown());
}

}  // namespace
