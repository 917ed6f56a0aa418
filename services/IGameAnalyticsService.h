#pragma once
// The GameAnalytics service as its subscriber uses it: start-up, design, resource, error and
// ad events. The desktop one writes them to the analytics files (FileGameAnalytics); until
// one is installed, calls go nowhere.
#include <cstdint>
#include <memory>
#include <string>

class IGameAnalyticsService {
public:
    enum class GAResourceFlowType : int32_t { Source = 1, Sink = 2 };
    enum class GAErrorSeverity : int32_t { Undefined = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };
    enum class GAAdAction : int32_t { Undefined = 0, Show = 2, RewardReceived = 4, Request = 5 };
    enum class GAAdType : int32_t { RewardedVideo = 2, Interstitial = 4 };

    virtual ~IGameAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void NewDesignEvent(const std::string& eventId, float value) = 0;
    virtual void NewResourceEvent(GAResourceFlowType flowType, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
    virtual void NewErrorEvent(GAErrorSeverity severity, const std::string& message) = 0;
    virtual void NewAdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                            const std::string& adPlacement) = 0;

    static IGameAnalyticsService& Current();
    // Replaces the service; none restores the quiet default.
    static void Set(std::shared_ptr<IGameAnalyticsService> service);

    static const char* NameOf(GAResourceFlowType value);
    static const char* NameOf(GAErrorSeverity value);
    static const char* NameOf(GAAdAction value);
    static const char* NameOf(GAAdType value);
};
