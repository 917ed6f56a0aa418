/*
 * Follows campaigns from their config values to the pictures and frames they put on screen. SetUp
 * supplies the picture catalogue, a fixed clock and a separate data folder before a campaign loads
 * anything, and TearDown empties the shared config and runtime pictures, which would otherwise
 * reach the next test. The decoration tests store a campaign in the shared container first and
 * then load a scene, whose menu picks it up when it becomes active. The frame tests skip the
 * container and hand the campaign's state straight to the component.
 */
#include <ostream>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RuntimePictures.h"
#include "engine/ui/SpriteCatalogue.h"
#include "engine/util/UserFolders.h"
#include "menus/MapInfoSetter.h"
#include "rewards/Campaign.h"
#include "rewards/CampaignFrameBuyScreen.h"
#include "rewards/ChangableImage.h"
#include "rewards/DecorationMenu.h"
#include "rewards/fixtures/RewardObjects.h"
#include "services/RemoteConfigContainer.h"
#include "support/TempFolder.h"
#include "support/game/TestPictures.h"

using engine::DateTime;

namespace {

class CampaignTest : public RewardObjectsFixture {
protected:
    void SetUp() override {
        RewardObjectsFixture::SetUp();
        // Built-in pictures 0 and 1 of each campaign, none of index 2.
        Assets().Add("Sprites/Catalogue", R"({"sprites": [
            {"name": "Images/special_image_0", "shape": "rect", "color": "#FF0000", "size": [16, 16]},
            {"name": "Images/special_image_1", "shape": "rect", "color": "#00FF00", "size": [16, 16]},
            {"name": "Images/decoration_image_0", "shape": "rect", "color": "#0000FF", "size": [16, 16]},
            {"name": "Own", "shape": "rect", "color": "#FFFFFF", "size": [16, 16]}]})");
        // This moment lies inside the 20 to 27 April range the tests use, so a campaign with those
        // dates and its switch on counts as running at DateTime::Now().
        SetLocalNow(DateTime(2026, 4, 22, 12, 0, 0));
        // Downloaded pictures land in a data folder of this test's own, never one that tests
        // running beside it write into.
        engine::UserFolders::SetDataFolder(dataFolder.Path());
    }
    void TearDown() override {
        RemoteConfigContainer::Clear();
        engine::RuntimePictures::Clear();
        engine::UserFolders::SetDataFolder("");
        RewardObjectsFixture::TearDown();
    }

    // Builds the three entries a section is read from, such as "special_enabled",
    // "special_start_date" and "special_end_date" for the key "special". The picture count is not
    // among them; SetConfigValues takes it as a separate argument.
    static Campaign::Values Values(const std::string& key, const std::string& enabled, const std::string& start,
                                   const std::string& end) {
        Campaign::Values values;
        values[key + "_enabled"] = enabled;
        values[key + "_start_date"] = start;
        values[key + "_end_date"] = end;
        return values;
    }
    // A member is built before SetUp and destroyed after TearDown, so the folder exists for as
    // long as the engine is pointed at it.
    engine::testing::TempFolder dataFolder{"campaign_data"};

    static std::vector<std::string> Names(const Campaign& campaign) {
        std::vector<std::string> names;
        for (const engine::Sprite& s : campaign.spriteList) names.push_back(s.name);
        return names;
    }
};

TEST_F(CampaignTest, TheSectionReadsItsSwitchDatesAndPictures) {
    Campaign special;
    // The "2" is the number of pictures, which gives indices 0 and 1. The switch is written "True"
    // here and in other cases elsewhere, as its spelling may vary.
    special.SetConfigValues("special", Values("special", "True", "2026-04-20T00:00:00", "2026-04-27T00:00:00"), {"2"});
    EXPECT_TRUE(special.Enabled);
    EXPECT_EQ(special.StartDate, DateTime(2026, 4, 20, 0, 0, 0));
    EXPECT_EQ(special.EndDate, DateTime(2026, 4, 27, 0, 0, 0));
    EXPECT_EQ(Names(special), (std::vector<std::string>{"Images/special_image_0", "Images/special_image_1"}));
    EXPECT_TRUE(special.IsActive(DateTime::Now()));
}

struct ActiveCase {
    const char* name;
    // The moment the campaign is asked about.
    DateTime at;
    bool enabled;
    bool active;
    // Lets the test framework print the case by its name instead of by its bytes.
    friend void PrintTo(const ActiveCase& c, std::ostream* os) { *os << c.name; }
};

class CampaignActiveTest : public CampaignTest, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(CampaignActiveTest, ACampaignRunsStrictlyBetweenItsDates) {
    // The dates go straight into the constructor, so this test depends on the comparison alone and
    // not on how dates are read from text.
    const Campaign campaign(DateTime(2026, 4, 20, 0, 0, 0), DateTime(2026, 4, 27, 0, 0, 0), {}, GetParam().enabled);
    EXPECT_EQ(campaign.IsActive(GetParam().at), GetParam().active);
}

// Each bound is tried exactly and one tick inside, so replacing a strict comparison by one that
// allows equality fails at the start or the end. SwitchedOff uses a moment well within the dates,
// which leaves the switch as the sole reason for being inactive.
INSTANTIATE_TEST_SUITE_P(
    Moments, CampaignActiveTest,
    ::testing::Values(ActiveCase{"AtItsStart", DateTime(2026, 4, 20, 0, 0, 0), true, false},
                      ActiveCase{"ATickAfterItsStart", DateTime(2026, 4, 20, 0, 0, 0).AddTicks(1), true, true},
                      ActiveCase{"ATickBeforeItsEnd", DateTime(2026, 4, 27, 0, 0, 0).AddTicks(-1), true, true},
                      ActiveCase{"AtItsEnd", DateTime(2026, 4, 27, 0, 0, 0), true, false},
                      ActiveCase{"Before", DateTime(2026, 1, 1, 0, 0, 0), true, false},
                      ActiveCase{"SwitchedOff", DateTime(2026, 4, 22, 0, 0, 0), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A date that can't be read becomes the minimum date. As a start it lies before the year 2000, so
// the campaign already runs then; as an end it has long passed, so the campaign can't run.
TEST_F(CampaignTest, ABadStartRunsFromTheBeginningOfTimeAndABadEndSwitchesItOff) {
    Campaign early;
    early.SetConfigValues("special", Values("special", "true", "someday", "2026-04-27T00:00:00"), {"1"});
    EXPECT_EQ(early.StartDate, DateTime::MinValue());
    EXPECT_TRUE(early.IsActive(DateTime(2000, 1, 1, 0, 0, 0)));
    Campaign never;
    never.SetConfigValues("special", Values("special", "TRUE", "2026-04-20T00:00:00", "31/31/2026"), {"1"});
    EXPECT_EQ(never.EndDate, DateTime::MinValue());
    EXPECT_FALSE(never.IsActive(DateTime::Now()));
}

TEST_F(CampaignTest, AskingForMorePicturesThanThereAreRepeatsPictureZeroWithOneError) {
    Campaign special;
    // Three are asked for and two exist, so the third place is filled with picture 0 and the list
    // keeps the length asked for.
    special.LoadSprites("special", 3);
    EXPECT_EQ(Names(special), (std::vector<std::string>{"Images/special_image_0", "Images/special_image_1",
                                                        "Images/special_image_0"}));
    // The lines are counted because finding the message would not show that it was logged just
    // once.
    int errors = 0;
    for (const auto& entry : Logs().Entries())
        if (entry.line.find("Image Amount has exceeded the limit of max predefined campaign sprites!") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

TEST_F(CampaignTest, ADownloadedPictureIsPreferredToTheBuiltInOne) {
    // The folder has to exist before the picture can be written into it, and the picture has to be
    // there before LoadSprites looks for it.
    std::filesystem::create_directories(engine::UserFolders::DataFolder());
    WritePng(engine::UserFolders::DataFolder() + "/special_image_1.png");
    Campaign special;
    special.LoadSprites("special", 2);
    // The file name matches the last part of the catalogue name, so index 1 comes from the data
    // folder and takes the "Campaign/" prefix. Index 0 has no file and falls back to the built-in
    // picture.
    EXPECT_EQ(Names(special), (std::vector<std::string>{"Images/special_image_0", "Campaign/special_image_1"}));
    EXPECT_NE(engine::RuntimePictures::Find("Campaign/special_image_1"), nullptr);
}

TEST_F(CampaignTest, WithoutThePictureCountTheErrorIsLoggedAndThePicturesStay) {
    Campaign special;
    // One picture is loaded beforehand so that there is something the incomplete config could
    // wrongly remove.
    special.LoadSprites("special", 1);
    special.SetConfigValues("special", Values("special", "true", "2026-04-20T00:00:00", "2026-04-27T00:00:00"), {});
    EXPECT_TRUE(Logs().Contains(
        "Campaign: CampaignConfig requires additional params indicating the imageAmount! ConfigKey: special"));
    EXPECT_EQ(Names(special), (std::vector<std::string>{"Images/special_image_0"}));
    // The missing count stops the picture step alone; the switch is still read.
    EXPECT_TRUE(special.Enabled);
}

// ---------------------------------------------------------------------------------------------
// Decoration

class DecorationMenuTest : public CampaignTest {
protected:
    // A menu with a decoration holder, an image of picture 0, one beyond the pictures and one
    // hidden at creation.
    void Build(const std::string& scene) {
        engine::SceneManager::RegisterScene(scene, [this](engine::Scene&) {
            engine::GameObject* menu = engine::GameObject::Create("MenuCanvas");
            // The menu stays inactive while it is put together, so its components start with the
            // holder and the picture indices already set. Activating it any earlier would let them
            // start on unfinished fields.
            menu->SetActive(false);
            holder = Child(menu, "Decorations");
            first = Picture(holder, "First", 0);
            beyond = Picture(menu, "Beyond", 5);
            hidden = Picture(menu, "Hidden", 0);
            // Hidden before the menu is activated: it has a valid index, so its visibility at that
            // moment is what keeps it undressed.
            hidden->gameObject().SetActive(false);
            menu->AddComponent<DecorationMenu>()->decorationsHolder = holder;
            menu->SetActive(true);
        });
        // Loading runs the function registered above, which fills the four pointers; the short
        // wait gives the menu time to start.
        engine::SceneManager::LoadScene(scene);
        Settle(0.1f);
    }
    static engine::Image* Picture(engine::GameObject* parent, const std::string& name, int index) {
        engine::GameObject* go = Child(parent, name);
        auto* image = go->AddComponent<engine::Image>();
        // Each image begins as "Own", so a test can tell a dressed image from an untouched one by
        // name.
        image->sprite = engine::Sprite("Own");
        go->AddComponent<ChangableImage>()->remoteIndex = index;
        return image;
    }
    // The campaign has one picture, so index 0 can be served and index 5 can't. Its dates contain
    // the fixture's clock, which leaves the enabled argument to decide whether it runs. Call this
    // before Build, as the menu reads the container when it starts.
    static void Serve(bool enabled) {
        auto decoration = std::make_shared<Campaign>(DateTime(2026, 4, 20, 0, 0, 0), DateTime(2026, 4, 27, 0, 0, 0),
                                                     std::vector<engine::Sprite>{engine::Sprite("Images/decoration_image_0")},
                                                     enabled);
        RemoteConfigContainer::SetConfig("decoration", decoration);
    }

    // These point into the scene built last; another Build replaces them.
    engine::GameObject* holder = nullptr;
    engine::Image* first = nullptr;
    engine::Image* beyond = nullptr;
    engine::Image* hidden = nullptr;
};

TEST_F(DecorationMenuTest, ARunningDecorationShowsItsHolderAndDressesTheImagesShownAtCreation) {
    Serve(true);
    Build("DecoratedLevelMenu");
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(first->sprite.name, "Images/decoration_image_0");
    EXPECT_EQ(beyond->sprite.name, "Own") << "no picture of that index";
    EXPECT_EQ(hidden->sprite.name, "Own") << "hidden at creation";
}

// Dates and picture are the same as in the running case, so the switch alone makes the difference,
// for the holder as well as for the image.
TEST_F(DecorationMenuTest, ADecorationSwitchedOffLeavesTheHolderHidden) {
    Serve(false);
    Build("PlainLevelMenu");
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(first->sprite.name, "Own");
}

TEST_F(DecorationMenuTest, TheMainMenuScenesAreNeverDecorated) {
    Serve(true);
    // The decoration would run by its dates and switch, so the scene name is what holds it back.
    // "MainMenu" stands at the end of one name and at the beginning of the other, so comparing the
    // whole name with it would miss both.
    for (const char* scene : {"DecoratedMainMenu", "MainMenu07"}) {
        Build(scene);
        EXPECT_FALSE(holder->activeSelf()) << scene;
        EXPECT_EQ(first->sprite.name, "Own") << scene;
    }
}

// ---------------------------------------------------------------------------------------------
// Campaign frame of a map's buy window

struct FrameCase {
    // A case pairs the campaign's state with the map its panel shows; shown is the visibility
    // expected of the frame's content.
    const char* name;
    bool campaign;
    const char* panelMap;
    bool shown;
    friend void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }
};

class CampaignFrameTest : public CampaignTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(CampaignFrameTest, TheFrameShowsWhileTheCampaignRunsOnItsOwnMap) {
    engine::GameObject* panel = engine::GameObject::Create("MapInfoPopup");
    panel->AddComponent<MapInfoSetter>()->mapID = GetParam().panelMap;
    engine::GameObject* holder = Child(panel, "CampaignFrameParent");
    // The frame is kept inactive until its map and the campaign's state are set, because
    // activation is what makes it decide. The panel's own map is already in place on the parent.
    holder->SetActive(false);
    engine::GameObject* badge = Child(holder, "ExtraBadge");
    // The badge starts in the opposite of the expected state, so the test passes just when the
    // component really sets it.
    badge->SetActive(!GetParam().shown);
    auto* frame = holder->AddComponent<CampaignFrameBuyScreen>();
    frame->campaignMapID = "Map08";
    frame->SetIsCampaignActive(GetParam().campaign);
    holder->SetActive(true);
    EXPECT_EQ(badge->activeSelf(), GetParam().shown);
}

// The campaign has to run and the maps have to match: each of the two failing cases breaks one
// condition and keeps the other.
INSTANTIATE_TEST_SUITE_P(Frames, CampaignFrameTest,
                         ::testing::Values(FrameCase{"RunningOnItsMap", true, "Map08", true},
                                           FrameCase{"RunningOnAnotherMap", true, "Map05", false},
                                           FrameCase{"NotRunning", false, "Map08", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
