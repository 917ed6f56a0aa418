#pragma once
// A scroll view: the content rectangle moves inside the viewport (its own rectangle when
// none is set) by dragging, the wheel and the scroll bars. normalizedPosition is (0, 0) at
// the bottom-left end of the content and (1, 1) at the top-right; setting it moves the
// content. Movement: Unrestricted, Elastic (pulled back after a drag past the edges) or
// Clamped. With inertia, the content goes on after a release and slows down by
// decelerationRate per second. onValueChanged is raised with the normalized position
// whenever the content moved, in LateUpdate. Linked scroll bars follow the content and move
// it when they are operated. Time is the real (unscaled) frame time.
#include "engine/core/Ref.h"
#include "engine/events/InterfaceEvent.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Vector2 velocity;
    InterfaceEvent<Vector2> onValueChanged;

    Scrollbar* horizontalScrollbar() const { return hBar.Get(); }
    Scrollbar* verticalScrollbar() const { return vBar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* bar);
    void SetVerticalScrollbar(Scrollbar* bar);

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    bool dragging() const { return isDragging; }
    void StopMovement() { velocity = Vector2::zero(); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    // Neither moves nor reports while hidden (see UIBehaviour::IsHidden).
    void LateUpdate() override;
    void OnCanvasGroupChanged() override { PauseWhileHidden(); }

private:
    RectTransform* ViewRect();
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(float value, int axis);
    float Normalized(int axis);
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();
    void LinkBars(bool link);

    Ref<Scrollbar> hBar;
    Ref<Scrollbar> vBar;
    int hListener = 0;
    int vListener = 0;
    bool isDragging = false;
    bool updatingBars = false;
    Vector2 pointerStartLocal;
    Vector2 contentStartPosition;
    Rect viewBounds;
    Rect contentBounds;
    Rect prevViewBounds;
    Rect prevContentBounds;
    Vector2 prevPosition;
    bool hasPrev = false;
};

}  // namespace engine
