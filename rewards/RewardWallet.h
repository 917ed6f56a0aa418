#pragma once
// How a reward pays: through the scene's wallet header when the menus have installed one (it
// saves and counts up), else straight into the saved balance.
#include <functional>

#include "data/MoneyType.h"

class RewardWallet {
public:
    // Answers true when a wallet header took the grant.
    using Header = std::function<bool(MoneyType moneyType, int amount)>;

    // grant: adds the amount; charge: takes it.
    static void Install(Header grant, Header charge) {
        Installed().grant = std::move(grant);
        Installed().charge = std::move(charge);
    }
    static void AddAndSaveMoney(MoneyType moneyType, int amount);
    static void DecreaseAndSaveMoney(MoneyType moneyType, int amount);

private:
    struct Headers {
        Header grant;
        Header charge;
    };
    static Headers& Installed() {
        static Headers headers;
        return headers;
    }
};
