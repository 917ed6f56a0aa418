#include "devtools/FPSCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Format.h"

REGISTER_COMPONENT(FPSCounter);

std::string FPSCounter::Text() const { return engine::Format("{0:0.00}", fps); }

void FPSCounter::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void FPSCounter::Start() {
    textColor.a = 1.0f;
    frameCount = 0;
    totalDeltaTime = 0.0f;
}

// The frame's real duration: a paused game still draws its frames.
void FPSCounter::Update() {
    ++frameCount;
    totalDeltaTime += engine::Time::unscaledDeltaTime();
    if (frameCount < frameCountThreshold) return;
    // Frames that took no time at all (a stepped headless run) give no figure.
    if (totalDeltaTime > 0.0f) fps = float(frameCount) / totalDeltaTime;
    frameCount = 0;
    totalDeltaTime = 0.0f;
}
