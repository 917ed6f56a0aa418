/*
 * Moves values through three maps: FetchSucceeded stages them in fetched, ActivateAsync copies
 * them to active, and lookups read active before defaults. State changes at once, while
 * completions are posted to the main thread.
 */
#include "services/InMemoryRemoteConfig.h"

#include <set>

#include "engine/core/MainThreadQueue.h"

namespace {

void Later(const IRemoteConfigService::TaskDone& done, ServiceTask task) {
    if (done) engine::MainThreadQueue::Post([done, task] { done(task); });
}

}  // namespace

void InMemoryRemoteConfig::SetDefaultsAsync(const Values& newDefaults, TaskDone done) {
    // Replaces the whole map; earlier defaults missing from the new one are gone.
    defaults = newDefaults;
    Later(done, ServiceTask::Done());
}

void InMemoryRemoteConfig::FetchAsync(int, TaskDone done) {
    // Stages the active values again, so the next activation finds no difference and reports
    // false.
    FetchSucceeded(active);
    Later(done, ServiceTask::Done());
}

void InMemoryRemoteConfig::ActivateAsync(std::function<void(bool activated)> done) {
    // Must be worked out before active is overwritten. With fetched {a=2} over active {a=1} it is
    // true; activating again without a fetch gives false, because hasFetched was cleared.
    const bool activated = hasFetched && fetched != active;
    if (hasFetched) active = fetched;
    hasFetched = false;
    if (done) engine::MainThreadQueue::Post([done, activated] { done(activated); });
}

void InMemoryRemoteConfig::FetchSucceeded(Values values) {
    fetched = std::move(values);
    hasFetched = true;
    info.lastFetchStatus = LastFetchStatus::Success;
    info.fetchTime = engine::DateTime::UtcNow();
}

void InMemoryRemoteConfig::FetchFailed(FetchFailureReason reason) {
    // Staged values and fetchTime stay untouched, so an earlier successful fetch can still be
    // activated.
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = reason;
}

std::vector<std::string> InMemoryRemoteConfig::GetKeysByPrefix(const std::string& prefix) const {
    std::set<std::string> keys;
    // Maps are sorted, so matching keys sit together from lower_bound on and the loop stops at the
    // first mismatch. The set merges keys present in both maps; an empty prefix matches all.
    for (const Values* values : {&active, &defaults})
        for (auto it = values->lower_bound(prefix); it != values->end() && it->first.compare(0, prefix.size(), prefix) == 0;
             ++it)
            keys.insert(it->first);
    return {keys.begin(), keys.end()};
}

std::string InMemoryRemoteConfig::GetValue(const std::string& key) const {
    // An active value that is empty still hides the default.
    if (auto it = active.find(key); it != active.end()) return it->second;
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    return {};
}
