#pragma once
// A remote configuration held in memory: defaults, a staged document that a fetch takes and
// an activation makes current. The base of the desktop document reader, and what a run has
// while no service is installed (its fetch finds no document and succeeds with nothing new).
#include "services/IRemoteConfigService.h"

class InMemoryRemoteConfig : public IRemoteConfigService {
public:
    void SetDefaultsAsync(const Values& defaults, TaskDone done) override;
    void FetchAsync(int cacheAgeSeconds, TaskDone done) override;
    void ActivateAsync(std::function<void(bool activated)> done) override;
    ConfigInfo Info() const override { return info; }
    std::vector<std::string> GetKeysByPrefix(const std::string& prefix) const override;
    std::string GetValue(const std::string& key) const override;

protected:
    // A fetch that read its document: the values wait for the activation.
    void FetchSucceeded(Values values);
    void FetchFailed(FetchFailureReason reason);

    Values defaults;
    Values fetched;
    Values active;
    bool hasFetched = false;
    ConfigInfo info;
};
