/*
 * Shows one achievement and handles its claim button. SetButton stores the record and manager that
 * a later click hands to ClaimReward, which removes the row once the payment succeeds.
 */
#include "rewards/screens/AchievementRowUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(AchievementRowUI);

void AchievementRowUI::SetAchievement(const Achievement& achievement, AchievementManager* achievementManager) {
    SetInfo(achievement, achievementManager);
    SetButton(achievement, achievementManager);
}

void AchievementRowUI::SetInfo(const Achievement& achievement, AchievementManager* achievementManager) {
    ShowInfo(achievement, achievementManager);
}

void AchievementRowUI::SetButton(const Achievement& achievement, AchievementManager* achievementManager) {
    record = achievement;
    manager = achievementManager;
    ShowProgress(achievement);
    // The handler holds a reference that can be tested, so a click after the row is gone does
    // nothing.
    engine::Ref<AchievementRowUI> self(this);
    OnClaimClick([self] {
        if (AchievementRowUI* row = self.Get()) row->ClaimReward(row->record, row->manager.Get());
    });
}

void AchievementRowUI::ClaimReward(const Achievement& achievement, AchievementManager* achievementManager) {
    // Disabled before the claim so that a second click cannot start another; a failed claim does
    // not enable it again.
    if (claimButton) claimButton->SetInteractable(false);
    if (!achievementManager) return;
    if (!ClaimAndPay(*achievementManager, achievement.id.value_or(""), "Achievement", "Achievement_Collected")) return;
    gameObject().SetActive(false);
    // Kept last because achievement may refer to this row's own record.
    engine::Destroy(&gameObject());
}
