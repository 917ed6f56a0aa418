#pragma once
// The base of every kitchen item the player can pick up: its food type, price, upgrade level,
// scales and hit-test switch, and the pointer side of dragging (press, move, release) with the
// one class-level drag state, since at most one item is dragged at a time.
// The component sits on the item object, a direct child of the item's root.
#include "data/FoodTypeData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/events/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "kitchen/ITutorialize.h"

namespace engine {
class GameObject;
class Image;
class PointerEventData;
}  // namespace engine
class DragAndDropCell;
class ItemClickArea;
namespace Velmora::Brisola {
class SoundEffectHolder;
}

class DragAndDropItem : public engine::Component,
                        public engine::IPointerUpHandler,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public ITutorialize {
public:
    using DragEvent = engine::Handler<bool>;

    // Template values.
    float inOrderScale = 1.0f;
    float onHandScale = 1.0f;
    float holdingPointPercentage = 0.1f;

    engine::Event<> OnBeforeDrag;
    engine::Event<> OnAfterDrag;
    engine::Event<> OnBeforeRemove;
    engine::Event<bool(DragAndDropItem*)> OnEquals;
    engine::Event<int()> OnAdditionalPrice;

    FoodTypeData initialFoodTypeID;
    engine::Vector2 initialSize;
    float initialRotation = 0.0f;  // world z rotation of the root at creation
    bool isOnCustomer = false;
    int priceOfTheItem = -1;
    int upgradeLevelOfTheItem = 0;
    FoodTypeData currentTypeID;
    engine::Ref<Velmora::Brisola::SoundEffectHolder> soundEffectHolder;
    engine::Ref<engine::GameObject> rootTransform;
    engine::Vector3 initialScaleOfTheItem = engine::Vector3::one();
    bool raycastLock = false;
    bool tutorialLock = false;
    engine::Ref<ItemClickArea> itemClickArea;

    // The class-level drag state.
    inline static engine::Ref<DragAndDropItem> draggedItem;
    inline static engine::Ref<DragAndDropCell> attachedCell;
    inline static engine::Ref<DragAndDropCell> hoveredCell;
    inline static bool isDropped = false;
    // Raised with false when a drag begins and with true when it ends.
    inline static engine::Event<bool> OnItemDragStartOrEndEvent;

    // The item component of the first direct child of source that carries one.
    static DragAndDropItem* GetMainItem(engine::GameObject* source);
    // Clears draggedItem, attachedCell and isDropped.
    static void ResetVariablesAtTheEndOfDrag();

    int GetPriceOfTheItem();
    void SetPriceOfTheItem(int value) { priceOfTheItem = value; }
    int UpgradeLevelOfTheItem() const { return upgradeLevelOfTheItem; }
    void SetUpgradeLevelOfTheItem(int value) { upgradeLevelOfTheItem = value; }
    FoodTypeData CurrentTypeID() const { return currentTypeID; }
    void SetCurrentTypeID(FoodTypeData value) { currentTypeID = value; }
    engine::GameObject* RootTransform() const { return rootTransform.Get(); }
    bool RaycastLock() const { return raycastLock; }
    void SetRaycastLock(bool value) { raycastLock = value; }
    void SetTutorialLock(bool setValue) { tutorialLock = setValue; }
    bool IsOnCustomer() const { return isOnCustomer; }

    void SetInitialScale(float ratio);
    void SetInitialScale(engine::Vector3 scale);
    // The root's scale becomes the base scale times ratio; the base scale stays.
    void MultiplyScale(float ratio);
    void SetInitialRotation(float worldRotation) { initialRotation = worldRotation; }
    void SetInitialSize(engine::Vector2 size) { initialSize = size; }

    void OnTakeItemSound();
    void OnPlaceItemSound();

    // Pointer handlers.
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    // Same initial food type, and the OnEquals hook when set.
    virtual bool Equals(DragAndDropItem* other);
    void StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Configure(const engine::FieldReader& fields) override;

    virtual void ResetVariables();
    virtual void OnRestart();
    // Gives the root back to its pool (or destroys it), after OnBeforeRemove.
    virtual void RemoveTheItem();
    virtual void SetPriceOfTheItemFromData();
    virtual void MakeRaycast(bool condition);
    virtual void SetScaleToCustomerRatio();
    virtual void CreatedInCustomerOrderJobs();
    virtual void BeginDragJob(engine::PointerEventData& eventData);
    virtual void EndDragJob();
    virtual void CloneTheDraggedItem();

    // Moves the dragged root to the screen point, lifted above the finger on devices.
    void RepositionOnFinger(engine::Vector2 screenPoint);
    // The front-most drop station under the dragged root, or none.
    DragAndDropCell* GetCellDraggedOn();
    void UpdateHoveredCell(DragAndDropCell* cell);

    // The image whose hit-test flag MakeRaycast switches: the click area's, else the item's.
    engine::Image* TargetImage() const;
    // The item object's own image.
    engine::Image* ItemImage() const;

    // The desktop development environment (Windows or macOS builds): no lift above the finger
    // unless the tester switch DisableComputerHoldingPointChange is on.
    static bool isDesktopEnvironment;

protected:
    void JoinDragAndLevelEvents();
    void LeaveDragAndLevelEvents();
};
