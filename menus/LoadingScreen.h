#pragma once
// The loading pop-up shown before a scene change: from its second enabling on (the first is
// the scene load, before the menu system hides it) it asks for the loading banner and fills
// its bar over 2 s of game time; the banner is released whenever it is hidden.
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "menus/PopUpMenu.h"

namespace engine {
class Image;
}

class LoadingScreen : public PopUpMenu {
public:
    static constexpr float FillSeconds = 2.0f;

    engine::Ref<engine::Image> loadingBar;
    bool startFirstTime = false;
    bool isBannerActive = false;

    // Each frame closes the remaining gap by the elapsed fraction of overTime.
    engine::Routine FillTheBar(float overTime);
    // One frame of such a fill, elapsed seconds after its start.
    static void FillStep(engine::Image* bar, float elapsed, float overTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
