#pragma once
// The base of every interface component. It tells the canvas walk what a component is
// without a cast per question, and reads the "enabled" flag every widget may author.
#include "engine/core/Component.h"

namespace engine {

class UIBehaviour : public Component {
public:
    enum Kind : unsigned {
        kRectTransform = 1u << 0,
        kGraphic = 1u << 1,
        kCanvasGroup = 1u << 2,
        kClipper = 1u << 3,  // Mask, RectMask2D
        kCanvas = 1u << 4,
        kSelectable = 1u << 5,
    };
    unsigned UiKinds() const { return kinds; }
    bool IsActive() const { return isActiveAndEnabled(); }
    // A Mask with showMaskGraphic off.
    virtual bool HidesOwnGraphic() const { return false; }

    // The component as an interface component, or none (a table look-up by type number).
    static UIBehaviour* Cast(Component* component) { return ComponentCast<UIBehaviour>(component); }
    static const UIBehaviour* Cast(const Component* component) { return ComponentCast<UIBehaviour>(component); }
    // Counts every interface component made or destroyed: caches of an object's interface
    // parts are valid while it stays the same.
    static unsigned Epoch() { return epochCounter; }

    ~UIBehaviour() override;

    // Reads "enabled"; every widget's Configure runs this first.
    void Configure(const FieldReader& fields) override;

    // The canvas groups or canvases over the object changed what they allow, or the object
    // moved under others: widgets that follow them (tints, layout, scrolling) take it here.
    // Only components whose OnEnable has run hear it.
    virtual void OnCanvasGroupChanged() {}
    // Tells the enabled interface components of an object's active subtree.
    static void AnnounceGroupChange(GameObject& object);
    // Nothing of the object is drawn: a canvas group over it has alpha 0, or it lies below
    // canvases and none of them is enabled.
    bool IsHidden() const;

protected:
    explicit UIBehaviour(unsigned kinds = 0);
    // Leaves the frame passes while hidden; true when hidden. Widgets whose per-frame work
    // only matters on screen run it from OnEnable and OnCanvasGroupChanged.
    bool PauseWhileHidden();

private:
    void AfterMove() override { OnCanvasGroupChanged(); }

    static inline unsigned epochCounter = 1;

    unsigned kinds;
};

}  // namespace engine
