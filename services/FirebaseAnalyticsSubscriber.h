#pragma once
// Passes the analytics hub's calls on to Firebase Analytics and, for errors, to the crash
// reports. It joins the hub at once but sends nothing to analytics until the dependency check
// has reported Available; errors go to the crash reports from the start. The only subscriber
// for user properties and ad revenue. Made with std::make_shared (the check's answer holds it
// weakly).
#include <memory>
#include <string>

#include "services/AnalyticsBroadcaster.h"
#include "services/DependencyStatus.h"

class FirebaseAnalyticsSubscriber : public std::enable_shared_from_this<FirebaseAnalyticsSubscriber> {
public:
    using AB = AnalyticsBroadcaster;
    static constexpr const char* LOG_PREFIX = "FirebaseAnalyticsSubscriber: ";

    virtual ~FirebaseAnalyticsSubscriber() = default;

    AB::Task Init();
    AB::Task Destroy();
    AB::Task InitializeFirebase();

    void LogCustomEvent(const std::string& eventName, const std::string& itemName, float value,
                        const AB::NumericParams* additionalNumericParams, const AB::StringParams* additionalStringParams);
    void LogEarnVirtualCurrency(const std::string& itemCategory, const std::string& itemName,
                                const std::string& virtualCurrencyName, float value);
    void LogSpendVirtualCurrency(const std::string& itemCategory, const std::string& itemName,
                                 const std::string& virtualCurrencyName, float value);
    void LogAdEvent(AB::AdCondition adEvent, const AB::NumericParams* additionalNumericParams,
                    const AB::StringParams* additionalStringParams);
    void LogAdRevenueEvent(const std::string& adPlatform, const std::string& adSource, const std::string& adUnit,
                           const std::string& adFormat, const std::string& placement,
                           const std::string& networkPlacement, const std::string& countryCode, float value,
                           const AB::NumericParams* additionalNumericParams,
                           const AB::StringParams* additionalStringParams);
    void LogCustomError(AB::ErrorSeverity severity, const std::string& logMessage);
    void SetUserProperties(const AB::StringParams* additionalStringParams,
                           const AB::NumericParams* additionalNumericParams);

    bool IsFirebaseInitialized() const { return isFirebaseInitialized; }

private:
    void OnDependencies(DependencyStatus status);
    void SendEvent(const std::string& eventName, const std::string& itemName, float value,
                   const AB::NumericParams* numbers, const AB::StringParams* texts);
    void LogCurrency(const char* firebaseEvent, const std::string& itemCategory, const std::string& itemName,
                     const std::string& virtualCurrencyName, float value);

    bool isFirebaseInitialized = false;
};
