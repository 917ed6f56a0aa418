#pragma once
// Whether the device can reach a network at all (not whether a given server answers). The
// default asks the system for an interface that is up, other than the loopback one; tests
// install a FixedNetworkReachability.
#include <memory>

namespace engine {

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual bool IsReachable() const = 0;

    static const NetworkReachability& Current();
    // Replaces the answer; none restores the system's.
    static void Set(std::shared_ptr<NetworkReachability> reachability);
};

class FixedNetworkReachability : public NetworkReachability {
public:
    explicit FixedNetworkReachability(bool reachable) : reachable(reachable) {}
    bool IsReachable() const override { return reachable; }

private:
    bool reachable;
};

}  // namespace engine
