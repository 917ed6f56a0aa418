/*
 * Pays or charges through the installed handler, or through SaveManager when there is none or it
 * answers false.
 */
#include "rewards/RewardWallet.h"

#include "data/SaveManager.h"

void RewardWallet::AddAndSaveMoney(MoneyType moneyType, int amount) {
    // The handler is tested before the call because calling an empty std::function throws.
    if (Installed().grant && Installed().grant(moneyType, amount)) return;
    if (moneyType == MoneyType::Coin) SaveManager::AddCoins(amount);
    else SaveManager::AddDiamonds(amount);
}

void RewardWallet::DecreaseAndSaveMoney(MoneyType moneyType, int amount) {
    if (Installed().charge && Installed().charge(moneyType, amount)) return;
    // Without a handler that took the charge, zero and negative amounts change nothing.
    if (amount <= 0) return;
    if (moneyType == MoneyType::Coin) SaveManager::DecreaseCoins(amount);
    else SaveManager::DecreaseDiamonds(amount);
}
