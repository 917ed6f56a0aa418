/*
 * Runs each name lookup on a detached thread and waits for it only up to the time limit. Thread
 * and waiter share one Lookup through a shared_ptr, so a late answer still has somewhere to land
 * and is then dropped. A single mutex is held for a whole pass over the hosts, so another caller,
 * even of IpList, waits until it ends. The async form runs the same pass on a worker and posts the
 * outcome to the main thread.
 */
#include "services/ResolveIpAddress.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/MainThreadQueue.h"

namespace {

struct Shared {
    // Recursive because DoGetHostEntry holds it while TryToResolveHost locks it again; its
    // callback also runs under it and may call IpList.
    std::recursive_mutex lookups;  // one lookup at a time
    std::optional<HostEntry> ipList;
};

Shared& State() {
    // Never deleted, so a worker still running at exit does not meet a destroyed mutex.
    static Shared* state = new Shared();
    return *state;
}

// A lookup that may outlive the wait for it: the thread keeps what it writes to.
struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::optional<HostEntry> entry;
};

}  // namespace

std::optional<HostEntry> ResolveIpAddress::IpList() {
    std::lock_guard lock(State().lookups);
    return State().ipList;
}

bool ResolveIpAddress::TryToResolveHost(ResolveState& ioContext, int millisecond_time_out) {
    std::lock_guard lock(State().lookups);
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host = ioContext.hostName, resolver = IHostResolver::Current()] {
        std::optional<HostEntry> entry = resolver->GetHostEntry(host);
        std::lock_guard done(lookup->mutex);
        lookup->entry = std::move(entry);
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();

    std::unique_lock wait(lookup->mutex);
    // A negative limit counts as 0. The predicate catches an answer that came before the wait
    // began and ignores spurious wake-ups.
    if (!lookup->done.wait_for(wait, std::chrono::milliseconds(std::max(0, millisecond_time_out)),
                               [&] { return lookup->finished; })) {
        ioContext.Result = ResolveType::Timeout;
        return false;
    }
    State().ipList = lookup->entry;
    ioContext.resolvedIPs = lookup->entry;
    if (!lookup->entry || lookup->entry->AddressList.empty()) {
        ioContext.Result = ResolveType::InvalidHost;
        return false;
    }
    ioContext.Result = ResolveType::Completed;
    return true;
}

void ResolveIpAddress::DoGetHostEntry(const std::vector<std::string>& hostNameOrAddresses, const Callback& callback,
                                      int millisecond_time_out) {
    std::lock_guard lock(State().lookups);
    State().ipList.reset();
    for (size_t i = 0; i < hostNameOrAddresses.size(); ++i) {
        // A timeout leaves ipList untouched, so without this the callback could receive an earlier
        // host's entry.
        State().ipList.reset();
        ResolveState state(hostNameOrAddresses[i]);
        if (TryToResolveHost(state, millisecond_time_out)) {
            if (callback) callback(State().ipList, static_cast<int>(i));
            return;
        }
    }
    if (callback) callback(State().ipList, -1);
}

void ResolveIpAddress::DoGetHostEntryAsync(std::vector<std::string> hostNameOrAddresses, Callback callback,
                                           int millisecond_time_out) {
    std::thread([hosts = std::move(hostNameOrAddresses), callback = std::move(callback), millisecond_time_out] {
        DoGetHostEntry(
            hosts,
            [callback](const std::optional<HostEntry>& entry, int index) {
                if (callback) engine::MainThreadQueue::Post([callback, entry, index] { callback(entry, index); });
            },
            millisecond_time_out);
    }).detach();
}
