#pragma once
// Resolves the first of several host names within a time limit. Lookups share the last
// answer (ipList), so they never run at the same time: a second one waits for the first.
//   ResolveIpAddress::DoGetHostEntry({"a.example", "localhost"}, [](auto& entry, int index) {...}, 2000);
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/IHostResolver.h"

class ResolveIpAddress {
public:
    enum class ResolveType { Pending = 0, Completed = 1, InvalidHost = 2, Timeout = 3 };

    class ResolveState {
    public:
        explicit ResolveState(std::string host) : hostName(std::move(host)) {}
        std::string hostName;
        std::optional<HostEntry> resolvedIPs;
        ResolveType Result = ResolveType::Pending;

        const std::string& host() const { return hostName; }
        const std::optional<HostEntry>& IPs() const { return resolvedIPs; }
    };

    // The entry (none when nothing resolved) and the index of the host that resolved, or -1.
    using Callback = std::function<void(const std::optional<HostEntry>& entry, int index)>;

    // Tries the hosts in order and calls back on the first success, or with -1 after the last.
    static void DoGetHostEntry(const std::vector<std::string>& hostNameOrAddresses, const Callback& callback,
                               int millisecond_time_out);
    // The same on a worker thread; returns at once and calls back on the main thread.
    static void DoGetHostEntryAsync(std::vector<std::string> hostNameOrAddresses, Callback callback,
                                    int millisecond_time_out);
    // One lookup that ends at the latest after the time limit (Timeout then).
    static bool TryToResolveHost(ResolveState& ioContext, int millisecond_time_out);

    // The last answer of the name service.
    static std::optional<HostEntry> IpList();
};
