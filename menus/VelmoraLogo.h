#pragma once
// The maker's splash of the first scene: the fader clears over 2 s, 2 s later the loading
// text shows and the fader returns over 1 s, then "BrisolaLogo" loads.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Image;
}

class VelmoraLogo : public engine::Component {
public:
    static constexpr float FadeInSeconds = 2.0f;
    static constexpr float PauseSeconds = 2.0f;
    static constexpr float FadeOutSeconds = 1.0f;

    engine::Ref<engine::GameObject> loadingText;  // "LoadingText"
    engine::Ref<engine::Image> faderImage;        // the image of "Fader"
    engine::Color fadeColor;

    void Awake() override;
    void Start() override;

private:
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    void FadeTo(float alpha, float seconds, void (VelmoraLogo::*then)());
    void StartFadeOut();
    void LoadNextScene();
};
