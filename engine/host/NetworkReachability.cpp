/*
 * Decides reachability by walking the system's list of network interfaces until one qualifies,
 * without sending anything. One shared object answers through Current until Set replaces it.
 */
#include "engine/host/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

namespace {

// An interface that is up and running, is not the loopback one and has an address.
class SystemNetworkReachability : public NetworkReachability {
public:
    bool IsReachable() const override {
        ifaddrs* interfaces = nullptr;
        // A failed query counts as unreachable, and there is no list to free.
        if (getifaddrs(&interfaces) != 0) return false;
        bool reachable = false;
        for (ifaddrs* i = interfaces; i && !reachable; i = i->ifa_next) {
            // An entry may have no address, so this test must come before the family is read
            // below.
            if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
            const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
            const int family = i->ifa_addr->sa_family;
            // An interface is listed once per address, and entries of other families, such as
            // link-layer ones, do not count.
            reachable = up && (family == AF_INET || family == AF_INET6);
        }
        // The list belongs to this function; the loop ends through its condition rather than a
        // return, so this call is always reached.
        freeifaddrs(interfaces);
        return reachable;
    }
};

std::shared_ptr<NetworkReachability>& Installed() {
    static std::shared_ptr<NetworkReachability> reachability = std::make_shared<SystemNetworkReachability>();
    return reachability;
}

}  // namespace

const NetworkReachability& NetworkReachability::Current() { return *Installed(); }

void NetworkReachability::Set(std::shared_ptr<NetworkReachability> reachability) {
    Installed() = reachability ? std::move(reachability) : std::make_shared<SystemNetworkReachability>();
}

}  // namespace engine
