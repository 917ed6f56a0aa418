#pragma once
// The social network's app events, as the Facebook subscriber logs them: a name, an optional
// value to sum and named text parameters (each name once). The desktop one writes them to the
// analytics files (FileFacebookAppEvents); until one is installed, calls go nowhere.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class IFacebookAppEventService {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    virtual ~IFacebookAppEventService() = default;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Parameters& parameters) = 0;

    static IFacebookAppEventService& Current();
    // Replaces the service; none restores the quiet default.
    static void Set(std::shared_ptr<IFacebookAppEventService> service);
};
