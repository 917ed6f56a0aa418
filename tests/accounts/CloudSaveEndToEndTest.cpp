// Progress that survives a lost phone, headless, on the desktop's installed cloud: a player
// signs in with a game-services profile, plays three levels of the first map through pointer
// events, buys a map and uploads; a fresh data folder signs in as the same profile on the same
// store and gets the stars, coins and map back. A failed read
// at that moment leaves the local and the cloud copy as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "accounts/DesktopAccounts.h"
#include "accounts/FirebaseStorageService.h"
#include "accounts/ProfileCredential.h"
#include "accounts/VelmoraFirebaseAuthentication.h"
#include "accounts/fixtures/CloudServer.h"
#include "accounts/fixtures/CloudStoreFixture.h"
#include "accounts/fixtures/CloudWorld.h"
#include "data/AccountLink.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "services/VelmoraFirebaseDependencyChecker.h"
#include "support/TempFolder.h"
#include "engine/util/Format.h"
#include "kitchen/GamePlayController.h"
#include "support/game/ShippedMapFixture.h"

namespace {

class CloudSaveEndToEndTest : public ShippedMapFixture {
protected:
    void SetUp() override {
        ShippedMapFixture::SetUp();
        VelmoraFirebaseAuthentication::ResetState();
        VelmoraFirebaseDependencyChecker::ResetState();
        engine::GameObject* checker = engine::GameObject::Create("FirebaseDependencyChecker");
        checker->tag = "FirebaseDependencyChecker";
        checker->AddComponent<VelmoraFirebaseDependencyChecker>();
        // The saved-state store's link to the record store, as the accounts module installs it.
        AccountLink::SetStorageMaker([](std::shared_ptr<FirebaseUser> user) -> std::shared_ptr<IStorageService> {
            return std::make_shared<FirebaseStorageService>(user, ICloudBackend::Current().Database(*user));
        });
    }
    void TearDown() override {
        SaveManager::ReleaseStorageService();
        DesktopAccounts::Shutdown();
        VelmoraFirebaseAuthentication::ResetState();
        VelmoraFirebaseDependencyChecker::ResetState();
        ShippedMapFixture::TearDown();
    }

    // A device: its own preferences (started as the game starts them) and data folder, the cloud of the settings text, and the
    // authentication service started on it.
    void StartDevice(const std::string& name, const std::string& settingsJson) {
        SaveManager::ReleaseStorageService();
        if (VelmoraFirebaseAuthentication::instance) engine::Destroy(&VelmoraFirebaseAuthentication::instance->gameObject());
        Frame();
        VelmoraFirebaseAuthentication::ResetState();
        engine::PreferenceStore::OpenShared(shared.Path(name + "-preferences.sqlite"));
        SaveManager::Init();  // what the game's boot does on every start
        const std::string settingsPath = shared.Path(name + "-settings.json");
        std::ofstream(settingsPath) << settingsJson;
        ASSERT_TRUE(DesktopAccounts::Install({shared.Path(name + "-data"),
                                              engine::Resources::AssetsRoot() + "/Cloud/database.rules.json",
                                              engine::SettingsFile(settingsPath)}));
        engine::GameObject::Create("Authentication")->AddComponent<VelmoraFirebaseAuthentication>();
        Frames(2);
        ASSERT_TRUE(VelmoraFirebaseAuthentication::HasInitialized());
    }

    std::shared_ptr<FirebaseUser> SignInAsAyse() {
        std::shared_ptr<AuthResult> result;
        bool answered = false;
        VelmoraFirebaseAuthentication::instance->SigninWithGameServices(
            ProfileCredential::Encode({"gs-ayse", "Ayşe"}), [&](std::shared_ptr<AuthResult> r) {
                answered = true;
                result = r;
            });
        EXPECT_TRUE(CloudWorld::WaitFor([&] { return answered; }));
        return result ? result->User : nullptr;
    }

    // Plays the first three levels of the first map (open from the start) and buys the second.
    void PlayThreeLevels() {
        LoadMap(1);
        SaveManager::SaveIsMapPurchased("Map01", true);
        KitchenBot bot = Bot();
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(engine::Format("level {0}", level + 1));
            controller->StartTheGame(level);
            ASSERT_TRUE(bot.PlayLevel(60 * 200)) << "the level ends";
            ASSERT_TRUE(WaitForTheResult());
        }
        SaveManager::SaveIsMapPurchased("Map02", true);
    }

    // The saved state packed and uploaded; whether the write completed.
    static bool UploadLocalProgress() {
        std::optional<bool> uploaded;
        SaveManager::UploadUserData([&](bool ok) { uploaded = ok; });
        EXPECT_TRUE(CloudWorld::WaitFor([&] { return uploaded.has_value(); }));
        return uploaded.value_or(false);
    }

    static std::vector<int> StarsOfMap1() {
        auto info = SaveManager::GetLevelUnlockInfo("Map01");
        return info ? std::vector<int>(info->LevelStars.begin(), info->LevelStars.begin() + 3) : std::vector<int>{};
    }

    engine::testing::TempFolder shared{"cloud_e2e"};
};

TEST_F(CloudSaveEndToEndTest, AFreshDataFolderGetsTheProgressBackFromTheEmbeddedStore) {
    const std::string settings = R"({"cloud": {"backend": "embedded", "storePath": ")" + shared.Path("store.sqlite") + "\"}}";
    StartDevice("phone", settings);
    auto user = SignInAsAyse();
    ASSERT_TRUE(user);
    ASSERT_NO_FATAL_FAILURE(PlayThreeLevels());
    const int coins = SaveManager::GetCoinCount();
    const std::vector<int> stars = StarsOfMap1();
    ASSERT_EQ(stars.size(), 3u);
    for (int star : stars) EXPECT_GE(star, 1);
    EXPECT_GT(coins, 0);
    ASSERT_TRUE(UploadLocalProgress());

    // The new phone: nothing saved, nobody signed in.
    StartDevice("new-phone", settings);
    EXPECT_FALSE(VelmoraFirebaseAuthentication::instance->HasUserInfo());
    EXPECT_FALSE(SaveManager::GetIsMapPurchased("Map02"));
    EXPECT_TRUE(StarsOfMap1().empty() || StarsOfMap1() == std::vector<int>(3, 0));
    auto again = SignInAsAyse();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->UserId, user->UserId);

    std::shared_ptr<IStorageData> record;
    ASSERT_EQ(CloudStoreFixture::ReadUserData(*SaveManager::GetStorageService(), &record), CloudReadOutcome::Found);
    SaveManager::OverrideUserData(*record);
    EXPECT_EQ(StarsOfMap1(), stars);
    EXPECT_EQ(SaveManager::GetCoinCount(), coins);
    EXPECT_TRUE(SaveManager::GetIsMapPurchased("Map02"));
    EXPECT_EQ(Errors(), "");

    // The sign-in is kept in the data folder: the next start of this phone is still Ayşe.
    StartDevice("new-phone", settings);
    ASSERT_TRUE(VelmoraFirebaseAuthentication::instance->HasUserInfo());
    EXPECT_EQ(VelmoraFirebaseAuthentication::instance->GetUserInfo()->UserId, user->UserId);
}

TEST_F(CloudSaveEndToEndTest, AFailedReadOnTheNetworkedCloudLeavesBothCopies) {
    CloudServer server(shared.Path("server.sqlite"));
    const std::string settings = R"({"cloud": {"backend": "networked", "databaseUrl": ")" + server.Url() +
                                 R"(", "identityUrl": ")" + server.Url() + R"(", "tokenUrl": ")" + server.Url() +
                                 R"(", "apiKey": ")" + CloudServer::kApiKey + R"(", "timeoutSeconds": 3}})";
    StartDevice("phone", settings);
    auto user = SignInAsAyse();
    ASSERT_TRUE(user);
    SaveManager::SaveIsMapPurchased("Map01", true);
    SaveManager::SaveIsMapPurchased("Map02", true);
    SaveManager::SetCoinCount(900);
    ASSERT_TRUE(UploadLocalProgress());
    const std::string cloudBefore = CloudStoreFixture::RecordText(*ICloudBackend::Current().Database(*user), *user);
    ASSERT_NE(cloudBefore, "null");

    // The new phone has its own first progress; the read of the cloud record drops.
    StartDevice("new-phone", settings);
    ASSERT_TRUE(SignInAsAyse());
    SaveManager::SetCoinCount(15);
    server.dropNext = 1;
    std::shared_ptr<IStorageData> record;
    EXPECT_EQ(CloudStoreFixture::ReadUserData(*SaveManager::GetStorageService(), &record), CloudReadOutcome::Failed);
    EXPECT_FALSE(record);  // nothing to write over the local keys
    EXPECT_EQ(SaveManager::GetCoinCount(), 15);
    EXPECT_FALSE(SaveManager::GetIsMapPurchased("Map02"));
    Frames(3);

    EXPECT_EQ(CloudStoreFixture::RecordText(*ICloudBackend::Current().Database(*user), *user), cloudBefore);
}

}  // namespace
