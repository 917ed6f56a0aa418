#pragma once
// Plain web requests by address (the promoted-games list and its pictures): the answer comes
// back on the main thread, once, whether it succeeded or failed. The desktop one speaks HTTP(S)
// with a bounded time and size (HttpWebRequests); until one is installed every request fails.
#include <functional>
#include <memory>
#include <string>

class IWebRequestService {
public:
    struct Answer {
        bool ok = false;
        std::string body;
        std::string error;  // why it failed
    };
    using Done = std::function<void(const Answer&)>;

    virtual ~IWebRequestService() = default;
    // More than maxBytes is a failure.
    virtual void Get(const std::string& url, size_t maxBytes, Done done) = 0;

    static IWebRequestService& Current();
    // Replaces the service; none restores the default (every request fails).
    static void Set(std::shared_ptr<IWebRequestService> service);
};
