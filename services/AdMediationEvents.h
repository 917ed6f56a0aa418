#pragma once
// What the ad-mediation service reports, as class-level events raised on the main thread: the
// service's start, and per ad format the load, display, click, hide, reward and revenue of the
// ad of one ad unit. An event without ad information passes none.
#include <optional>
#include <string>

#include "engine/events/Event.h"

// One ad as the service describes it; each text may be none.
struct AdInfo {
    double Revenue = 0.0;  // may be negative (unknown)
    std::optional<std::string> RevenuePrecision;
    std::optional<std::string> DspName;
    std::optional<std::string> NetworkName;
    std::optional<std::string> NetworkPlacement;
    std::optional<std::string> AdUnitIdentifier;
    std::optional<std::string> AdFormat;
    std::optional<std::string> Placement;
};

struct AdErrorInfo {
    int Code = 0;
    std::string Message;
};

struct AdReward {
    std::string Label;
    int Amount = 0;
};

class AdMediationEvents {
public:
    using AdEvent = engine::Event<const std::string& /*adUnitId*/, const AdInfo*>;
    using LoadFailedEvent = engine::Event<const std::string& /*adUnitId*/, const AdErrorInfo&>;
    using DisplayFailedEvent = engine::Event<const std::string& /*adUnitId*/, const AdErrorInfo&, const AdInfo*>;
    using RewardEvent = engine::Event<const std::string& /*adUnitId*/, const AdReward&, const AdInfo*>;

    inline static engine::Event<> OnSdkInitializedEvent;

    struct Rewarded {
        inline static AdEvent OnAdLoadedEvent;
        inline static LoadFailedEvent OnAdLoadFailedEvent;
        inline static AdEvent OnAdDisplayedEvent;
        inline static DisplayFailedEvent OnAdDisplayFailedEvent;
        inline static AdEvent OnAdClickedEvent;
        inline static AdEvent OnAdHiddenEvent;
        inline static RewardEvent OnAdReceivedRewardEvent;
        inline static AdEvent OnAdRevenuePaidEvent;
    };
    struct Interstitial {
        inline static AdEvent OnAdLoadedEvent;
        inline static LoadFailedEvent OnAdLoadFailedEvent;
        inline static AdEvent OnAdDisplayedEvent;
        inline static DisplayFailedEvent OnAdDisplayFailedEvent;
        inline static AdEvent OnAdClickedEvent;
        inline static AdEvent OnAdHiddenEvent;
        inline static AdEvent OnAdRevenuePaidEvent;
    };
    struct Banner {
        inline static AdEvent OnAdLoadedEvent;
        inline static LoadFailedEvent OnAdLoadFailedEvent;
        inline static AdEvent OnAdClickedEvent;
        inline static AdEvent OnAdExpandedEvent;
        inline static AdEvent OnAdCollapsedEvent;
        inline static AdEvent OnAdRevenuePaidEvent;
    };

    // Drops every handler (a new run of the game).
    static void Clear();
};
