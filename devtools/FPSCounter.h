#pragma once
// The frame-rate label of the tester panel: counts frames and their real durations, and every
// frameCountThreshold frames sets fps to frames / seconds. The developer screens draw it.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

class FPSCounter : public engine::Component {
public:
    int frameCountThreshold = 100;
    engine::Color textColor;
    int fontSize = 42;  // not used for drawing: the label's size follows the screen
    int frameCount = 0;
    float totalDeltaTime = 0.0f;
    float fps = 0.0f;

    // fps as the label shows it: "0.00".
    std::string Text() const;

    void Awake() override;
    void Start() override;
    void Update() override;
};
