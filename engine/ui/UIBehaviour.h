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

protected:
    explicit UIBehaviour(unsigned kinds = 0);

private:
    static inline unsigned epochCounter = 1;

    unsigned kinds;
};

}  // namespace engine
