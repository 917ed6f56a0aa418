#pragma once
// Keeps the game full screen on Android: when started and whenever the app gains focus it
// asks the host activity's window for the immersive system-interface flags. Hosts without
// that activity have nothing to set.
#include "engine/core/Component.h"

class AndroidImmersiveMode : public engine::Component {
public:
    // Layout stable, hide navigation, full screen, immersive sticky.
    static constexpr int kSystemUiVisibility = 256 + 512 + 1024 + 2 + 4 + 4096;

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void SetImmersive();
};
