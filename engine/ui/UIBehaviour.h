#pragma once
// The base of every interface component. It tells the canvas walk what a component is
// without a cast per question, and reads the "enabled" flag every widget may author.
#include <typeinfo>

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

    // The component as an interface component, or none. One dynamic_cast per dynamic type,
    // ever: the answer is cached by type, so the canvas walk pays a table look-up per
    // component instead of a cast.
    static UIBehaviour* Cast(Component* component) {
        if (!component) return nullptr;
        const std::type_info* t = &typeid(*component);
        if (t == lastType) return lastIsUi ? static_cast<UIBehaviour*>(component) : nullptr;
        return CastSlow(component, t);
    }
    static const UIBehaviour* Cast(const Component* component) { return Cast(const_cast<Component*>(component)); }
    // Counts every interface component made or destroyed: caches of an object's interface
    // parts are valid while it stays the same.
    static unsigned Epoch() { return epochCounter; }

    ~UIBehaviour() override;

    // Reads "enabled"; every widget's Configure runs this first.
    void Configure(const FieldReader& fields) override;

protected:
    explicit UIBehaviour(unsigned kinds = 0);

private:
    static UIBehaviour* CastSlow(Component* component, const std::type_info* type);
    static inline const std::type_info* lastType = nullptr;
    static inline bool lastIsUi = false;
    static inline unsigned epochCounter = 1;

    unsigned kinds;
};

}  // namespace engine
