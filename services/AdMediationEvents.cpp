/*
 * Empties the static events, which outlive the objects subscribed to them and would otherwise
 * still call handlers from the previous run.
 */
#include "services/AdMediationEvents.h"

void AdMediationEvents::Clear() {
    OnSdkInitializedEvent.Clear();
    // The events are grouped by handler signature, because a loop can only hold pointers of one
    // type. A newly declared event has to be added here by hand.
    for (AdEvent* e : {&Rewarded::OnAdLoadedEvent, &Rewarded::OnAdDisplayedEvent, &Rewarded::OnAdClickedEvent,
                       &Rewarded::OnAdHiddenEvent, &Rewarded::OnAdRevenuePaidEvent, &Interstitial::OnAdLoadedEvent,
                       &Interstitial::OnAdDisplayedEvent, &Interstitial::OnAdClickedEvent,
                       &Interstitial::OnAdHiddenEvent, &Interstitial::OnAdRevenuePaidEvent, &Banner::OnAdLoadedEvent,
                       &Banner::OnAdClickedEvent, &Banner::OnAdExpandedEvent, &Banner::OnAdCollapsedEvent,
                       &Banner::OnAdRevenuePaidEvent})
        e->Clear();
    for (LoadFailedEvent* e :
         {&Rewarded::OnAdLoadFailedEvent, &Interstitial::OnAdLoadFailedEvent, &Banner::OnAdLoadFailedEvent})
        e->Clear();
    Rewarded::OnAdDisplayFailedEvent.Clear();
    Interstitial::OnAdDisplayFailedEvent.Clear();
    Rewarded::OnAdReceivedRewardEvent.Clear();
}
