/*
 * Pairs a currency with an amount, zero Coin by default.
 */
#pragma once
// One reward: a currency and an amount.
#include "data/JsonCodec.h"
#include "data/MoneyType.h"

class Reward {
public:
    MoneyType type = MoneyType::Coin;
    int amount = 0;

    Reward() = default;
    Reward(MoneyType type, int amount) : type(type), amount(amount) {}

    // Compares both members, so 5 Coin differs from 5 Diamond and from 6 Coin.
    bool operator==(const Reward&) const = default;

    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadRequired(json, "type", type);
        JsonCodec::ReadRequired(json, "amount", amount);
    }
};
