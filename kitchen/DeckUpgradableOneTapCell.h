#pragma once
// A tap station whose picture follows the saved upgrade level of its food (a food deck).
#include "kitchen/OneTapCell.h"

class DeckUpgradableOneTapCell : public OneTapCell {
public:
    void Start() override;
    void Upgrade() override;
    engine::Sprite GetSprite() override;
    // The slot's name, " & " and the food type's text.
    std::string GetPrefabName() override;

    // The picture of "Prefabs/Map{0:D2}/{1}Deck {2}" at the food's level; with a sparkle
    // unless onStart.
    void UpgradeImageOfTheDeck(bool onStart);
};
