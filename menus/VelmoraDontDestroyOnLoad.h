#pragma once
// The one object that lives for the whole run and keeps the host in immersive full-screen
// mode; a copy brought by a later load of its scene destroys itself at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class VelmoraDontDestroyOnLoad : public engine::Component {
public:
    inline static engine::Ref<VelmoraDontDestroyOnLoad> Instance;

    // Asks the host activity for the immersive system-interface flags; hosts without one
    // have nothing to set.
    void SetImmersive();

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    bool isDuplicate = false;
};
