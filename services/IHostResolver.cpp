/*
 * Resolves names through getaddrinfo on the calling thread and keeps the resolver in use behind a
 * mutex. Current returns shared ownership, so Set can swap the resolver while a lookup still runs
 * on the old one.
 */
#include "services/IHostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <mutex>

namespace {

class SystemHostResolver : public IHostResolver {
public:
    std::optional<HostEntry> GetHostEntry(const std::string& host) override {
        if (host.empty()) return std::nullopt;
        addrinfo hints{};
        // Asks for IPv4 and IPv6 addresses alike.
        hints.ai_family = AF_UNSPEC;
        // Without a socket type, getaddrinfo may list one address several times, once for each
        // type.
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_CANONNAME;
        addrinfo* found = nullptr;
        if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
        HostEntry entry;
        // Only the first entry carries the canonical name; without one the host stands in as it
        // was given.
        entry.HostName = found->ai_canonname ? found->ai_canonname : host;
        for (addrinfo* at = found; at; at = at->ai_next) {
            char text[INET6_ADDRSTRLEN] = {};
            const void* address = nullptr;
            if (at->ai_family == AF_INET) address = &reinterpret_cast<sockaddr_in*>(at->ai_addr)->sin_addr;
            else if (at->ai_family == AF_INET6) address = &reinterpret_cast<sockaddr_in6*>(at->ai_addr)->sin6_addr;
            // Entries of other families, or ones that cannot be written as text, are skipped, so
            // the list may end up empty although the lookup succeeded.
            if (!address || !inet_ntop(at->ai_family, address, text, sizeof text)) continue;
            if (std::find(entry.AddressList.begin(), entry.AddressList.end(), text) == entry.AddressList.end())
                entry.AddressList.emplace_back(text);
        }
        // The texts have been copied into entry by now, so the system's list can go.
        freeaddrinfo(found);
        return entry;
    }
};

struct Slot {
    std::mutex mutex;
    std::shared_ptr<IHostResolver> installed;
};

Slot& TheSlot() {
    // Never deleted, so the mutex stays usable while static objects are destroyed at exit.
    static Slot* slot = new Slot();
    return *slot;
}

}  // namespace

std::shared_ptr<IHostResolver> IHostResolver::Current() {
    static const std::shared_ptr<IHostResolver> system = std::make_shared<SystemHostResolver>();
    Slot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    // The pointer is copied under the lock, so a concurrent Set cannot release the resolver
    // between the test and the return.
    return slot.installed ? slot.installed : system;
}

void IHostResolver::Set(std::shared_ptr<IHostResolver> resolver) {
    Slot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    slot.installed = std::move(resolver);
}
