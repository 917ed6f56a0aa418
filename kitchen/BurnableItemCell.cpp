/*
 * Adds a burn countdown to a cooking station. InvokeStartPreperation collects the burnable items,
 * the base cooks them, and StartPreparationEnum then goes on to StartBurnWait, whose routine
 * counts burnLeftTime down and burns the items. Without a burnable item the station behaves like
 * its base. burnLeftTime outlives a stopped countdown, so burning can resume where it was;
 * ResetVariables clears it.
 */
#include "kitchen/BurnableItemCell.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/util/Log.h"
#include "kitchen/BurnableItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/GoalReports.h"

REGISTER_COMPONENT(BurnableItemCell);

void BurnableItemCell::Configure(const engine::FieldReader& fields) {
    PreparedItemCell::Configure(fields);
    fields.Read("itemBurnTime", itemBurnTime);
}

void BurnableItemCell::OnEnable() {
    PreparedItemCell::OnEnable();
    // Burnable stations post "Food_Ready" unless their scene data asks them not to. The rule
    // follows the scene value, so enabling the station again does not flip it.
    oppositeOfOrdinaryFoodReadySound = !authoredFoodReadySound;
}

void BurnableItemCell::OnItemPicked() { StopPreparation(); }

// Starts with the first burnable item and moves to a later one only when the current root is a
// child of that one's root; unrelated items leave the earlier choice in place.
bool BurnableItemCell::FindBurnableItems() {
    burnableItems.clear();
    mainBurnableItem = nullptr;
    BurnableItem* main = nullptr;
    for (const auto& item : preparedItems) {
        auto* burnable = dynamic_cast<BurnableItem*>(item.Get());
        if (!burnable) continue;
        burnableItems.emplace_back(burnable);
        if (!main) {
            main = burnable;
            continue;
        }
        // The outermost burnable item of the placed hierarchy wins.
        engine::GameObject* currentRoot = main->RootTransform();
        engine::GameObject* nextRoot = burnable->RootTransform();
        if (currentRoot && nextRoot && currentRoot != nextRoot && currentRoot->IsChildOf(nextRoot)) main = burnable;
    }
    mainBurnableItem = main;
    return main != nullptr;
}

void BurnableItemCell::InvokeStartPreperation() {
    if (!FindBurnableItems()) {
        // A station that cannot burn what it holds still cooks it, rather than keep it locked.
        if (mainPreparedItem)
            engine::Log::Error("BurnableItemCell: " + gameObject().name +
                               " holds no burnable item; it prepares the item without burning it");
        PreparedItemCell::InvokeStartPreperation();
        return;
    }
    // A value above zero is left from an interrupted countdown and is kept: with 10 s to burn and
    // 4 s used, the item goes on with 6 s. The -1 from ResetVariables leads to a full
    // itemBurnTime.
    if (burnLeftTime <= 0.0f) burnLeftTime = itemBurnTime;
    PreparedItemCell::InvokeStartPreperation();
}

void BurnableItemCell::StartPreparation() {
    BurnableItem* main = mainBurnableItem.Get();
    if (!main) {
        PreparedItemCell::StartPreparation();
        return;
    }
    // An item still to be cooked starts cooking afresh; a cooked one that has not burned goes
    // straight on with its burn countdown; for a burned one nothing starts.
    if (main->CheckPreparationAvailability()) {
        StopPreparation();
        PreparedItemCell::StartPreparation();
    } else if (!main->GetIsBurned() && burnLeftTime > 0.0f) {
        StartBurnWait();
    }
}

void BurnableItemCell::StopPreparation() {
    PreparedItemCell::StopPreparation();
    if (burnEnumInstance) StopCoroutine(burnEnumInstance);
}

engine::Routine BurnableItemCell::StartPreparationEnum() {
    co_await PreparationCountdown();
    // Checked after the wait, as ResetVariables may have cleared the item while it cooked.
    if (mainBurnableItem) StartBurnWait();
}

void BurnableItemCell::StartBurnWait() {
    StopPreparation();
    if (!isActiveAndEnabled()) return;
    burnEnumInstance = StartCoroutine(StartBurnEnum());
}

engine::Routine BurnableItemCell::StartBurnEnum() {
    for (const auto& item : burnableItems)
        if (BurnableItem* burnable = item.Get()) burnable->BeforeBurnJobs();
    while (burnLeftTime > 0.0f) {
        co_await engine::WaitForSeconds(0.1f);
        // During the tutorial the loop keeps ticking but takes nothing off, so the food cannot
        // burn until the tutorial is over.
        burnLeftTime -= IsTutorialActive() ? 0.0f : 0.1f;
    }
    for (const auto& item : burnableItems)
        if (BurnableItem* burnable = item.Get()) burnable->SetItemAsBurned();
    BurnableItem* main = mainBurnableItem.Get();
    ReportTutorialEvent(TutorialEvent::ItemBurned, main ? main->RootTransform() : nullptr, nullptr);
    GoalReports::OnItemBurned.Invoke();
    // The routine is about to end; an empty handle keeps a later StopPreparation from stopping a
    // finished routine.
    burnEnumInstance = engine::Coroutine();
    // Each burnable item has turned to garbage above, but only the main one sounds, so a stack
    // makes one noise.
    if (main) main->PlayBurnSound();
}

void BurnableItemCell::ResetVariables() {
    PreparedItemCell::ResetVariables();
    mainBurnableItem = nullptr;
    burnableItems.clear();
    burnLeftTime = -1.0f;
}
