#pragma once
// The product-logo scene: initialises the saved state once per run, records the version,
// fades in over 3 s, takes the sign-in road and leaves for "Story" (the first open of the
// game) or "MainMenu" after a 2 s pause and a 1 s fade.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Image;
}

class BrisolaLogo : public engine::Component {
public:
    static constexpr float FadeInSeconds = 3.0f;
    static constexpr float PauseSeconds = 2.0f;
    static constexpr float FadeOutSeconds = 1.0f;

    engine::Ref<engine::GameObject> loading;    // shown when the scene is left
    engine::Ref<engine::GameObject> termsPopUp;
    engine::Ref<engine::Image> faderImage;
    engine::Color fadeColor;

    void CheckConsentCondition();
    void ApproveTerms();
    // The sign-in choice; until the accounts are in, every player goes on as a guest.
    void StartAuthentication();
    void StartSceneChange();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;

private:
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    void TweenFader(float seconds, void (BrisolaLogo::*then)());
    void LoadNextScene();
};
