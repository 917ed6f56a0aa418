#pragma once
// What game data needs of the services folder above it: its analytics reports (a custom event,
// a text user property) and the content test variant of the remote "general" section. The
// services library fills these in when it registers; until then reports go nowhere and no test
// variant is set.
#include <functional>
#include <string>

class ServiceLink {
public:
    using CustomEvent = std::function<void(const std::string& eventName, const std::string& itemName, float value)>;
    using UserProperty = std::function<void(const std::string& propertyName, const std::string& propertyValue)>;
    // ABTestVariantId of the "general" section while it is registered and enabled, else -1.
    using TestVariant = std::function<int()>;

    static void SetAnalytics(CustomEvent customEvent, UserProperty userProperty) {
        Links().customEvent = std::move(customEvent);
        Links().userProperty = std::move(userProperty);
    }
    static void SetTestVariant(TestVariant testVariant) { Links().testVariant = std::move(testVariant); }

    static void LogCustomEvent(const std::string& eventName, const std::string& itemName, float value) {
        if (Links().customEvent) Links().customEvent(eventName, itemName, value);
    }
    static void SetUserProperties(const std::string& propertyName, const std::string& propertyValue) {
        if (Links().userProperty) Links().userProperty(propertyName, propertyValue);
    }
    static int ContentTestVariant() { return Links().testVariant ? Links().testVariant() : -1; }

private:
    struct Installed {
        CustomEvent customEvent;
        UserProperty userProperty;
        TestVariant testVariant;
    };
    static Installed& Links() {
        static Installed links;
        return links;
    }
};
