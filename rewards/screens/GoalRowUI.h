#pragma once
// What the rows of the goal screens share: the goal's text, its rewards, and the claim button
// with its progress view (children "Active", "InActive", "InActive/Text" and
// "InActive/Bar/BarFill"), and the payment of a claim through the wallet header.
#include <functional>
#include <stdexcept>
#include <string>

#include "data/Achievement.h"
#include "data/SaveManager.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Log.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class GoalListManager;

class GoalRowUI : public engine::Component {
public:
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::GameObject> coinArea;
    engine::Ref<engine::GameObject> diamondArea;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::Image> buttonContainer;
    engine::Color fullOp{1.0f, 1.0f, 1.0f, 1.0f};             // a reached goal
    engine::Color halfOp{1.0f, 1.0f, 1.0f, 100.0f / 255.0f};  // an open goal

    void Configure(const engine::FieldReader& fields) override;

    // "{0}/{1}" of the progress view: the current value capped at the required one.
    static std::string ProgressText(const Achievement& record);
    // The bar's fill: current / required within 0..1.
    static float ProgressFill(const Achievement& record);
    // Coins + 1500 x diamonds: how the open goals of equal progress are ordered.
    static int Worth(const Achievement& entry);
    // Pays each currency through the wallet header (the saved balance directly without one),
    // with an earn log of the category and the collected event, once per currency.
    static void Pay(const Achievement::RewardTable& rewards, const std::string& category, const std::string& id,
                    const std::string& collectedEvent);

protected:
    // The text and the rewards of the record's list entry.
    void ShowInfo(const Achievement& record, const GoalListManager* manager);
    // The reward areas and amounts of a list entry (none hides both).
    void ShowRewards(const Achievement* entry);
    // Background, "Active" or "InActive" with the progress, and the button's interactable state.
    void ShowProgress(const Achievement& record);
    // Replaces the claim button's runtime listener.
    void OnClaimClick(std::function<void()> claim);
    engine::GameObject* ClaimPart(const std::string& path) const;

    // Claims the goal on its manager, saves the list and pays, all in one save; false (logged)
    // when the claim is refused, and then nothing is paid.
    template <class Manager>
    static bool ClaimAndPay(Manager& manager, const std::string& id, const std::string& category,
                            const std::string& collectedEvent) {
        try {
            SaveManager::Step claim;
            const Achievement::RewardTable rewards = manager.ClaimReward(id);
            manager.SaveAchievements();
            Pay(rewards, category, id, collectedEvent);
            return true;
        } catch (const std::invalid_argument& error) {
            engine::Log::Error(std::string("GoalRowUI: ") + error.what());
            return false;
        }
    }
};
