/*
 * Shows one account-wide goal either as claimed, with a check mark, or with its progress and a
 * claim button. SetAchievement fills in the texts and then sets up the button, whose click leads
 * to ClaimReward and the payment through the base class.
 */
#include "rewards/screens/GeneralAchievementRowUI.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(GeneralAchievementRowUI);

void GeneralAchievementRowUI::Configure(const engine::FieldReader& fields) {
    GoalRowUI::Configure(fields);
    if (fields.Has("check")) check = fields.ReadComponent<engine::Image>("check");
}

void GeneralAchievementRowUI::SetAchievement(const Achievement& achievement, GeneralAchievementManager* achievementManager) {
    SetInfo(achievement, achievementManager);
    SetButton(achievement, achievementManager);
}

void GeneralAchievementRowUI::SetInfo(const Achievement& achievement, GeneralAchievementManager* achievementManager) {
    ShowInfo(achievement, achievementManager);
}

void GeneralAchievementRowUI::SetButton(const Achievement& achievement, GeneralAchievementManager* achievementManager) {
    // The row keeps its own copy, because the click handler reads it long after the caller's
    // record may be gone.
    record = achievement;
    manager = achievementManager;
    if (achievement.status == Achievement::Status::CLAIMED) {
        ShowClaimed();
        // A claimed goal gets no click handler and no progress.
        return;
    }
    if (check) check->gameObject().SetActive(false);
    if (claimButton) claimButton->gameObject().SetActive(true);
    ShowProgress(achievement);
    engine::Ref<GeneralAchievementRowUI> self(this);
    OnClaimClick([self] {
        if (GeneralAchievementRowUI* row = self.Get()) row->ClaimReward(row->record, row->manager.Get());
    });
}

void GeneralAchievementRowUI::ShowClaimed() {
    if (claimButton) claimButton->gameObject().SetActive(false);
    if (check) check->gameObject().SetActive(true);
}

void GeneralAchievementRowUI::ClaimReward(const Achievement& achievement, GeneralAchievementManager* achievementManager) {
    // The button is locked and hidden before the payment, so a second click cannot claim again
    // meanwhile.
    if (claimButton) claimButton->SetInteractable(false);
    ShowClaimed();
    if (!achievementManager) return;
    // The stored status changes only when ClaimAndPay reports success.
    if (ClaimAndPay(*achievementManager, achievement.id.value_or(""), "General_Achievement",
                    "General_Achievement_Collected"))
        record.status = Achievement::Status::CLAIMED;
}
