#pragma once
// The remote-configuration service the fetch and the sections use: defaults handed over
// before a fetch, a fetch and its activation, what the last fetch did, and the values by key
// (the activated configuration first, then the defaults). Completions come on the main thread.
// The desktop one reads a configuration document (DocumentRemoteConfig); until one is
// installed, a fetch succeeds with nothing new and only the defaults are known.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "services/ServiceTask.h"

class IRemoteConfigService {
public:
    enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
    enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

    struct ConfigInfo {
        LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
        engine::DateTime throttledEndTime;
        engine::DateTime fetchTime;  // UTC
    };

    using Values = std::map<std::string, std::string>;
    using TaskDone = std::function<void(const ServiceTask&)>;

    virtual ~IRemoteConfigService() = default;
    virtual void SetDefaultsAsync(const Values& defaults, TaskDone done) = 0;
    // cacheAgeSeconds 0: always asks the source.
    virtual void FetchAsync(int cacheAgeSeconds, TaskDone done) = 0;
    // activated: the fetched values replaced the active ones.
    virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;
    virtual ConfigInfo Info() const = 0;
    // The known keys (active and default) that begin with the prefix, in key order.
    virtual std::vector<std::string> GetKeysByPrefix(const std::string& prefix) const = 0;
    // The active value, else the default, else the empty text.
    virtual std::string GetValue(const std::string& key) const = 0;

    static IRemoteConfigService& Current();
    // Replaces the service; none restores the default one.
    static void Set(std::shared_ptr<IRemoteConfigService> service);
};
