#pragma once
// Fixed build switches for testing. No part of the game reads them; with unlockTheLevels off,
// saved records never start with unlocked levels.
class TesterOptions {
public:
    static constexpr bool isTestActive = true;
    static constexpr bool isTutorialActive = true;
    static constexpr bool lessCustomer = true;
    static constexpr bool unlockTheLevels = false;
    static constexpr bool takeUnlockedItemsFromTable = true;

    static constexpr bool IsTestActive() { return isTestActive; }
    static constexpr bool IsTutorialActive() { return isTutorialActive; }
    static constexpr bool LessCustomer() { return lessCustomer; }
    static constexpr bool UnlockTheLevels() { return unlockTheLevels; }
    static constexpr bool TakeUnlockedItemsFromTable() { return takeUnlockedItemsFromTable; }
};
