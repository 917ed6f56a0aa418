#pragma once
// The analytics service the Firebase subscriber reports to: events with ordered parameters,
// user properties and the collection switch. The desktop one writes what it is given to the
// analytics files (FileFirebaseAnalytics); until one is installed, calls go nowhere.
#include <memory>
#include <string>
#include <variant>
#include <vector>

class IFirebaseAnalyticsService {
public:
    struct Parameter {
        std::string name;
        std::variant<std::string, double> value;
    };

    virtual ~IFirebaseAnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;

    static IFirebaseAnalyticsService& Current();
    // Replaces the service; none restores the quiet default.
    static void Set(std::shared_ptr<IFirebaseAnalyticsService> service);
};
