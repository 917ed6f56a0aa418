/*
 * Builds the desktop services around one shared analytics writer and one shared HTTP client, and
 * hands each to its interface's Set. Install reads addresses and timeouts through the checking
 * helpers, so a bad setting is logged and replaced instead of stopping the start. Shutdown goes
 * the other way: it first detaches the services, then stops the client and lets go of the writer.
 * The shared pair kept in Current also tells whether anything is installed.
 */
#include "services/DesktopServices.h"

#include <memory>

#include "engine/util/Log.h"
#include "engine/util/UserFolders.h"
#include "services/AnalyticsFileWriter.h"
#include "services/ApplovinMaxManager.h"
#include "services/CrashReportHandler.h"
#include "services/DesktopDependencyCheck.h"
#include "services/DocumentRemoteConfig.h"
#include "services/FileFacebookAppEvents.h"
#include "services/FileFirebaseAnalytics.h"
#include "services/FileGameAnalytics.h"
#include "services/HouseAdMediation.h"
#include "services/GamePromotionManager.h"
#include "services/HttpClient.h"
#include "services/HttpWebRequests.h"
#include "services/HttpCloudStorage.h"
#include "services/IAdMediationService.h"
#include "services/ICloudStorageService.h"
#include "services/ICrashReportService.h"
#include "services/IDependencyCheckService.h"
#include "services/IFacebookAppEventService.h"
#include "services/IFirebaseAnalyticsService.h"
#include "services/IGameAnalyticsService.h"
#include "services/IRemoteConfigService.h"
#include "services/IWebRequestService.h"
#include "services/VelmoraFirebaseStorage.h"

namespace {

// The two objects the services share; both are null before Install and after Shutdown.
struct Installed {
    std::shared_ptr<AnalyticsFileWriter> writer;
    std::shared_ptr<HttpClient> http;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

// Takes seconds and returns milliseconds: 2.5 becomes 2500. A missing setting yields the fallback,
// which passes through the same range check.
long DesktopServices::TimeoutSetting(const engine::SettingsFile& settings, const char* section, double fallbackSeconds) {
    double seconds = settings.ReadNumber(section, "timeoutSeconds", fallbackSeconds);
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(seconds > 0.0) || seconds > 300.0) {
        engine::Log::Error(std::string("DesktopServices: ") + section + ".timeoutSeconds must be above 0 and at most 300");
        seconds = fallbackSeconds;
    }
    return static_cast<long>(seconds * 1000.0);
}

// An absent or empty address is returned as it is, without a log line, because it means that none
// is set; a refused one is logged and becomes empty as well.
std::string DesktopServices::AddressSetting(const engine::SettingsFile& settings, const char* section, const char* key) {
    const std::string address = settings.ReadText(section, key, "");
    if (address.empty() || HttpClient::IsAllowedUrl(address)) return address;
    engine::Log::Error(std::string("DesktopServices: ") + section + "." + key + " is not an http or https address: " +
                       address);
    return {};
}

DesktopServices::Options DesktopServices::PlayerOptions() {
    // The values follow the member order of Options; three of them are texts, so a swap would
    // still compile.
    return {engine::UserFolders::StateFolder(), engine::UserFolders::DataFolder(), engine::UserFolders::ConfigFolder(),
            engine::SettingsFile(engine::SettingsFile::DefaultPath())};
}

void DesktopServices::Install(const Options& options) {
    // Installing again replaces the earlier services, and their client is stopped before a new one
    // is made.
    Shutdown();
    Installed& installed = Current();
    // These two come first because the services below take shared ownership of them.
    installed.writer = std::make_shared<AnalyticsFileWriter>(AnalyticsFolder(options.stateFolder));
    installed.http = std::make_shared<HttpClient>();

    IFirebaseAnalyticsService::Set(std::make_shared<FileFirebaseAnalytics>(installed.writer));
    IFacebookAppEventService::Set(std::make_shared<FileFacebookAppEvents>(installed.writer));
    IGameAnalyticsService::Set(std::make_shared<FileGameAnalytics>(installed.writer));
    // Installing the crash handler does not arm it; that waits for
    // SetCrashlyticsCollectionEnabled(true).
    ICrashReportService::Set(
        std::make_shared<CrashReportHandler>(CrashReportFolder(options.stateFolder), installed.writer));

    // With an empty url the fetch reads the local document in the configuration folder instead.
    DocumentRemoteConfig::Source source;
    source.url = AddressSetting(options.settings, "remoteConfig", "url");
    source.filePath = options.configFolder + "/remote-config.json";
    source.timeoutMs = TimeoutSetting(options.settings, "remoteConfig", 10.0);
    IRemoteConfigService::Set(std::make_shared<DocumentRemoteConfig>(source, installed.http));

    std::string bucket = AddressSetting(options.settings, "cloudStorage", "bucket");
    if (!bucket.empty() && bucket.back() != '/') bucket += '/';
    VelmoraFirebaseStorage::storageBucket = bucket;
    ICloudStorageService::Set(std::make_shared<HttpCloudStorage>(options.dataFolder, installed.http,
                                                                 TimeoutSetting(options.settings, "cloudStorage", 30.0)));
    IDependencyCheckService::Set(std::make_shared<DesktopDependencyCheck>(installed.http));

    // The manager's unit ids are set to the constants of the house ads, so both sides name the
    // same units.
    ApplovinMaxManager::_rewardedAdUnitID = HouseAdMediation::kRewardedUnit;
    ApplovinMaxManager::_interstitialAdUnitID = HouseAdMediation::kInterstitialUnit;
    ApplovinMaxManager::_bannerAdUnitId = HouseAdMediation::kBannerUnit;
    IAdMediationService::Set(std::make_shared<HouseAdMediation>());

    IWebRequestService::Set(std::make_shared<HttpWebRequests>(installed.http, TimeoutSetting(options.settings, "promotedGames", 10.0)));
    GamePromotionManager::defaultListAddress = AddressSetting(options.settings, "promotedGames", "url");
}

// Does nothing when no writer is installed.
void DesktopServices::Flush() {
    if (Current().writer) Current().writer->Flush();
}

void DesktopServices::Shutdown() {
    Installed& installed = Current();
    // Without a prior Install this returns early, so services set by other code, such as test
    // fakes, stay in place.
    if (!installed.writer && !installed.http) return;
    IFirebaseAnalyticsService::Set(nullptr);
    IFacebookAppEventService::Set(nullptr);
    IGameAnalyticsService::Set(nullptr);
    // If this drops the last reference to the crash handler, its destructor restores the former
    // signal handlers.
    ICrashReportService::Set(nullptr);
    IRemoteConfigService::Set(nullptr);
    ICloudStorageService::Set(nullptr);
    IDependencyCheckService::Set(nullptr);
    IAdMediationService::Set(nullptr);
    IWebRequestService::Set(nullptr);
    GamePromotionManager::defaultListAddress.clear();
    VelmoraFirebaseStorage::storageBucket.clear();
    // Stopped explicitly, since another holder of the shared pointer could keep the client alive
    // past the reset.
    if (installed.http) installed.http->Stop();
    installed.http.reset();
    installed.writer.reset();  // writes what is waiting, then stops
}
