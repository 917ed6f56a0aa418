/*
 * Fills a goal row from a record and its list entry, and pays out claims. ShowInfo finds the entry
 * by the record's id for the text and rewards, while ShowProgress draws the claim button from the
 * record itself. OnClaimClick attaches the claim step, and ClaimAndPay in the header calls Pay
 * once the manager has accepted the claim. Widgets are tested before use, so a row template may
 * leave some out.
 */
#include "rewards/screens/GoalRowUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "rewards/RewardWallet.h"
#include "rewards/GoalListManager.h"
#include "services/AnalyticsBroadcaster.h"

void GoalRowUI::Configure(const engine::FieldReader& fields) {
    // Each reference is read only when its field is present; otherwise the member keeps the value
    // it had.
    if (fields.Has("descriptionText")) descriptionText = fields.ReadComponent<engine::Text>("descriptionText");
    if (fields.Has("claimButton")) claimButton = fields.ReadComponent<engine::Button>("claimButton");
    if (fields.Has("coinArea")) coinArea = fields.ReadObject("coinArea");
    if (fields.Has("diamondArea")) diamondArea = fields.ReadObject("diamondArea");
    if (fields.Has("coinText")) coinText = fields.ReadComponent<engine::Text>("coinText");
    if (fields.Has("diamondText")) diamondText = fields.ReadComponent<engine::Text>("diamondText");
    if (fields.Has("buttonContainer")) buttonContainer = fields.ReadComponent<engine::Image>("buttonContainer");
    fields.Read("fullOp", fullOp);
    fields.Read("halfOp", halfOp);
}

std::string GoalRowUI::ProgressText(const Achievement& record) {
    // A record at 12 of 10 reads "10/10", one at 3 of 10 reads "3/10".
    return engine::Format("{0}/{1}", std::min(record.currentValue, record.requiredValue), record.requiredValue);
}

float GoalRowUI::ProgressFill(const Achievement& record) {
    // A goal that requires nothing counts as full, which also keeps the division below away from
    // zero.
    if (record.requiredValue <= 0) return 1.0f;
    return std::clamp(static_cast<float>(record.currentValue) / static_cast<float>(record.requiredValue), 0.0f, 1.0f);
}

int GoalRowUI::Worth(const Achievement& entry) {
    int worth = 0;
    // 200 coins and 2 diamonds give 200 + 3000 = 3200. Any type other than Coin gets the diamond
    // weight.
    for (const auto& [type, amount] : entry.GetRewards()) worth += type == MoneyType::Coin ? amount : 1500 * amount;
    return worth;
}

void GoalRowUI::Pay(const Achievement::RewardTable& rewards, const std::string& category, const std::string& id,
                    const std::string& collectedEvent) {
    // An empty table pays nothing and logs nothing; two currencies give two earn logs and two
    // collected events.
    for (const auto& [type, amount] : rewards) {
        RewardWallet::AddAndSaveMoney(type, amount);
        AnalyticsBroadcaster::LogEarnVirtualCurrency(category, id, ToString(type), static_cast<float>(amount));
        AnalyticsBroadcaster::LogCustomEvent(collectedEvent, id, 1.0f);
    }
}

// A record whose entry is not found still gets a usable row: both reward areas are hidden and the
// id stands in for the message.
void GoalRowUI::ShowInfo(const Achievement& record, const GoalListManager* manager) {
    const Achievement* entry = manager ? manager->GetListEntry(record.id.value_or("")) : nullptr;
    ShowRewards(entry);
    if (descriptionText) descriptionText->text = entry ? entry->GetMessage() : record.id.value_or("");
}

void GoalRowUI::ShowRewards(const Achievement* entry) {
    // -1 marks a currency the entry does not have, so a reward of 0 still shows its area with "0".
    int coins = -1;
    int diamonds = -1;
    if (entry)
        for (const auto& [type, amount] : entry->GetRewards()) (type == MoneyType::Coin ? coins : diamonds) = amount;
    if (coinArea) coinArea->SetActive(coins >= 0);
    if (diamondArea) diamondArea->SetActive(diamonds >= 0);
    if (coinText) coinText->text = coins >= 0 ? std::to_string(coins) : std::string();
    if (diamondText) diamondText->text = diamonds >= 0 ? std::to_string(diamonds) : std::string();
}

void GoalRowUI::ShowProgress(const Achievement& record) {
    // Only ACCOMPLISHED counts as reached. Every other status gets the faded background, the
    // "InActive" part and a button that cannot be pressed.
    const bool reached = record.status == Achievement::Status::ACCOMPLISHED;
    if (buttonContainer) buttonContainer->color = reached ? fullOp : halfOp;
    if (engine::GameObject* active = ClaimPart("Active")) active->SetActive(reached);
    if (engine::GameObject* inactive = ClaimPart("InActive")) inactive->SetActive(!reached);
    if (engine::GameObject* label = ClaimPart("InActive/Text"))
        if (auto* text = label->GetComponent<engine::Text>()) text->text = ProgressText(record);
    if (engine::GameObject* fill = ClaimPart("InActive/Bar/BarFill"))
        if (auto* bar = fill->GetComponent<engine::Image>()) {
            const float progress = ProgressFill(record);
            bar->SetFillAmount(progress);
            // The bar's opacity follows the progress but stops at one half, so a barely started
            // goal stays visible: 0.2 gives 0.5, 0.8 gives 0.8.
            bar->color = engine::Color(1.0f, 1.0f, 1.0f, std::clamp(progress, 0.5f, 1.0f));
        }
    if (claimButton) claimButton->SetInteractable(reached);
}

void GoalRowUI::OnClaimClick(std::function<void()> claim) {
    if (!claimButton) return;
    // A row that is set up again would otherwise run its old claim as well as the new one on a
    // single tap.
    claimButton->onClick.RemoveAllListeners();
    claimButton->onClick.AddListener(std::move(claim));
}

engine::GameObject* GoalRowUI::ClaimPart(const std::string& path) const {
    // The path starts at the claim button, and a row without the button has no parts. Callers test
    // the result for null.
    return claimButton ? claimButton->gameObject().Find(path) : nullptr;
}
