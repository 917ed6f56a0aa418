#pragma once
// The base of every kitchen station: its slot kind, the image the pointer hits and the lock
// that keeps that image's hit-test flag as it is. The station's parent object is its root.
#include "data/SlotType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class Cell : public engine::Component {
public:
    SlotType slotType = SlotType::None;
    engine::Ref<engine::Image> imageOfTheCell;
    bool raycastLock = false;
    engine::Ref<engine::GameObject> rootTransform;

    bool RaycastLock() const { return raycastLock; }
    void SetRaycastLock(bool value) { raycastLock = value; }
    engine::GameObject* RootTransform() const { return rootTransform.Get(); }

    // Sets the image's hit-test flag, unless locked or there is no image.
    virtual void MakeRaycast(bool condition);

    // Creation: the root, the image, and a lock for an image that starts not hit-testable.
    void Awake() override;
    void Configure(const engine::FieldReader& fields) override;
};
