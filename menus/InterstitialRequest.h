#pragma once
// The interstitial that the level-end buttons ask for, with the chance and time cap of the
// "general" section's interstitial setup (0 and 0 without one).

class InterstitialRequest {
public:
    static void Send();
};
