/*
 * Compares, copies and updates a goal record, and turns its content into display text and a table
 * of payments. UpdateStatus builds the rule object from strategy once and reuses it afterwards.
 * GetMessage and GetRewards only read the record, and fall back to the id and to an empty table
 * when the content is missing.
 */
#include "data/Achievement.h"

#include "engine/localization/LocalizationManager.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

using engine::LocalizationManager;

bool Achievement::operator==(const Achievement& other) const {
    return id == other.id && currentValue == other.currentValue && key == other.key &&
           requiredValue == other.requiredValue && strategy == other.strategy && status == other.status &&
           messageKey == other.messageKey && messageParameters == other.messageParameters && rewards == other.rewards;
}

void Achievement::Clone(const Achievement& source) {
    id = source.id;
    currentValue = source.currentValue;
    key = source.key;
    requiredValue = source.requiredValue;
    strategy = source.strategy;
    status = source.status;
    messageKey = source.messageKey;
    messageParameters = source.messageParameters;
    rewards = source.rewards ? *source.rewards : std::vector<Reward>{Reward(MoneyType::Coin, 0)};
    // The old rule object belongs to the strategy this record had before; if it stayed,
    // UpdateStatus would go on using it.
    updateStrategy.reset();
}

Achievement Achievement::Clone() const {
    Achievement copy;
    copy.id = id;
    copy.currentValue = currentValue;
    copy.key = key;
    copy.requiredValue = requiredValue;
    copy.strategy = strategy;
    copy.status = status;
    return copy;
}

void Achievement::UpdateStatus(const Progress& status) {
    // A strategy changed after this point has no effect until updateStrategy is reset.
    if (!updateStrategy) updateStrategy = UpdateStrategy::Create(strategy);
    updateStrategy->Update(*this, status);
}

std::string Achievement::GetMessage() const {
    std::vector<engine::FormatArg> arguments{std::to_string(requiredValue)};
    for (const std::string& parameter : messageParameters) {
        std::string translated;
        // A parameter with no translation, or an empty one, is inserted as it stands.
        const bool found = LocalizationManager::TryGetTranslation(parameter, translated, false) && !translated.empty();
        arguments.emplace_back(found ? translated : parameter);
    }
    std::string format;
    if (!messageKey || !LocalizationManager::TryGetTranslation(*messageKey, format, false) || format.empty())
        return id.value_or("");
    std::string text = engine::FormatArgs(format, arguments);
    // Done after the arguments are filled in, so the fix covers the whole sentence.
    if (LocalizationManager::IsRight2Left()) text = LocalizationManager::ApplyRTLfix(text, 0, true);
    return text;
}

Achievement::RewardTable Achievement::GetRewards() const {
    RewardTable table;
    if (!rewards) return table;
    for (const Reward& reward : *rewards) {
        bool seen = false;
        // A linear search keeps the content's order. Coin 50 followed by Coin 20 pays 50, not 70.
        for (const auto& [type, amount] : table) seen = seen || type == reward.type;
        if (seen) {
            engine::Log::Error("Achievement: " + id.value_or("") + " pays " + ToString(reward.type) + " twice");
            continue;
        }
        table.emplace_back(reward.type, reward.amount);
    }
    return table;
}
