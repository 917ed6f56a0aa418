#pragma once
// Account-wide totals recomputed from the saved state each time the main menu starts and
// reported to the account-wide achievements: completed maps, maps with every star, owned maps,
// the sign-in and the levels with three stars.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GeneralDataCollecter : public engine::Component {
public:
    // The collecter of the main menu; the map purchase reports through it.
    inline static engine::Ref<GeneralDataCollecter> instance;

    static constexpr int LevelsOfACompletedMap = 40;
    static constexpr int StarsOfAThreeStarMap = 120;

    void Awake() override { instance = this; }
    // Each report is its own update and save.
    void Start() override;

    // "compMap" (maps with 40 completed levels), then "comp3StarMap" (maps with 120 stars).
    void GetCompletedMapsCount();
    // "unlockedMap": the maps saved as purchased.
    virtual void UpdatePurchasedMaps();
    // "diff3Star": the 3-star levels of map 1 and of the purchased maps.
    void CountOfDiff3Star();
    // "loginfacebook" when the player has signed in with any account.
    void CheckForFacebookSingIn();
};
