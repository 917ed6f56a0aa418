/*
 * Takes the remote values through a chain of asynchronous steps: dependency check, defaults,
 * fetch, activation and then OnRemoteDataFetch, on which the sections merge. Start sets it off and
 * each completion begins the next step. Without a checker or with dependencies unavailable the
 * chain stops, and the sections keep the values they loaded themselves. Callbacks that continue on
 * this component hold a Ref and do nothing once it is destroyed.
 */
#include "services/VelmoraFirebaseRemoteConfig.h"

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "services/IRemoteConfigService.h"
#include "services/VelmoraFirebaseDependencyChecker.h"

REGISTER_COMPONENT(VelmoraFirebaseRemoteConfig);

namespace {

constexpr const char* kLog = "VelmoraFirebaseRemoteConfig: ";

void Say(const std::string& line, engine::LogLevel level = engine::LogLevel::Info) {
    engine::Log::Write(level, kLog + line);
}

}  // namespace

// A function-local static, so the map exists from its first use, whichever component wakes first.
std::map<std::string, std::string>& VelmoraFirebaseRemoteConfig::Defaults() {
    static std::map<std::string, std::string> defaults{{"dummy", "FALSE"}};
    return defaults;
}

void VelmoraFirebaseRemoteConfig::ResetDefaults() {
    Defaults().clear();
    Defaults()["dummy"] = "FALSE";
}

void VelmoraFirebaseRemoteConfig::ResetState() {
    ResetDefaults();
    OnRemoteDataFetch.Clear();
}

std::vector<std::string> VelmoraFirebaseRemoteConfig::GetKeysByPrefix(const std::string& prefix) {
    return IRemoteConfigService::Current().GetKeysByPrefix(prefix);
}

void VelmoraFirebaseRemoteConfig::Start() {
    VelmoraFirebaseDependencyChecker* checker = VelmoraFirebaseDependencyChecker::Instance();
    if (!checker) return;
    engine::Ref<VelmoraFirebaseRemoteConfig> self(this);
    checker->CheckAndFixDependenciesAsync(
        [self](DependencyStatus status) {
            if (self) self->OnDependencies(status);
        },
        false);
}

void VelmoraFirebaseRemoteConfig::OnDependencies(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        engine::Log::Error(std::string(kLog) + "Could not resolve all Firebase dependencies: " + ToString(status));
        return;
    }
    engine::Ref<VelmoraFirebaseRemoteConfig> self(this);
    // Passes on the defaults as collected up to now. The fetch starts from the completion,
    // whatever its outcome, so it never overtakes this step.
    IRemoteConfigService::Current().SetDefaultsAsync(Defaults(), [self](const ServiceTask&) {
        if (!self) return;
        engine::Log::Info("RemoteConfig configured and ready!");
        self->Fetch();
    });
}

void VelmoraFirebaseRemoteConfig::Fetch() {
    Say("Fetching data...");
    engine::Ref<VelmoraFirebaseRemoteConfig> self(this);
    IRemoteConfigService::Current().FetchAsync(0, [self](const ServiceTask& task) {
        if (self) self->FetchComplete(task);
    });
}

void VelmoraFirebaseRemoteConfig::FetchComplete(const ServiceTask& task) {
    if (task.IsCanceled()) Say("Fetch canceled.");
    else if (task.IsFaulted()) Say("Fetch encountered an error.", engine::LogLevel::Warning);
    else Say("Fetch completed successfully!");

    // The task only chose the log line above; whether the values are activated depends on the
    // status the service itself reports.
    IRemoteConfigService& service = IRemoteConfigService::Current();
    const IRemoteConfigService::ConfigInfo info = service.Info();
    using Status = IRemoteConfigService::LastFetchStatus;
    using Reason = IRemoteConfigService::FetchFailureReason;
    switch (info.lastFetchStatus) {
        case Status::Pending: Say("Latest Fetch call still pending."); break;
        case Status::Failure:
            if (info.lastFetchFailureReason == Reason::Throttled)
                Say("Fetch throttled until " + info.throttledEndTime.ToIsoString(), engine::LogLevel::Warning);
            else if (info.lastFetchFailureReason == Reason::Error)
                Say("Fetch failed for unknown reason", engine::LogLevel::Warning);
            break;
        case Status::Success:
            // The event waits for activation, so that sections reading GetValue in their merge
            // meet the activated values. The flag passed in is not examined. fetchTime is copied
            // because info ends with this method.
            service.ActivateAsync([fetchTime = info.fetchTime](bool) {
                Say(engine::Format("Remote data loaded and ready (last fetch time {0}).", fetchTime.ToIsoString()));
                if (OnRemoteDataFetch) OnRemoteDataFetch.Invoke();
            });
            break;
    }
    // Reached on every outcome. The collected defaults went to the service before the fetch, so
    // the rest of the chain no longer reads them.
    ResetDefaults();
}
