/*
 * Shows the deck picture that matches the food's saved upgrade level, at start and again after an
 * upgrade. Both paths run the base class step first, then UpgradeImageOfTheDeck, whose flag keeps
 * the sparkle to upgrades.
 */
#include "kitchen/DeckUpgradableOneTapCell.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/StarShine.h"

REGISTER_COMPONENT(DeckUpgradableOneTapCell);

void DeckUpgradableOneTapCell::Start() {
    OneTapCell::Start();
    UpgradeImageOfTheDeck(true);
}

void DeckUpgradableOneTapCell::Upgrade() {
    OneTapCell::Upgrade();
    UpgradeImageOfTheDeck(false);
}

std::string DeckUpgradableOneTapCell::GetPrefabName() { return ToString(slotType) + " & " + foodTypeID.ToString(); }

// A sprite set on the slot's parent group wins over the base class's choice.
engine::Sprite DeckUpgradableOneTapCell::GetSprite() {
    if (SlotUpgrader* group = targetSlotParent.Get(); group && group->slotSprite) return group->slotSprite;
    return OneTapCell::GetSprite();
}

// On map 3, a food named Rice at level 2 loads "Prefabs/Map03/RiceDeck 2". A level of 0 or less, a
// failed load or an absent cell image leaves the old picture and gives no sparkle.
void DeckUpgradableOneTapCell::UpgradeImageOfTheDeck(bool onStart) {
    GamePlayController* controller = GamePlayController::Instance.Get();
    const DataManager* data = controller ? controller->dataManager.get() : nullptr;
    const int level = SavedLevel(foodTypeID.ToString());
    const std::string name = data ? data->GetFoodTypeString(foodTypeID) : std::string();
    if (level <= 0) {
        engine::Log::Info("DeckUpgradableOneTapCell: There is a problem with prefabName in UpgradeInfo");
        return;
    }
    const engine::GameObject* deck =
        engine::Resources::Load<engine::GameObject>(engine::Format("Prefabs/Map{0:D2}/{1}Deck {2}", MapID(), name, level));
    engine::Image* visual = imageVisualOfTheCell.Get();
    if (!deck || !visual) return;
    // Only the sprite is taken from the loaded prefab; no deck object is created.
    if (const engine::Image* picture = deck->GetComponent<engine::Image>()) visual->sprite = picture->sprite;
    if (!onStart) StarShine::Park(visual->transform().position());
}
