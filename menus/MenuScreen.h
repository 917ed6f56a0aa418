#pragma once
// The base of every screen below a scene's "MenuCanvas": shows and hides itself by fading its
// canvas group's opacity on real time, so screens move while the game is paused.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "presentation/SimpleTween/Delegates.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine
namespace SimpleTween {
class Tween;
}

class MenuScreen : public engine::Component {
public:
    enum class TransitionDirection { Forward = 0, Back = 1 };

    // The back key acts while this screen is the current one.
    bool BackButtonEnabled = true;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> rectXfm;
    std::shared_ptr<SimpleTween::Tween> alphaTween;
    std::shared_ptr<SimpleTween::Tween> posTween;

    engine::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }

    // The creation step: takes the canvas group and rectangle, starts transparent and inert.
    // Subclasses with a creation step of their own run this one first.
    void Awake() override;
    // fade in seconds (0: at once). The callback runs when the fade has ended.
    virtual void Show(float fade, TransitionDirection direction, SimpleTween::Callback callback);
    // Runs right after a show has started its fade.
    virtual void OnShow() {}
    virtual void Hide(float fade, TransitionDirection direction, SimpleTween::Callback callback);
    // Runs right after a hide has started its fade.
    virtual void OnHide() {}

    void Configure(const engine::FieldReader& fields) override;

private:
    void RemoveTweens();
    engine::CanvasGroup& Group();
};
