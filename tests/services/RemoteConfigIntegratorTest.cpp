// The remote-configuration sections: built from saved or shipped values, kept per application
// version, merged with every fetch, their campaign pictures downloaded into the data folder.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/SaveManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "services/GeneralConfig.h"
#include "services/VelmoraFirebaseStorage.h"
#include "services/fixtures/SectionsFixture.h"

namespace {

namespace fs = std::filesystem;

// Takes configuration sections through a start, a fetch and a picture download, and compares what
// each step leaves in the section's value table, its saved copy, its typed config object and the
// log. A test seeds the saved table, the recorded version or a shipped asset first, adds its
// sections, and only then calls Open, which fills them. RunFetch merges what remoteConfig->served
// holds at that moment, and storage->Complete with a Frame after it ends a download. The announced
// list keeps growing through a test, so tests clear it before the step they measure.
class RemoteConfigIntegratorTest : public SectionsFixture {
protected:
    void SetUp() override {
        SectionsFixture::SetUp();
        VelmoraFirebaseStorage::storageBucket = "https://bucket/";
    }
    // The running version is already recorded: saved tables stay.
    void SameVersion() { SaveManager::SetVersion(SaveManager::ApplicationVersion()); }
    static BaseConfig::Values Table(std::initializer_list<std::pair<const char*, const char*>> entries) {
        BaseConfig::Values values;
        for (const auto& [key, value] : entries) values.Add(key, value);
        return values;
    }
    // Where a picture is expected on disk. The name is the key without its _path ending, so
    // special_image_0_path belongs to special_image_0.png in the data folder.
    std::string Picture(const std::string& name) const { return dataFolder + "/" + name + ".png"; }
    static void Touch(const std::string& path) {
        // An ofstream creates no folders, so the parent has to exist before the file is opened.
        // The stream is a temporary and closes at the end of its statement, which leaves the file
        // complete when Touch returns.
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "old picture";
    }
};

TEST_F(RemoteConfigIntegratorTest, AFirstRunCopiesTheShippedValuesSavesThemAndAnnouncesTheSection) {
    RemoteConfigIntegrator* general = AddSection("general", Type::GeneralConfig);
    Open();
    EXPECT_TRUE(Logs().Contains("Remote: Register for the event general"));
    EXPECT_EQ(announced, (std::vector<std::string>{"general"}));
    const BaseConfig::Values saved = Saved("general");
    // Ten is the number of values shipped for this section. The tests below that expect a rebuilt
    // table use the same count, so adding or removing a shipped key means changing it in each of
    // them.
    EXPECT_EQ(saved.Count(), 10u);
    EXPECT_EQ(saved, general->GetConfigValues());
    ASSERT_NE(saved.Find("general_cloudsave_enabled"), nullptr);
    EXPECT_EQ(*saved.Find("general_cloudsave_enabled"), "True");
    // The cast succeeds only if the section's type chose the derived class; a plain BaseConfig
    // gives null here.
    auto config = std::dynamic_pointer_cast<GeneralConfig>(general->Config());
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->Enabled);
    EXPECT_EQ(general->gameObject().name, "general");
    // Defaults() is read with at, which throws on a missing key, so an absent default fails the
    // test outright.
    EXPECT_EQ(VelmoraFirebaseRemoteConfig::Defaults().at("general_enabled"), "True");
    EXPECT_EQ(VelmoraFirebaseRemoteConfig::Defaults().at("dummy"), "FALSE");
}

TEST_F(RemoteConfigIntegratorTest, TheSavedTableStaysWhileTheVersionIsTheSame) {
    // The version has to be recorded before Open. With another version on record the saved table
    // would be dropped, as the next test shows.
    SameVersion();
    // Two entries against the ten shipped, and a False where the shipped value is True: the table
    // can equal this one only if no shipped value was mixed in.
    const BaseConfig::Values saved = Table({{"general_enabled", "True"}, {"general_cloudsave_enabled", "False"}});
    Save("general", saved);
    RemoteConfigIntegrator* general = AddSection("general", Type::GeneralConfig);
    Open();
    EXPECT_EQ(general->GetConfigValues(), saved);
    EXPECT_FALSE(std::dynamic_pointer_cast<GeneralConfig>(general->Config())->CloudSaveEnabled);
}

TEST_F(RemoteConfigIntegratorTest, ANewApplicationVersionDropsTheSavedTable) {
    // Any version other than the running one will do. The saved table is readable and differs from
    // the shipped values, so the version alone decides that it goes.
    SaveManager::SetVersion("0.9.0");
    const BaseConfig::Values saved = Table({{"general_enabled", "True"}, {"general_cloudsave_enabled", "False"}});
    Save("general", saved);
    RemoteConfigIntegrator* general = AddSection("general", Type::GeneralConfig);
    Open();
    EXPECT_EQ(general->GetConfigValues().Count(), 10u) << "rebuilt from the shipped values";
    EXPECT_TRUE(std::dynamic_pointer_cast<GeneralConfig>(general->Config())->CloudSaveEnabled);
    EXPECT_EQ(Saved("general"), general->GetConfigValues());
}

TEST_F(RemoteConfigIntegratorTest, AnUnreadableSavedTableIsRebuiltFromTheShippedValues) {
    SameVersion();
    // Both elements are opened and neither is closed, so the text cannot be parsed. The version is
    // the running one, which leaves the broken text as the only reason for a rebuild.
    engine::PreferenceStore::Instance().SetString("general_values", "<dictionary><item>");
    RemoteConfigIntegrator* general = AddSection("general", Type::GeneralConfig);
    Open();
    EXPECT_EQ(general->GetConfigValues().Count(), 10u);
    EXPECT_EQ(Saved("general").Count(), 10u);
}

TEST_F(RemoteConfigIntegratorTest, TheContainerRegistersItsSectionsWhenItStarts) {
    AddSection("general", Type::GeneralConfig);
    AddSection("special", Type::BaseConfig, {"2"});
    Open();
    EXPECT_EQ(RemoteConfigContainer::GetConfig<GeneralConfig>("general"), nullptr) << "not before the container started";
    // The container answers by name only after this frame; the lookup just before it still gives
    // null although Open has already filled the sections.
    Frame();
    auto general = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    ASSERT_NE(general, nullptr);
    EXPECT_NE(RemoteConfigContainer::GetConfig<BaseConfig>("special"), nullptr);
    // A lookup with the wrong class gives null, not the base object, so a caller can't tell a
    // mismatched class from an unknown name such as the one below.
    EXPECT_EQ(RemoteConfigContainer::GetConfig<GeneralConfig>("special"), nullptr) << "a section of another class";
    EXPECT_EQ(RemoteConfigContainer::GetConfig<BaseConfig>("festival"), nullptr);
}

TEST_F(RemoteConfigIntegratorTest, AFetchThatChangesAKeyLogsItSavesAndRefillsTheSameSection) {
    AddSection("general", Type::GeneralConfig);
    Open();
    Frame();
    // Taken before the fetch on purpose. The checks after the fetch read through this same
    // pointer, so they fail if the merge puts a new object in the section instead of refilling
    // this one.
    auto general = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    ASSERT_TRUE(general->CloudSaveEnabled);
    announced.clear();
    // The second value is a JSON document inside a string. The merge has to parse it again to fill
    // AdConfig, which is what the timeCap of 45 shows.
    remoteConfig->served = {{"general_cloudsave_enabled", "False"},
                            {"general_adconfig_data", R"({"interstitialSetup":{"timeCap":45}})"}};
    RunFetch();
    EXPECT_TRUE(Logs().Contains("Remote: Check changed Remote values general"));
    EXPECT_TRUE(Logs().Contains("Remote: Change config value general_cloudsave_enabled : from True to False"));
    EXPECT_FALSE(general->CloudSaveEnabled) << "the object handed out is refilled";
    ASSERT_TRUE(general->AdConfig && general->AdConfig->interstitialSetup);
    EXPECT_EQ(general->AdConfig->interstitialSetup->timeCap, 45);
    EXPECT_EQ(*Saved("general").Find("general_cloudsave_enabled"), "False");
    EXPECT_EQ(announced, (std::vector<std::string>{"general"}));
}

TEST_F(RemoteConfigIntegratorTest, ACloudKeyTheTableDoesNotHoldIsNeverStored) {
    RemoteConfigIntegrator* general = AddSection("general", Type::GeneralConfig);
    Open();
    // The first key has the section's prefix but is not in its table; the second only begins with
    // the same letters, without the underscore. Neither may be added, so the shipped table decides
    // which keys the cloud can set.
    remoteConfig->served = {{"general_new_switch", "True"}, {"generalnews", "x"}};
    RunFetch();
    EXPECT_EQ(general->GetConfigValues().Find("general_new_switch"), nullptr);
    EXPECT_EQ(Saved("general").Find("general_new_switch"), nullptr);
    EXPECT_FALSE(Logs().Contains("Remote: Change config value"));
}

TEST_F(RemoteConfigIntegratorTest, EqualValuesSaveNothingButTheSectionIsStillAnnounced) {
    AddSection("general", Type::GeneralConfig);
    Open();
    // Overwrites only the saved copy and leaves the section's own table alone. A save during the
    // merge would replace the marker with the full table, so finding it afterwards proves that
    // none took place.
    const BaseConfig::Values marker = Table({{"general_enabled", "marker"}});
    Save("general", marker);
    announced.clear();
    // The same value as the shipped one, so the merge finds no difference.
    remoteConfig->served = {{"general_cloudsave_enabled", "True"}};
    RunFetch();
    EXPECT_EQ(Saved("general"), marker) << "nothing was saved";
    EXPECT_EQ(announced, (std::vector<std::string>{"general"}));
}

TEST_F(RemoteConfigIntegratorTest, APictureKeyThatChangesDownloadsThePictureWithTheSectionSwitchedOff) {
    RemoteConfigIntegrator* decoration = AddSection("decoration", Type::BaseConfig, {"3"});
    Open();
    remoteConfig->served = {{"decoration_enabled", "True"}, {"decoration_image_0_path", "campaigns/lantern.png"}};
    RunFetch();
    // An assertion that stops the test, because the lines below index the first download.
    ASSERT_EQ(storage->downloads.size(), 1u);
    EXPECT_EQ(storage->downloads[0].url, "https://bucket/campaigns/lantern.png");
    EXPECT_EQ(storage->downloads[0].destination, "file://" + Picture("decoration_image_0"));
    EXPECT_EQ(decoration->downloadsInProgress, 1);
    // The cloud served True, yet FALSE is saved while the download runs. A game closed at this
    // point would therefore start next time with the campaign off and not show it without its
    // picture.
    EXPECT_EQ(*Saved("decoration").Find("decoration_enabled"), "FALSE");
    EXPECT_FALSE(decoration->Config()->Enabled) << "off while its picture comes";

    // Ends the first download with success; its results are checked after one more frame.
    storage->Complete(0, true);
    Frame();
    EXPECT_TRUE(fs::exists(Picture("decoration_image_0")));
    EXPECT_EQ(decoration->downloadsInProgress, 0);
    const BaseConfig::Values saved = Saved("decoration");
    EXPECT_EQ(*saved.Find("decoration_image_0_path"), "campaigns/lantern.png");
    EXPECT_EQ(*saved.Find("decoration_enabled"), "True") << "the cloud's switch once the picture is in";
    EXPECT_TRUE(Logs().Contains("Remote: Change config value decoration_image_0_path : from NULL to campaigns/lantern.png"));
    EXPECT_TRUE(Logs().Contains("Remote: Change config value decoration_enabled : from FALSE to True"));
    // The table already says True here while the config object still says off, because the
    // finished download updates the saved values without refilling the object.
    EXPECT_FALSE(decoration->Config()->Enabled) << "switched on at the next merge or start";
}

TEST_F(RemoteConfigIntegratorTest, AFailedPictureDownloadKeepsTheCampaignOff) {
    RemoteConfigIntegrator* decoration = AddSection("decoration", Type::BaseConfig, {"3"});
    Open();
    remoteConfig->served = {{"decoration_enabled", "True"}, {"decoration_image_1_path", "campaigns/missing.png"}};
    RunFetch();
    ASSERT_EQ(storage->downloads.size(), 1u);
    // The same download ended with failure. Neither the new path nor the cloud's True is taken
    // over, so the saved path still differs from the served one.
    storage->Complete(0, false);
    Frame();
    EXPECT_EQ(decoration->downloadsInProgress, 0);
    const BaseConfig::Values saved = Saved("decoration");
    EXPECT_EQ(*saved.Find("decoration_image_1_path"), "NULL");
    EXPECT_EQ(*saved.Find("decoration_enabled"), "FALSE");
    EXPECT_FALSE(fs::exists(Picture("decoration_image_1")));
    // The log names NULL on both sides because the path that failed to download is never stored.
    EXPECT_TRUE(Logs().Contains("Remote: Change config value decoration_image_1_path : from NULL to NULL, disable campaign."));
}

TEST_F(RemoteConfigIntegratorTest, APictureSetToNullDeletesTheLocalFileAndFollowsTheCloudSwitchAtOnce) {
    // Keeps the table saved on the next line through Open. Without it the shipped values would
    // replace the night.png path, and there would be no change to NULL to test.
    SameVersion();
    Save("special", Table({{"special_enabled", "False"}, {"special_image_0_path", "campaigns/night.png"}}));
    // Stands for the picture of an earlier download, so that its deletion can be seen.
    Touch(Picture("special_image_0"));
    RemoteConfigIntegrator* special = AddSection("special", Type::BaseConfig, {"2"});
    Open();
    remoteConfig->served = {{"special_enabled", "True"}, {"special_image_0_path", "NULL"}};
    RunFetch();
    EXPECT_TRUE(storage->downloads.empty());
    EXPECT_FALSE(fs::exists(Picture("special_image_0")));
    EXPECT_EQ(*Saved("special").Find("special_image_0_path"), "NULL");
    EXPECT_EQ(*Saved("special").Find("special_enabled"), "True");
    // With no download to wait for, the switch reaches the config object within the same merge,
    // unlike after a picture download.
    EXPECT_TRUE(special->Config()->Enabled);
    EXPECT_TRUE(Logs().Contains(
        "Remote: Change config value special_image_0_path : from campaigns/night.png to NULL, enable campaign."));
}

TEST_F(RemoteConfigIntegratorTest, APictureNameWithAPathInItIsRefusedAndNothingIsWritten) {
    // The odd key has to be in the shipped table, because a cloud key the table lacks is passed
    // over before its picture is looked at. Without the _path ending its name is
    // trap/../../escape, which under the data folder would resolve to escape.png one folder above
    // it.
    Assets().Add("Data/Common/trap_values",
                 R"({"RemoteValues":[{"itemKey":"trap_enabled","itemValue":"True"},)"
                 R"({"itemKey":"trap/../../escape_path","itemValue":"NULL"}]})");
    RemoteConfigIntegrator* trap = AddSection("trap", Type::BaseConfig);
    Open();
    remoteConfig->served = {{"trap_enabled", "True"}, {"trap/../../escape_path", "campaigns/evil.png"}};
    RunFetch();
    EXPECT_TRUE(storage->downloads.empty());
    EXPECT_TRUE(Logs().Contains("RemoteConfigIntegrator: refused the picture name \"trap/../../escape\""));
    EXPECT_EQ(*Saved("trap").Find("trap/../../escape_path"), "NULL");
    // Shipped as True and served as True, but a refused picture leaves the section switched off,
    // just as a failed download does.
    EXPECT_EQ(*Saved("trap").Find("trap_enabled"), "FALSE");
    EXPECT_FALSE(trap->Config()->Enabled);
    // An absolute path, a parent folder and a backslash each give an empty path; a plain name
    // gives its file in the data folder.
    EXPECT_EQ(RemoteConfigIntegrator::ImagePath("/etc/passwd"), "");
    EXPECT_EQ(RemoteConfigIntegrator::ImagePath(".."), "");
    EXPECT_EQ(RemoteConfigIntegrator::ImagePath("a\\b"), "");
    EXPECT_EQ(RemoteConfigIntegrator::ImagePath("special_image_0"), Picture("special_image_0"));
}

TEST_F(RemoteConfigIntegratorTest, EverySceneLoadAnnouncesEverySectionWithoutRebuildingIt) {
    // The scene builds nothing, so the announcements below come from the load itself.
    engine::SceneManager::RegisterScene("EmptyMenu", [](engine::Scene&) {});
    RemoteConfigIntegrator* general = AddSection("general", Type::GeneralConfig);
    AddSection("special", Type::BaseConfig, {"2"});
    Open();
    Frame();
    auto config = general->Config();
    announced.clear();
    engine::SceneManager::LoadScene("EmptyMenu");
    // The announcements follow the order in which the sections were added.
    EXPECT_EQ(announced, (std::vector<std::string>{"general", "special"}));
    // Compares the two pointers, not their contents: the load must leave the very same object in
    // place.
    EXPECT_EQ(general->Config(), config);
}

TEST_F(RemoteConfigIntegratorTest, ASectionThatIsNotActiveSkipsTheMerge) {
    RemoteConfigIntegrator* general = AddSection("general", Type::GeneralConfig);
    Open();
    // Switches off the component, not the Enabled value of its config. This comes after Open, so
    // the table is already filled and a merge would have something to change.
    general->SetEnabled(false);
    announced.clear();
    remoteConfig->served = {{"general_cloudsave_enabled", "False"}};
    RunFetch();
    EXPECT_EQ(*general->GetConfigValues().Find("general_cloudsave_enabled"), "True");
    EXPECT_TRUE(announced.empty());
}

TEST_F(RemoteConfigIntegratorTest, AFailedFetchLeavesEverySectionAsItWas) {
    RemoteConfigIntegrator* general = AddSection("general", Type::GeneralConfig);
    Open();
    const BaseConfig::Values before = general->GetConfigValues();
    remoteConfig->served = {{"general_cloudsave_enabled", "False"}};
    remoteConfig->failWith = IRemoteConfigService::FetchFailureReason::Error;
    // The fetch is driven by hand here: wait for the dependency check to be asked, answer it, then
    // run frames until one fetch is counted.
    ASSERT_TRUE(FramesUntil([this] { return dependencies->Waiting() > 0; }));
    dependencies->Answer(DependencyStatus::Available);
    ASSERT_TRUE(FramesUntil([this] { return remoteConfig->fetches == 1; }));
    // The fetch is counted when it is asked for, so a few more frames give its failure time to
    // arrive before the values are compared.
    Frames(3);
    EXPECT_EQ(general->GetConfigValues(), before);
    EXPECT_EQ(Saved("general"), before);
    // This line opens every merge that follows a fetch, so its absence shows that no merge was
    // begun.
    EXPECT_FALSE(Logs().Contains("Remote: Check changed Remote values"));
}

}  // namespace
