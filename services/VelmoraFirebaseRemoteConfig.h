#pragma once
// Connects the remote-configuration sections to the remote-configuration service: the
// sections' values become the service's defaults, the configuration is fetched once when the
// component starts (after the dependency check), activated, and OnRemoteDataFetch tells the
// sections that fresh values can be read. All of it continues on the main thread.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "services/DependencyStatus.h"
#include "services/ServiceTask.h"

class VelmoraFirebaseRemoteConfig : public engine::Component {
public:
    using OnRemoteDataFetchDelegate = engine::Event<>;

    inline static OnRemoteDataFetchDelegate OnRemoteDataFetch;

    // Sets every entry into the defaults (a later entry for a key replaces the earlier one).
    template <class Values>
    static void AddToDefaults(const Values& valuesToAdd) {
        for (const auto& [key, value] : valuesToAdd) Defaults()[key] = value;
    }
    static std::vector<std::string> GetKeysByPrefix(const std::string& prefix);
    // The defaults handed to the service before the fetch: one entry "dummy" -> "FALSE" at start.
    static std::map<std::string, std::string>& Defaults();
    // The defaults back to their one entry and no listeners, as a new run has (tests).
    static void ResetState();

    void Start() override;

private:
    void OnDependencies(DependencyStatus status);
    void Fetch();
    void FetchComplete(const ServiceTask& task);
    static void ResetDefaults();
};
