/*
 * Fills a row of the mission tab from a record and runs its claim, wait and refresh. The record
 * decides the look: the empty-slot id gives a waiting row whose countdown runs from the slot's
 * saved time, other ids give a mission with progress and a claim button. A claim empties the slot
 * and starts a countdown; the end of a countdown or a watched video refills the slots and rebuilds
 * the tab. Callbacks hold a Ref to the row because it can be gone before they run.
 */
#include "rewards/screens/MissionRowUI.h"

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/host/NetworkReachability.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/TimeSpan.h"
#include "menus/MenuSystem.h"
#include "presentation/CountDownTimer.h"
#include "presentation/TextUtil.h"
#include "rewards/screens/MissionMenuUI.h"
#include "services/AdsManager.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(MissionRowUI);

using engine::DateTime;
using engine::TimeSpan;

void MissionRowUI::Configure(const engine::FieldReader& fields) {
    GoalRowUI::Configure(fields);
    if (fields.Has("waitForNewMission")) waitForNewMission = fields.ReadComponent<engine::Text>("waitForNewMission");
    if (fields.Has("MapNameText")) MapNameText = fields.ReadComponent<engine::Text>("MapNameText");
    if (fields.Has("refreshButton")) refreshButton = fields.ReadComponent<engine::Button>("refreshButton");
    if (fields.Has("mapNameLine")) mapNameLine = fields.ReadComponent<engine::Image>("mapNameLine");
    if (fields.Has("countDownTimer")) countDownTimer = fields.ReadComponent<CountDownTimer>("countDownTimer");
    fields.Read("mapNamefullOp", mapNamefullOp);
    fields.Read("mapNamehalfOp", mapNamehalfOp);
    fields.Read("MissionTime", MissionTime);
}

void MissionRowUI::SetAchievement(const Achievement& achievement, MissionManager* achievementManager,
                                  int indexOfAchievement) {
    // SetInfo comes first: it stores the record that IsWaiting reads, and SetButton returns
    // without storing anything for an empty slot.
    SetInfo(achievement, achievementManager, indexOfAchievement);
    SetButton(achievement, achievementManager);
}

// ---------------------------------------------------------------------------------------------
// Content

void MissionRowUI::SetInfo(const Achievement& achievement, MissionManager* achievementManager, int indexOfAchievement) {
    record = achievement;
    manager = achievementManager;
    if (IsWaiting()) ShowWaiting(indexOfAchievement);
    else ShowMission(achievement, achievementManager);
    if (refreshButton) {
        engine::Ref<MissionRowUI> self(this);
        // SetInfo can run again on the same row; without the removal one click would call
        // OnRefreshClick once per earlier call.
        refreshButton->onClick.RemoveAllListeners();
        refreshButton->onClick.AddListener([self] {
            if (MissionRowUI* row = self.Get()) row->OnRefreshClick();
        });
    }
}

// The wait ends at the saved time at which the slot was emptied plus MissionTime. With 240
// minutes, a slot emptied at 10:00 shows a countdown to 14:00; shown at 14:01 it is overdue and
// the timer is hidden.
void MissionRowUI::ShowWaiting(int slot) {
    if (refreshButton) refreshButton->gameObject().SetActive(true);
    if (coinArea) coinArea->SetActive(false);
    if (diamondArea) diamondArea->SetActive(false);
    if (descriptionText) descriptionText->gameObject().SetActive(false);
    if (waitForNewMission) {
        waitForNewMission->gameObject().SetActive(true);
        TextUtil::SetText(waitForNewMission.Get(), engine::LocalizationManager::GetTranslation("WaitForMission", false));
    }
    const DateTime emptied = DateTime::FromBinary(SaveManager::GetMissionTime(slot));
    if (DateTime::Now() - emptied > TimeSpan::FromMinutes(MissionTime)) {
        if (countDownTimer) countDownTimer->gameObject().SetActive(false);
        return;
    }
    StartCountDown(emptied.AddMinutes(MissionTime), false);
}

void MissionRowUI::ShowMission(const Achievement& achievement, const MissionManager* achievementManager) {
    if (waitForNewMission) waitForNewMission->gameObject().SetActive(false);
    if (countDownTimer) countDownTimer->gameObject().SetActive(false);
    ShowInfo(achievement, achievementManager);
    if (MapNameText) {
        // The part of the key before the first underscore names the map: "Map3_Serve" gives "Map3"
        // and the term "Map3Name". A key without an underscore is taken whole, and a source
        // without "Map", such as that of an empty key, gives "General".
        const std::string key = achievement.key.value_or("");
        const std::string source = key.substr(0, key.find('_'));
        const std::string term = source.find("Map") != std::string::npos ? source + "Name" : std::string("General");
        TextUtil::SetText(MapNameText.Get(), engine::LocalizationManager::GetTranslation(term, false));
    }
    // A reached mission hides the refresh button, so it cannot be swapped away from this row
    // before it is claimed.
    if (refreshButton) refreshButton->gameObject().SetActive(achievement.status != Achievement::Status::ACCOMPLISHED);
}

void MissionRowUI::SetButton(const Achievement& achievement, MissionManager* achievementManager) {
    if (achievement.id == MissionManager::EmptySlotID) return;
    record = achievement;
    manager = achievementManager;
    const bool reached = achievement.status == Achievement::Status::ACCOMPLISHED;
    if (mapNameLine) mapNameLine->color = reached ? mapNamefullOp : mapNamehalfOp;
    ShowProgress(achievement);
    engine::Ref<MissionRowUI> self(this);
    OnClaimClick([self] {
        if (MissionRowUI* row = self.Get()) row->ClaimFromRow();
    });
}

// ---------------------------------------------------------------------------------------------
// Claim

void MissionRowUI::ClaimFromRow() {
    // A copy, because record is turned into the empty slot below while the payment and EmptySlot
    // still need the old id.
    const Achievement claimed = record;
    if (refreshButton) refreshButton->gameObject().SetActive(true);
    // Blocks a second claim from this row during the wait; the finish action in StartCountDown
    // makes the button usable again.
    if (claimButton) claimButton->SetInteractable(false);
    ShowMissionParts(false);
    if (waitForNewMission) {
        waitForNewMission->gameObject().SetActive(true);
        TextUtil::SetText(waitForNewMission.Get(), engine::LocalizationManager::GetTranslation("WaitForMission", false));
    }
    record = Achievement(MissionManager::EmptySlotID);
    MissionManager* missions = manager.Get();
    {
        SaveManager::Step claim;  // paid and emptied together
        ClaimReward(claimed, missions);
        if (missions) missions->EmptySlot(claimed.id.value_or(""), DateTime::Now());
    }
    StartCountDown(DateTime::Now().AddMinutes(MissionTime), true);
}

void MissionRowUI::ClaimReward(const Achievement& achievement, MissionManager* achievementManager) {
    if (!achievementManager) return;
    ClaimAndPay(*achievementManager, achievement.id.value_or(""), "Mission", "Mission_Collected");
}

// The parts a mission shows and a waiting row hides.
void MissionRowUI::ShowMissionParts(bool shown) {
    if (coinArea) coinArea->SetActive(shown);
    if (diamondArea) diamondArea->SetActive(shown);
    if (MapNameText)
        if (auto* line = MapNameText->gameObject().GetComponentInParent<engine::Image>()) line->gameObject().SetActive(shown);
    if (claimButton) claimButton->gameObject().SetActive(shown);
    if (descriptionText) descriptionText->gameObject().SetActive(shown);
}

// Sets the end and the finish action before the timer runs, so that a countdown whose end is
// already past still finds its action. Without a timer nothing is scheduled.
void MissionRowUI::StartCountDown(const DateTime& end, bool restoresMission) {
    CountDownTimer* timer = countDownTimer.Get();
    if (!timer) return;
    engine::Ref<MissionRowUI> self(this);
    timer->SetEndDate(end);
    timer->AddOnCountDownFinishAction([self, restoresMission] {
        MissionRowUI* row = self.Get();
        if (!row) return;
        if (restoresMission) {
            if (row->claimButton) row->claimButton->SetInteractable(true);
            row->ShowMissionParts(true);
            if (row->waitForNewMission) row->waitForNewMission->gameObject().SetActive(false);
        }
        if (row->countDownTimer) row->countDownTimer->gameObject().SetActive(false);
        // Last, because the tab rebuilds its rows here and this row may not outlive it; the
        // function is static and uses no member of the row.
        RefillAndRebuild();
    });
    if (timer->gameObject().activeSelf()) timer->StartTimer();
    else timer->gameObject().SetActive(true);  // its start runs the countdown
}

// ---------------------------------------------------------------------------------------------
// Refresh by rewarded video

void MissionRowUI::OnRefreshClick() {
    using Ads = AdsManager;
    if (Ads::IsReady(Ads::ShowAdSourceType::RefreshMission)) {
        engine::Ref<MissionRowUI> self(this);
        // Copied now, so the mission emptied after the video is the one shown at the click, even
        // if the row has changed or gone by then.
        const Achievement shown = record;
        Ads::ShowRewardedAd(Ads::ShowAdSourceType::RefreshMission, [self, shown](Ads::ShowAdsResult result) {
            if (result != Ads::ShowAdsResult::Completed) {
                engine::Log::Info("VelmoraGames: Failed to refresh mission");
                return;
            }
            // The row can be destroyed while the video plays; the refresh is then carried out on
            // the shared manager instead.
            if (MissionRowUI* row = self.Get()) row->RefreshTheMission(shown);
            else if (MissionManager* missions = MissionManager::instance.Get()) {
                // Three days back is 4320 minutes, well over the default wait of 240, so the slot
                // is due in the refill that follows.
                missions->EmptySlot(shown.id.value_or(""), DateTime::Now().AddDays(-3));
                RefillAndRebuild();
            }
        });
        return;
    }
    const bool online = engine::NetworkReachability::Current().IsReachable();
    if (MenuSystem* menus = engine::FindObjectOfType<MenuSystem>()) menus->ShowPopUp(online ? "NoAdsPopup" : "NoInternetPopup");
    AnalyticsBroadcaster::LogCustomError(
        AnalyticsBroadcaster::ErrorSeverity::Info,
        engine::Format("Video ad fails to Load! Method Call From: {0} Reason: {1}", "MissionRefresh",
                       online ? "IsNotReady" : "NoInternet"));
}

void MissionRowUI::RefreshTheMission(const Achievement& achievement) {
    // The manager given to the row goes first; the shared instance stands in when that reference
    // is empty.
    if (MissionManager* missions = manager ? manager.Get() : MissionManager::instance.Get())
        missions->EmptySlot(achievement.id.value_or(""), DateTime::Now().AddDays(-3));
    if (descriptionText) descriptionText->gameObject().SetActive(true);
    if (coinArea) coinArea->SetActive(true);
    if (diamondArea) diamondArea->SetActive(true);
    if (claimButton) claimButton->gameObject().SetActive(true);
    RefillAndRebuild();
}

void MissionRowUI::RefillAndRebuild() {
    // The order matters: the slots are filled, the list is then set from them, and the tab is
    // redrawn last so that it shows the new missions. With no tab in the scene the refill still
    // takes place.
    if (MissionManager* missions = MissionManager::instance.Get()) {
        missions->CheckAndFillMissionList();
        missions->SetDefaultList(missions->GetAchievements());
    }
    if (MissionMenuUI* tab = engine::FindObjectOfType<MissionMenuUI>()) tab->OnShow();
}
