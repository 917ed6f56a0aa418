// The desktop service layer as the game installs it: the dependency check answers Available
// once it is up, and the settings file's addresses are taken only when they are http(s).
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "services/DesktopServices.h"
#include "services/DocumentRemoteConfig.h"
#include "services/FileGameAnalytics.h"
#include "services/IDependencyCheckService.h"
#include "services/VelmoraFirebaseStorage.h"
#include "services/fixtures/ServicesFixture.h"

namespace {

// Installs the real desktop layer over the fixture's own folders. The layer is global, so TearDown
// takes it down before the fixture's own teardown runs. One test has already called Shutdown by
// then, so a second call must do no harm.
class DesktopServicesTest : public ServicesFixture {
protected:
    void TearDown() override {
        DesktopServices::Shutdown();
        ServicesFixture::TearDown();
    }
    void Install(const std::string& settings) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // the disk before SettingsFile is given the path.
        std::ofstream(folder + "/settings.json") << settings;
        DesktopServices::Install(
            {folder + "/state", dataFolder, folder + "/config", engine::SettingsFile(folder + "/settings.json")});
    }
    // Turns the asynchronous answer into a value the tests can compare. The result stays empty
    // when the task fails and also when no answer comes within the wait, so a comparison with
    // Available fails in both cases.
    std::optional<DependencyStatus> Check() {
        std::optional<DependencyStatus> status;
        IDependencyCheckService::Current().CheckAndFixDependenciesAsync(
            [&](const ServiceTask& task, DependencyStatus s) {
                if (task.IsSuccessful()) status = s;
            });
        WaitFor([&] { return status.has_value(); });
        return status;
    }
};

TEST_F(DesktopServicesTest, TheDependencyCheckSaysAvailableOnceTheLayerIsUp) {
    Install("{}");
    EXPECT_EQ(Check(), DependencyStatus::Available);
    EXPECT_EQ(VelmoraFirebaseStorage::storageBucket, "") << "no bucket is set by default";
}

TEST_F(DesktopServicesTest, TheBucketOfTheSettingsEndsInASlash) {
    Install(R"({"cloudStorage": {"bucket": "https://files.example/brisola"}})");
    EXPECT_EQ(VelmoraFirebaseStorage::storageBucket, "https://files.example/brisola/");
}

// Three bad settings in one file: a file address, a negative time-out and an ftp bucket. Finding a
// line for each shows that the first refusal does not end the checking, and the refused bucket
// leaves the storage address empty.
TEST_F(DesktopServicesTest, AnAddressThatIsNotHttpIsRefusedWithOneLine) {
    Install(R"({"remoteConfig": {"url": "file:///etc/passwd", "timeoutSeconds": -1},)"
            R"( "cloudStorage": {"bucket": "ftp://files.example/"}})");
    EXPECT_TRUE(Logs().Contains("DesktopServices: remoteConfig.url is not an http or https address: file:///etc/passwd"));
    EXPECT_TRUE(Logs().Contains("DesktopServices: remoteConfig.timeoutSeconds must be above 0 and at most 300"));
    EXPECT_TRUE(Logs().Contains("DesktopServices: cloudStorage.bucket is not an http or https address"));
    EXPECT_EQ(VelmoraFirebaseStorage::storageBucket, "");
}

TEST_F(DesktopServicesTest, ShutdownPutsTheQuietServicesBack) {
    Install("{}");
    // The casts tell which concrete class is installed. They must succeed before Shutdown, or the
    // null results after it would prove nothing.
    EXPECT_NE(dynamic_cast<DocumentRemoteConfig*>(&IRemoteConfigService::Current()), nullptr);
    EXPECT_NE(dynamic_cast<FileGameAnalytics*>(&IGameAnalyticsService::Current()), nullptr);
    DesktopServices::Shutdown();
    EXPECT_EQ(dynamic_cast<DocumentRemoteConfig*>(&IRemoteConfigService::Current()), nullptr);
    EXPECT_EQ(dynamic_cast<FileGameAnalytics*>(&IGameAnalyticsService::Current()), nullptr);
    EXPECT_EQ(Check(), DependencyStatus::Available) << "the quiet check needs nothing";
}

}  // namespace
