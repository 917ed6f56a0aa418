/*
 * Keeps the gift rows on screen in step with the rewards manager's map. Start joins the change
 * event, and Start, OnEnable and each change all end in Refresh. Refresh works in two passes over
 * state kept in rows, which is keyed like the rewards map: it first removes rows that no longer
 * belong, then adds rows for gifts that have none.
 */
#include "accounts/screens/GiftRowList.h"

#include <optional>

#include "accounts/screens/FriendListManager.h"
#include "accounts/screens/RewardRow.h"
#include "data/CommonDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(GiftRowList);

using engine::Log;

void GiftRowList::Configure(const engine::FieldReader& fields) {
    if (fields.Has("rowTemplate")) rowTemplate = fields.ReadTemplate("rowTemplate");
    if (fields.Has("content")) content = fields.ReadObject("content");
    if (fields.Has("emptyText")) emptyText = fields.ReadObject("emptyText");
}

void GiftRowList::Start() {
    if (RewardsManager* manager = RewardsManager::Instance.Get()) {
        manager->OnRewardsDataChange += engine::Bind(this, &GiftRowList::OnRewardsChanged);
        joined = true;
    }
    // Changes made before the subscription were not delivered here, so the list is filled once by
    // hand.
    Refresh();
}

void GiftRowList::OnEnable() { Refresh(); }

void GiftRowList::OnDestroy() {
    if (!joined) return;
    if (RewardsManager* manager = RewardsManager::Instance.Get())
        manager->OnRewardsDataChange -= engine::Bind(this, &GiftRowList::OnRewardsChanged);
}

void GiftRowList::OnRewardsChanged(const RewardsManager::RewardsMap&) { Refresh(); }

void GiftRowList::Refresh() {
    RewardsManager* manager = RewardsManager::Instance.Get();
    const FriendListManager* friends = FriendListManager::Instance.Get();
    engine::GameObject* list = content.Get();
    // Rows of gifts that are gone (claimed elsewhere, or dropped) leave; a claimed row stays.
    for (auto it = rows.begin(); it != rows.end();) {
        RewardRow* row = it->second.Get();
        const bool waiting = manager && manager->rewardsData.ContainsKey(it->first);
        // A row whose object is already destroyed leaves the map too, so the pass below can build
        // it again if its gift still waits.
        if (row && (waiting || row->claimed)) {
            ++it;
            continue;
        }
        if (row) engine::Destroy(&row->gameObject());
        it = rows.erase(it);
    }
    int waiting = 0;
    if (manager && friends && list && rowTemplate) {
        const CommonDataManager* common = CommonDataManager::Instance.Get();
        for (const auto& [key, gift] : manager->rewardsData) {
            const FriendListData* sender = friends->friendDataDict.Find(gift.ftuid);
            if (!sender) continue;  // a sender not listed (yet) has no name to show
            // Counted before the check for an existing row, so rows already shown keep emptyText
            // hidden. With three gifts, one of them from an unlisted sender, the count ends at 2.
            ++waiting;
            // An existing row is left alone; filling it again would draw another random reward for
            // the same gift.
            if (rows.count(key)) continue;
            std::optional<Reward> reward;
            if (common && common->GiftList()) reward = common->GiftList()->GetRandomReward(gift.type);
            if (!reward) {
                Log::Error("GiftRowList: the gift table has no reward for a gift of type " + gift.type);
                continue;
            }
            engine::GameObject* made = engine::Instantiate(rowTemplate, list);
            made->name = "Gift " + key;
            made->SetActive(true);
            RewardRow* row = made->GetComponent<RewardRow>();
            if (!row) continue;
            row->ChangeTextMessage(gift, *reward, key, *sender);
            rows[key] = row;
        }
    }
    if (engine::GameObject* none = emptyText.Get()) none->SetActive(waiting == 0);
}
