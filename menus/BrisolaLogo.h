#pragma once
// The product-logo scene: initialises the saved state once per run, records the version,
// fades in over 3 s, takes the sign-in road and leaves for "Story" (the first open of the
// game) or "MainMenu" after a 2 s pause and a 1 s fade. The sign-in decision belongs to the
// accounts' sign-in flow of the scene, which joins OnStartAuthentication; a scene without one
// goes on as a guest.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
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
    // The login menu of the sign-in flow; hidden when created and when the scene is left.
    engine::Ref<engine::GameObject> loginMenu;
    engine::Ref<engine::Image> faderImage;
    engine::Color fadeColor;

    void CheckConsentCondition();
    void ApproveTerms();
    // The scene's sign-in flow takes the decision; the last one joined answers.
    inline static engine::Event<void(BrisolaLogo&)> OnStartAuthentication;

    // The sign-in choice; without a sign-in flow in the scene the player goes on as a guest.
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
