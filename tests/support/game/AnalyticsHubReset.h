#pragma once
// Drops every subscriber of the analytics hub, so that a test starts and ends with nobody joined.
#include "services/AnalyticsBroadcaster.h"

inline void ClearAnalyticsHub() {
    using AB = AnalyticsBroadcaster;
    AB::DelegateLogAdEvent.Clear();
    AB::DelegateLogAdRevenue.Clear();
    for (auto& channel : AB::DelegateLogCustomEventList) channel.Clear();
    AB::DelegateLogEarnVirtualCurrency.Clear();
    AB::DelegateLogSpendVirtualCurrency.Clear();
    AB::DelegateLogCustomError.Clear();
    AB::DelegateSetUserProperties.Clear();
}
