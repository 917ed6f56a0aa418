#pragma once
// Name resolution for the network utilities: the host entry of a name or address, looked up
// on the calling thread (it may take long: callers bound it with a time limit). The default
// asks the system's resolver; tests install their own.
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct HostEntry {
    std::string HostName;
    std::vector<std::string> Aliases;
    std::vector<std::string> AddressList;  // texts such as "127.0.0.1" and "::1"
};

class IHostResolver {
public:
    virtual ~IHostResolver() = default;
    // None when the lookup failed.
    virtual std::optional<HostEntry> GetHostEntry(const std::string& hostNameOrAddress) = 0;

    // Shared, so that a lookup still running on a worker keeps its resolver.
    static std::shared_ptr<IHostResolver> Current();
    // Replaces the resolver; none restores the system's.
    static void Set(std::shared_ptr<IHostResolver> resolver);
};
