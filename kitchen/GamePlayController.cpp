/*
 * Runs one kitchen level from start to saved result. Awake gathers seats, menus and data;
 * StartTheGame loads a level, resets the counters and launches LevelLoop, which once per frame
 * calls customers, sends them out when time is up, or ends the level. The end passes through a
 * screen change to OnEndScreenShown, which records stars and statistics and raises OnEndOfGame.
 * Static events tell other components about start, pause, resume and reset. The last part keeps
 * item pools and upgradable stations in step with the saved upgrade levels, and supplies sprites
 * for them.
 */
#include "kitchen/GamePlayController.h"

#include <algorithm>
#include <cmath>

#include "data/CommonDataManager.h"
#include "data/CommonVariables.h"
#include "data/DataManager.h"
#include "data/LevelLabel.h"
#include "data/ListShuffler.h"
#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/pool/ObjectPool.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GameStateManager.h"
#include "kitchen/GoalReports.h"
#include "kitchen/IUpgradable.h"
#include "kitchen/TipCell.h"
#include "kitchen/UpgradeValues.h"
#include "presentation/SoundManagerWwise.h"
#include "presentation/UpgradableImage.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(GamePlayController);

using engine::Bind;
using engine::Format;
using engine::GameObject;

namespace {

const char* const Tag = "GamePlayController";

// Per-level lists of saved records: an index outside the list is logged and reads as 0.
int ReadAt(const std::vector<int>& list, int index, const char* what) {
    // The range check comes before the cast, so a negative index can't turn into a huge unsigned
    // one.
    if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<size_t>(index)];
    engine::Log::Error(Format("{0}: {1} has no entry {2}; it reads as 0", Tag, what, index));
    return 0;
}

// A write into such a list grows it to hold the index, so that the level's result is kept.
int& WriteAt(std::vector<int>& list, int index, const char* what) {
    // Callers write through the returned reference, so even a negative index must yield a valid
    // int: a static one, zeroed on each such call and read by nobody else.
    if (index < 0) {
        engine::Log::Error(Format("{0}: {1} has no entry {2}; nothing is written", Tag, what, index));
        static int discarded = 0;
        return discarded = 0;
    }
    if (index >= static_cast<int>(list.size())) {
        engine::Log::Error(Format("{0}: {1} has no entry {2}; it is extended", Tag, what, index));
        // With 3 entries and index 5 the list grows to 6, entries 3 to 5 being 0. Growing may move
        // the list, so references taken from it earlier must not be used afterwards.
        list.resize(static_cast<size_t>(index) + 1, 0);
    }
    return list[static_cast<size_t>(index)];
}

int StarSum(const MapInfo& info) {
    // StarCountForLevels[i] is the number of levels finished with i stars, so {5, 2, 3, 4} gives
    // 2*1 + 3*2 + 4*3 = 20. Entry 0 is skipped because it would add nothing.
    int stars = 0;
    for (int i = 1; i <= 3; ++i) stars += ReadAt(info.StarCountForLevels, i, "MapInfo.StarCountForLevels") * i;
    return stars;
}

}  // namespace

DataManager* GamePlayController::RunningData() {
    // Null when there is no live controller or it has no data yet. The pointer is not a share in
    // ownership, so it should not be kept beyond the controller's life.
    GamePlayController* level = Instance.Get();
    return level && level->dataManager ? level->dataManager.get() : nullptr;
}

// Index 0 gives "Customers/Customer_1". LoadCustomerPrefabs uses the same string as resource path
// and as pool key.
std::string GamePlayController::CustomerPoolKey(int index) { return Format("Customers/Customer_{0}", index + 1); }

std::string GamePlayController::MapText() const { return SaveManager::MapText(mapID); }

bool GamePlayController::IsTutorialActive() const {
    // Without a tutorial manager this is false, so the level runs by its normal clock.
    const ITutorialManager* tutorial = tutorialManager.Get();
    return tutorial && tutorial->isTutorialActive;
}

void GamePlayController::Configure(const engine::FieldReader& fields) { fields.Read("mapID", mapID); }

// ---------------------------------------------------------------------------------------------
// Creation and the level start

void GamePlayController::Awake() {
    // RunningData can reach this controller from here on, but returns null until dataManager is
    // created further down.
    Instance = this;

    customerCells.clear();
    std::vector<CustomerCell*> seats = GetComponentsInChildren<CustomerCell>();
    std::vector<TipCell*> tips = GetComponentsInChildren<TipCell>();
    for (size_t i = 0; i < seats.size(); ++i) {
        customerCells.emplace_back(seats[i]);
        // Seats and tips are paired by position, and only if there are enough tips for all seats:
        // 4 seats with 3 tips get none from here. The pairing is stored in the seat, so shuffling
        // customerCells later doesn't break it.
        if (tips.size() >= seats.size()) seats[i]->tipCell = tips[i];
    }

    upgradables.clear();
    levelBasedUpgradables.clear();
    prefabDictinary.clear();

    // The menus are looked up under the shared parent. Each may end up null, which is why later
    // uses test them first.
    GameObject* parent = gameObject().parent();
    menuSystem = parent ? parent->GetComponentInChildren<IScreenStack>() : nullptr;
    menuManager = parent ? parent->GetComponentInChildren<IHeadUpDisplay>() : nullptr;

    customerCreationAreas.clear();
    customerPrefabs.clear();
    levelBasedUpgradeDatas = ::LevelBasedUpgradeDatas(this);
    LoadCustomerPrefabs();

    // -1 means that no level has been started; UpgradeMapInfoOnEndOfTheGame records nothing for a
    // negative ID.
    lastPlayedLevelID = -1;
    dataManager = std::make_shared<::DataManager>();
    dataManager->SetTheData(mapID);
    // Unlike the menus, the tutorial manager must sit on the parent object itself, not on one of
    // its children.
    tutorialManager = parent ? parent->GetComponent<ITutorialManager>() : nullptr;
    InitializeTheValues();
}

void GamePlayController::LoadCustomerPrefabs() {
    // The number of customer figures is found by probing until a key fails to load, so the
    // numbering must have no gaps: with 1, 2 and 4 present, only 1 and 2 are used.
    for (int index = 0;; ++index) {
        const std::string key = CustomerPoolKey(index);
        GameObject* figure = engine::Resources::Load<GameObject>(key);
        if (!figure) break;
        customerPrefabs.emplace_back(figure);
        engine::ObjectPool::CreatePool(key, figure, 1, 1);
    }
}

void GamePlayController::Start() {
    // Ambience stays paused until OnGameStart or OnGameResume plays it. Restart, quit, end and
    // before-end all lead to CallOnResetGameMechanics, so listeners need only OnResetGameMechanics
    // to clean up after any of them.
    PauseAmbienceMusic();
    OnGameStart += Bind(this, &GamePlayController::PlayAmbienceMusic);
    OnGameResume += Bind(this, &GamePlayController::PlayAmbienceMusic);
    OnGamePause += Bind(this, &GamePlayController::PauseAmbienceMusic);
    OnGameRestart += Bind(this, &GamePlayController::CallOnResetGameMechanics);
    OnGameQuit += Bind(this, &GamePlayController::PauseAmbienceMusic);
    OnGameQuit += Bind(this, &GamePlayController::CallOnResetGameMechanics);
    OnEndOfGame += Bind(this, &GamePlayController::PauseAmbienceMusic);
    OnEndOfGame += Bind(this, &GamePlayController::CallOnResetGameMechanics);
    OnGameBeforeEndOfGame += Bind(this, &GamePlayController::PauseAmbienceMusic);
    OnGameBeforeEndOfGame += Bind(this, &GamePlayController::CallOnResetGameMechanics);
    if (GameStateManager* state = GameStateManager::Instance.Get()) state->SetCurrentGameState(GameState::InGameMenu);
}

void GamePlayController::OnDestroy() {
    // The events are static and outlive the controller, so this list must mirror the one in Start;
    // a binding added there needs its removal here.
    OnGameStart -= Bind(this, &GamePlayController::PlayAmbienceMusic);
    OnGameResume -= Bind(this, &GamePlayController::PlayAmbienceMusic);
    OnGamePause -= Bind(this, &GamePlayController::PauseAmbienceMusic);
    OnGameRestart -= Bind(this, &GamePlayController::CallOnResetGameMechanics);
    OnGameQuit -= Bind(this, &GamePlayController::PauseAmbienceMusic);
    OnGameQuit -= Bind(this, &GamePlayController::CallOnResetGameMechanics);
    OnEndOfGame -= Bind(this, &GamePlayController::PauseAmbienceMusic);
    OnEndOfGame -= Bind(this, &GamePlayController::CallOnResetGameMechanics);
    OnGameBeforeEndOfGame -= Bind(this, &GamePlayController::PauseAmbienceMusic);
    OnGameBeforeEndOfGame -= Bind(this, &GamePlayController::CallOnResetGameMechanics);
}

void GamePlayController::OnApplicationFocus(bool hasFocus) {
    // Acts on the return of focus, not on its loss: a drag that is still open then is ended, as
    // its release may have happened while the game was not in front.
    if (!hasFocus) return;
    if (DragAndDropItem* dragged = DragAndDropItem::draggedItem.Get()) dragged->EndDragJob();
}

void GamePlayController::InitializeTheValues() {
    // Clears only what belongs to a single run. lastPlayedLevelID, totalCustomers, goalMoney and
    // totalMapTime are left alone, and RestartEnum relies on the first of them surviving.
    customersServed = 0;
    currentCustomerDataIndex = 0;
    gameTime = 0.0f;
    tipEarnings = 0;
    totalEarnings = 0;
    inGameEarnings = 0;
    finalStarCount = 0;
    levelUpCoin = 0;
    levelUpDiamond = 0;
    usedPrefabIndexes = std::vector<int>();
    isGameFinished = false;
    levelUpInGame = false;
    noCustomerLeft = false;
    isCustomerSentOut = false;
}

void GamePlayController::StartTheGame(int levelID) {
    if (CommonVariables* common = CommonVariables::Instance.Get(); common && common->IsFirstOpen)
        common->IsFirstOpen = false;
    // The old loop must be gone before the counters are reset, or it could act on the new level's
    // values.
    StopLevelLoop();

    lastPlayedLevelID = levelID;
    // SetLevelInfo selects the level, so it has to come before levelInfo is read on the next line.
    if (dataManager) dataManager->SetLevelInfo(levelID);
    const auto level = dataManager ? dataManager->levelInfo : nullptr;
    // Set before GetLastCustomerCreationTime is called below, because that method uses it to pick
    // the last customer.
    totalCustomers = level ? static_cast<int>(level->CustomerDatas.size()) : 0;
    SetCustomerNumberText(totalCustomers);

    InitializeTheValues();
    goalMoney = level ? static_cast<float>(level->goalPrice) : 0.0f;
    // The upgrade values are refreshed first, since the level time, waiting time and tip amount
    // below are taken from them.
    levelBasedUpgradeDatas.UpgradeDatas();
    // A last customer at 100 seconds and a time upgrade of 5 give 100 + 40 + 5 = 145 seconds. The
    // extra time lets the last customer still be served.
    totalMapTime = GetLastCustomerCreationTime() + 40.0f + static_cast<float>(levelBasedUpgradeDatas.LevelTimeUpg());

    int change = 0;
    const auto levels = dataManager ? dataManager->levelInfoList : nullptr;
    const int levelCount = levels ? static_cast<int>(levels->LevelList.size()) : 0;
    if (levelCount > 0) {
        // Shifts the waiting time from positive in early levels to negative in late ones. With 40
        // levels and a change of 10, level ID 0 gives 21/40 * 10 = 5.25, cut to 5; ID 21 gives 0;
        // ID 39 gives -18/40 * 10 = -4.5, cut to -4. The cast to float keeps the division from
        // being an integer one.
        const float ratio = static_cast<float>(levelCount / 2 - levelID + 1) / static_cast<float>(levelCount);
        change = static_cast<int>(ratio * static_cast<float>(levels->firstLevelToLastCustomerWaitTimeChange));
    }
    for (const auto& seat : customerCells)
        if (CustomerCell* cell = seat.Get())
            cell->UpgradeWaitTimeAndTipAmount(levelBasedUpgradeDatas.CustomerWaitingTimeUpg(),
                                              levelBasedUpgradeDatas.TipAmountUpg(), change);

    SetLevelBasedUpgradables();
    // The drag state is static, so a drag left from the previous run would otherwise carry over
    // into this one.
    DragAndDropItem::ResetVariablesAtTheEndOfDrag();
    // PauseTheGame leaves the scale at 0, and a level may be started from there.
    engine::Time::SetTimeScale(1.0f);
    OnGameStart.Invoke();
    mainEnumInstance = StartCoroutine(LevelLoop());

    const auto unlock = dataManager ? dataManager->levelUnlockInfo : nullptr;
    // The tutorial runs while the level has no saved star, or whenever the tester switch is on.
    // Init comes before StartTutorial.
    const int savedStars = unlock ? ReadAt(unlock->LevelStars, levelID, "LevelUnlockInfo.LevelStars") : 0;
    if (ITutorialManager* tutorial = tutorialManager.Get();
        tutorial && (Cheater::IsOn(&Cheater::CheaterValues::EnableTutorial) || savedStars <= 0)) {
        tutorial->Init();
        tutorial->StartTutorial(nullptr);
    }

    const auto mapInfo = dataManager ? dataManager->mapInfo : nullptr;
    // Level IDs count from 0 while the label is given the number counted from 1.
    AnalyticsBroadcaster::LogCustomEvent(
        "Level_Start", LevelLabel(mapID, levelID + 1), 1.0f,
        AnalyticsBroadcaster::NumericParams{
            {"Item_Upgrades", mapInfo ? static_cast<double>(mapInfo->UpgradedItemCount) : 0.0},
            {"Slot_Upgrades", mapInfo ? static_cast<double>(mapInfo->UpgradedSlotCount) : 0.0}},
        nullptr, 0);
}

float GamePlayController::GetLastCustomerCreationTime() const {
    // Takes the last entry as the latest arrival, so the customer list must be ordered by creation
    // time. For a missing or empty level it returns 0, leaving the level only the fixed time and
    // the upgrade.
    const auto level = dataManager ? dataManager->levelInfo : nullptr;
    if (!level || totalCustomers <= 0 || totalCustomers > static_cast<int>(level->CustomerDatas.size())) {
        engine::Log::Error("GamePlayController: Customer Data is null in Level Info");
        return 0.0f;
    }
    return level->CustomerDatas[static_cast<size_t>(totalCustomers - 1)].CustomerCreationTime;
}

// ---------------------------------------------------------------------------------------------
// The level loop

engine::Routine GamePlayController::LevelLoop() {
    // The waits let StartTheGame finish first: it starts the tutorial only after launching this
    // loop, and the first pass already asks whether one is active. The clock is zeroed again in
    // between.
    co_await engine::EndOfFrame{};
    gameTime = 0.0f;
    co_await engine::EndOfFrame{};
    while (true) {
        // One branch runs per frame. Customers are called while any remain and time is left; when
        // time runs out the seats are cleared once; otherwise, with nobody left to call, EndGame
        // is tried each frame until the seats are empty.
        if (!noCustomerLeft && gameTime < totalMapTime) CallNewCustomer();
        else if (gameTime >= totalMapTime && !isCustomerSentOut) SendOutCustomers();
        else if (noCustomerLeft) EndGame();
        if (isGameFinished) co_return;  // EndGame closed the level and stopped this loop

        // The clock stands still during a tutorial. The cap at totalMapTime keeps the remaining
        // time from going below 0.
        if (!IsTutorialActive()) gameTime = std::min(gameTime + engine::Time::deltaTime(), totalMapTime);
        // At 29 of 145 seconds the bar shows 116/145 = 0.8. A total of 0 gives an empty bar
        // instead of a division by zero.
        if (engine::Image* bar = menuManager ? menuManager->RemainingTimeBar() : nullptr)
            bar->SetFillAmount(totalMapTime > 0.0f ? (totalMapTime - gameTime) / totalMapTime : 0.0f);
        co_await engine::EndOfFrame{};
    }
}

void GamePlayController::StopLevelLoop() {
    // May be called from inside the loop itself, by way of EndGame; the loop then leaves through
    // its isGameFinished check. Clearing the handle makes a second call do nothing.
    if (mainEnumInstance) StopCoroutine(mainEnumInstance);
    mainEnumInstance = engine::Coroutine();
}

void GamePlayController::CallNewCustomer() {
    const auto level = dataManager ? dataManager->levelInfo : nullptr;
    if (!level) {
        engine::Log::Error("GamePlayController: Customer Data is null in Level Info");
        return;
    }
    const std::vector<CustomerData>& customers = level->CustomerDatas;
    // A level with no customers ends up here on its first pass; setting noCustomerLeft sends the
    // loop on to EndGame.
    if (currentCustomerDataIndex >= static_cast<int>(customers.size())) {
        engine::Log::Error("GamePlayController: Customer Data is null in Level Info");
        noCustomerLeft = true;
        return;
    }
    // In a tutorial the creation times are ignored: the next customer comes only when all seats
    // are free and no tip is waiting, so they arrive one by one.
    if (IsTutorialActive()) {
        for (const auto& seat : customerCells) {
            CustomerCell* cell = seat.Get();
            if (!cell) continue;
            if (!cell->IsCellAvailable()) return;
            if (TipCell* tip = cell->tipCell.Get(); tip && tip->isActive) return;
        }
    } else if (customers[static_cast<size_t>(currentCustomerDataIndex)].CustomerCreationTime > gameTime) {
        return;
    }

    // The search doesn't stop at the first match, so the last free seat in the list wins; the
    // shuffle at the end makes that a different seat from time to time.
    CustomerCell* chosen = nullptr;
    for (const auto& seat : customerCells)
        if (CustomerCell* cell = seat.Get(); cell && cell->IsCellAvailable()) chosen = cell;
    // With no free seat the index has not moved yet, so the same customer is tried again next
    // frame and is delayed rather than lost.
    if (!chosen) return;

    // The index advances before the seat is told, so a ChangeCustomerCount during that call
    // already leaves this customer out.
    const int index = currentCustomerDataIndex++;
    // Set together with the last customer, so the loop turns to EndGame from the next frame. The
    // tester switch closes the level after three customers.
    if (currentCustomerDataIndex >= static_cast<int>(customers.size()) ||
        (Cheater::IsOn(&Cheater::CheaterValues::EnableLessCustomer) && currentCustomerDataIndex >= 3))
        noCustomerLeft = true;
    chosen->CallNewCustomer(customers[static_cast<size_t>(index)]);
    // Reorders only the list of seats, after the search over it is done.
    ListShuffler::Shuffle(customerCells);
}

void GamePlayController::SendOutCustomers() {
    // Only occupied seats are touched: the customer walks out and the tip belonging to that seat
    // is taken.
    for (const auto& seat : customerCells) {
        CustomerCell* cell = seat.Get();
        if (!cell || cell->IsCellAvailable()) continue;
        cell->WalkCustomerOutOfTheScene();
        if (TipCell* tip = cell->tipCell.Get()) tip->TakeTheTip();
    }
    // Both flags are needed: the first leads the loop to EndGame, the second keeps this method
    // from running again every frame, as the clock stays at its limit.
    noCustomerLeft = true;
    isCustomerSentOut = true;
}

void GamePlayController::EndGame() {
    // Simply returns while a tutorial runs or a seat is occupied; the loop calls again next frame,
    // so the level closes as soon as the last customer has left.
    if (IsTutorialActive()) return;
    for (const auto& seat : customerCells)
        if (CustomerCell* cell = seat.Get(); cell && !cell->IsCellAvailable()) return;
    EndOfTheGame();
}

void GamePlayController::SetCustomerNumberText(int count) {
    if (engine::Text* text = menuManager ? menuManager->CustomerNumberText() : nullptr)
        text->text = std::to_string(count);
}

void GamePlayController::ChangeCustomerCount() {
    // Shows the customers still to be called, not those unserved: 10 in total with 3 already
    // called gives 7, even if those 3 are still seated.
    SetCustomerNumberText(totalCustomers - currentCustomerDataIndex);
}

void GamePlayController::SetTotalInGameCoin(int currentMoney, int updatedMoney, engine::Vector3 startPos) {
    if (IHeadUpDisplay* hud = menuManager.Get()) hud->SetTotalInGameCoin(1.0f, currentMoney, updatedMoney, startPos);
}

void GamePlayController::SetTotalInGameCoin(int currentMoney, int updatedMoney) {
    if (IHeadUpDisplay* hud = menuManager.Get()) hud->SetTotalInGameCoin(1.0f, currentMoney, updatedMoney);
}

void GamePlayController::SetGameExperience(int currentExperience, int updatedExperience, bool levelUp) {
    if (IHeadUpDisplay* hud = menuManager.Get()) hud->SetTotalExperience(currentExperience, updatedExperience, levelUp);
    // Once set, the mark stays for the rest of the run; a later call with levelUp false doesn't
    // clear it, only InitializeTheValues does.
    if (levelUp) levelUpInGame = true;
}

// ---------------------------------------------------------------------------------------------
// Level events

void GamePlayController::PauseTheGame() {
    // The scale is changed before the event is raised, so listeners already see time stopped.
    // ResumeTheGame keeps the same order.
    engine::Time::SetTimeScale(0.0f);
    OnGamePause.Invoke();
}

void GamePlayController::ResumeTheGame() {
    engine::Time::SetTimeScale(1.0f);
    OnGameResume.Invoke();
}

void GamePlayController::RestartTheLevel() { StartCoroutine(RestartEnum()); }

engine::Routine GamePlayController::RestartEnum() {
    // The event makes CallOnResetGameMechanics clear the kitchen, and the wait gives that reset a
    // frame before the same level starts again. This is a coroutine of its own, so StopLevelLoop
    // doesn't stop it.
    OnGameRestart.Invoke();
    StopLevelLoop();
    co_await engine::EndOfFrame{};
    StartTheGame(lastPlayedLevelID);
}

void GamePlayController::QuitTheGame() {
    // Leaves the level without recording a result; the OnGameQuit handlers bound in Start pause
    // the ambience and reset the kitchen.
    StopLevelLoop();
    OnGameQuit.Invoke();
}

void GamePlayController::GoToNextLevel() {
    // The same steps as QuitTheGame, followed by the upgrade screen where the next level can be
    // prepared.
    StopLevelLoop();
    OnGameQuit.Invoke();
    if (IScreenStack* menus = menuSystem.Get()) menus->ShowScreen("UpgradeMenu", 0.5f);
}

void GamePlayController::CallOnResetGameMechanics() {
    // The normal time scale is restored before the listeners run, so a reset out of a pause
    // doesn't leave time stopped.
    engine::Time::SetTimeScale(1.0f);
    OnResetGameMechanics.Invoke();
}

void GamePlayController::CallBeforeEndOfTheGameScreen() { OnGameBeforeEndOfGame.Invoke(); }

void GamePlayController::PlayAmbienceMusic() {
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayAmbienceMusic(mapID);
}

void GamePlayController::PauseAmbienceMusic() {
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PauseAmbienceMusic(mapID);
}

// ---------------------------------------------------------------------------------------------
// End of level

void GamePlayController::EndOfTheGame() {
    // The flag must be set before control returns to LevelLoop, which reads it right after EndGame
    // to leave.
    isGameFinished = true;
    StopLevelLoop();
    // The level-up popup is chosen only if a level-up happened and brings both rewards: 1 coin and
    // 0 diamonds still lead to RestartMenu.
    const bool levelUpPath = levelUpInGame && levelUpCoin >= 1 && levelUpDiamond >= 1;
    ShowEndScreen(levelUpPath ? "LevelUpPopupMenu" : "RestartMenu", levelUpPath);
}

void GamePlayController::ShowEndScreen(const std::string& screenName, bool levelUpPath) {
    // Never dropped: a change that is still running is let finish first.
    engine::Ref<GamePlayController> self(this);
    IScreenStack* menus = menuSystem.Get();
    // The callback may run after this controller is gone, so it holds a Ref and does nothing once
    // that is empty. A false result means the screen could not be shown, and the code below takes
    // over.
    if (menus && menus->ShowScreenAfterChange(screenName, 0.5f, [self, levelUpPath] {
            if (GamePlayController* controller = self.Get()) controller->OnEndScreenShown(levelUpPath);
        }))
        return;
    // Without the screen the level's result would be lost: it is recorded all the same.
    engine::Log::Error("GamePlayController: The screen " + screenName + " is missing; the level ends without it");
    OnEndScreenShown(levelUpPath);
}

void GamePlayController::OnEndScreenShown(bool levelUpPath) {
    // On the level-up path only the before-end event and a sound are raised; the level's records
    // are written when this method runs with false.
    if (levelUpPath) {
        CallBeforeEndOfTheGameScreen();
        if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayEvent(SoundManagerWwise::level_up);
        return;
    }
    // The level's records and what the result screen pays for it are saved as one step.
    SaveManager::Step levelEnd;
    // The records come first, so handlers of OnEndOfGame find the new stars and statistics. Both
    // calls must stay within the lifetime of levelEnd to be saved together.
    UpgradeMapInfoOnEndOfTheGame();
    OnEndOfGame.Invoke();
}

void GamePlayController::UpgradeMapInfoOnEndOfTheGame() {
    const int L = lastPlayedLevelID;
    if (!dataManager || L < 0) {
        engine::Log::Error("GamePlayController: No level has been started; nothing is recorded");
        return;
    }
    // Missing records start out blank; ReadAt and WriteAt cope with their lists being too short.
    if (!dataManager->mapInfo) dataManager->mapInfo = std::make_shared<::MapInfo>();
    if (!dataManager->levelUnlockInfo) dataManager->levelUnlockInfo = std::make_shared<::LevelUnlockInfo>();
    MapInfo& mapInfo = *dataManager->mapInfo;
    LevelUnlockInfo& unlock = *dataManager->levelUnlockInfo;
    std::shared_ptr<ProgressInfo> progress = RunningProgressInfo();

    // Comes before RecordBetterResult, so that the play count reported there includes the play
    // that has just ended.
    RecordLevelPlay(mapInfo, unlock, L);
    // Read before the new stars overwrite it. Only a strictly better result counts: repeating 2
    // stars changes neither stars nor progress.
    const int previous = ReadAt(unlock.LevelStars, L, "LevelUnlockInfo.LevelStars");
    if (finalStarCount > previous) RecordBetterResult(mapInfo, unlock, *progress, L, previous);

    // Saved even without a better result, because RecordLevelPlay has changed the totals in any
    // case.
    SaveManager::SaveProgressInfo(*progress);
    SaveManager::SaveMapInfo(MapText(), "main", mapInfo);
    SaveManager::SaveLevelUnlockInfo(MapText(), unlock);
    UpdateAchievements(mapInfo);
}

// The live progress record of the game (the one the common holder saves), else the saved one.
std::shared_ptr<ProgressInfo> GamePlayController::RunningProgressInfo() {
    // Never returns null: a blank record is the last resort. Sharing the common holder's record
    // means that changes made at the end of a level show up there too.
    std::shared_ptr<ProgressInfo> progress;
    if (CommonDataManager* common = CommonDataManager::Instance.Get()) {
        if (!common->commonProgressInfo) common->ReloadProgressInfo();
        progress = common->commonProgressInfo;
    }
    if (!progress) progress = SaveManager::GetProgressInfo();
    if (!progress) progress = std::make_shared<ProgressInfo>();
    return progress;
}

// Every played level counts: its play toward a better star, its customers and coins.
void GamePlayController::RecordLevelPlay(MapInfo& mapInfo, LevelUnlockInfo& unlock, int L) {
    // Plays are counted only while the saved result is below 3 stars, since after that there is no
    // better star to reach.
    if (ReadAt(unlock.LevelStars, L, "LevelUnlockInfo.LevelStars") <= 2)
        WriteAt(unlock.PlayCountForStar, L, "LevelUnlockInfo.PlayCountForStar") += 1;
    mapInfo.TotalServedCustomers += customersServed;
    mapInfo.EarnedMoney += totalEarnings;

    // Customers not served count as failed, including any never called: 10 in total and 8 served
    // report 2.
    AnalyticsBroadcaster::LogCustomEvent(
        "Level_End", LevelLabel(mapID, L + 1), static_cast<float>(totalEarnings),
        AnalyticsBroadcaster::NumericParams{{"Successful_Customers", static_cast<double>(customersServed)},
                                            {"Failed_Customers", static_cast<double>(totalCustomers - customersServed)},
                                            {"Time_Left", static_cast<double>(totalMapTime - gameTime)}},
        nullptr, 0);
}

// More stars than before: the level's stars, the map's statistics and the cross-map progress.
void GamePlayController::RecordBetterResult(MapInfo& mapInfo, LevelUnlockInfo& unlock, ProgressInfo& progress, int L,
                                            int previous) {
    // The new stars go in first, because the recount reads them from this list.
    WriteAt(unlock.LevelStars, L, "LevelUnlockInfo.LevelStars") = finalStarCount;
    RecountMapStatistics(mapInfo, unlock);
    // Maps count from 1 and these lists from 0, so map 2 uses entry 1. Map 0 has no entry and is
    // skipped.
    if (mapID >= 1) {
        WriteAt(progress.CompletedLevelCounts, mapID - 1, "ProgressInfo.CompletedLevelCounts") =
            mapInfo.CompletedLevelCount;
        WriteAt(progress.TotalStarCounts, mapID - 1, "ProgressInfo.TotalStarCounts") = mapInfo.TotalStarCount;
    }
    progress.PlayCountForExp += 1;

    AnalyticsBroadcaster::SetUserProperties(AnalyticsBroadcaster::NumericParams{
        {Format("Map{0:D2}_Completed_Levels", mapID), static_cast<double>(mapInfo.CompletedLevelCount)},
        {Format("Map{0:D2}_Earned_Money", mapID), static_cast<double>(mapInfo.EarnedMoney)},
        {Format("Map{0:D2}_Total_Stars", mapID), static_cast<double>(mapInfo.TotalStarCount)},
        {Format("Map{0:D2}_Served_Customers", mapID), static_cast<double>(mapInfo.TotalServedCustomers)}});
    ReportPlaysToBetterResult(mapInfo, unlock, L, previous);
}

// The star histogram, completed levels and total stars, counted afresh from the level stars.
void GamePlayController::RecountMapStatistics(MapInfo& mapInfo, const LevelUnlockInfo& unlock) {
    // Starting from zero keeps an improved level from being counted twice. Stars {3, 1, 0, 2} give
    // the histogram {1, 1, 1, 1}, 3 completed levels and 6 stars in total.
    mapInfo.CompletedLevelCount = 0;
    mapInfo.TotalStarCount = 0;
    mapInfo.StarCountForLevels.assign(4, 0);
    for (size_t b = 0; b < unlock.LevelStars.size(); ++b) {
        const int v = unlock.LevelStars[b];
        // The histogram has only entries 0 to 3, so another value would write outside it; such a
        // level is logged and left out.
        if (v < 0 || v > 3) {
            engine::Log::Error("GamePlayController: There is a nonacceptable value in LevelUnlockInfo - LevelStars element" +
                               std::to_string(b));
            continue;
        }
        mapInfo.StarCountForLevels[static_cast<size_t>(v)] += 1;
        if (v > 0) {
            mapInfo.CompletedLevelCount += 1;
            mapInfo.TotalStarCount += v;
        }
    }
}

// How many plays the first pass and the two- and three-star results took.
void GamePlayController::ReportPlaysToBetterResult(MapInfo& mapInfo, LevelUnlockInfo& unlock, int L,
                                                   int previous) {
    // A reference into the saved record, so setting it to 0 below restarts the count toward the
    // next star.
    int& playCount = WriteAt(unlock.PlayCountForStar, L, "LevelUnlockInfo.PlayCountForStar");
    // The first pass raises the completed count by one, so the five-level report goes out once for
    // each multiple of five reached this way.
    if (previous <= 0) {
        if (mapInfo.CompletedLevelCount % 5 == 0) After5LevelCompletedAnalytics(mapInfo);
        PlayedLevelCountAnalytics("ToPass", L, playCount);
        AnalyticsBroadcaster::SetUserProperties(LevelLabel(mapID, L) + "_Passed", "true", nullptr, nullptr);
        playCount = 0;
        // Passing the last level in the star list, whatever the list's length, triggers the report
        // for the whole map.
        if (L >= static_cast<int>(unlock.LevelStars.size()) - 1) After40LevelCompletedAnalytics(mapInfo);
    }
    if (finalStarCount == 2) PlayedLevelCountAnalytics("For2Stars", L, playCount);
    if (finalStarCount == 3) PlayedLevelCountAnalytics("For3Stars", L, playCount);
}

void GamePlayController::PlayedLevelCountAnalytics(const std::string& goalStars, int levelId, int playCount) {
    AnalyticsBroadcaster::LogCustomEvent("Level_Replay", LevelLabel(mapID, levelId + 1),
                                         static_cast<float>(playCount), AnalyticsBroadcaster::NumericParams{},
                                         AnalyticsBroadcaster::StringParams{{"Goal_Star_Count", goalStars}}, 0);
}

void GamePlayController::After5LevelCompletedAnalytics(MapInfo& mapInfo) {
    // Reports what changed since the snapshot saved as "prev", which is replaced by the current
    // record at the end; the next report then covers only the next stretch.
    const int stars = StarSum(mapInfo);
    std::shared_ptr<MapInfo> prev = SaveManager::GetMapInfo(MapText(), "prev");
    // Before the first report there is no snapshot, so a blank one is created and the differences
    // are the totals so far.
    if (!prev) {
        const auto levels = dataManager ? dataManager->levelInfoList : nullptr;
        prev = std::make_shared<MapInfo>(levels ? static_cast<int>(levels->LevelList.size()) : 0);
        SaveManager::SaveMapInfo(MapText(), "prev", *prev);
    }
    const int prevStars = StarSum(*prev);
    const int completed = mapInfo.CompletedLevelCount;
    // The label names the stretch: with 10 levels completed it runs from 6 (10 - 4) to 10.
    AnalyticsBroadcaster::LogCustomEvent(
        "Progress_Info", LevelLabel(mapID, completed - 4) + Format("_to_{0:D2}", completed),
        static_cast<float>(mapInfo.EarnedMoney),
        AnalyticsBroadcaster::NumericParams{
            {"Completed_Levels", 5.0},
            {"Earned_Stars", static_cast<double>(stars - prevStars)},
            {"Served_Customers", static_cast<double>(mapInfo.TotalServedCustomers - prev->TotalServedCustomers)},
            {"Coins_Item_Upg", static_cast<double>(mapInfo.SpentCoinsToItemUpgrade - prev->SpentCoinsToItemUpgrade)},
            {"Diamonds_Item_Upg",
             static_cast<double>(mapInfo.SpentDiamondsToItemUpgrade - prev->SpentDiamondsToItemUpgrade)},
            {"Coins_Slot_Upg", static_cast<double>(mapInfo.SpentCoinsToSlotUpgrade - prev->SpentCoinsToSlotUpgrade)},
            {"Diamonds_Slot_Upg",
             static_cast<double>(mapInfo.SpentDiamondsToSlotUpgrade - prev->SpentDiamondsToSlotUpgrade)},
            {"Item_Upgrades", static_cast<double>(mapInfo.UpgradedItemCount - prev->UpgradedItemCount)},
            {"Slot_Upgrades", static_cast<double>(mapInfo.UpgradedSlotCount - prev->UpgradedSlotCount)}},
        nullptr, 0);
    SaveManager::SaveMapInfo(MapText(), "prev", mapInfo);
}

void GamePlayController::After40LevelCompletedAnalytics(const MapInfo& mapInfo) {
    // Sends the map's totals as they stand, not differences to a snapshot as the five-level report
    // does.
    AnalyticsBroadcaster::LogCustomEvent(
        "Progress_Info", Format("Map{0:D2}_End", mapID), static_cast<float>(mapInfo.EarnedMoney),
        AnalyticsBroadcaster::NumericParams{
            {"Completed_Levels", 40.0},
            {"Earned_Stars", static_cast<double>(StarSum(mapInfo))},
            {"Served_Customers", static_cast<double>(mapInfo.TotalServedCustomers)},
            {"Coins_Item_Upg", static_cast<double>(mapInfo.SpentCoinsToItemUpgrade)},
            {"Diamonds_Item_Upg", static_cast<double>(mapInfo.SpentDiamondsToItemUpgrade)},
            {"Coins_Slot_Upg", static_cast<double>(mapInfo.SpentCoinsToSlotUpgrade)},
            {"Diamonds_Slot_Upg", static_cast<double>(mapInfo.SpentDiamondsToSlotUpgrade)},
            {"Item_Upgrades", static_cast<double>(mapInfo.UpgradedItemCount)},
            {"Slot_Upgrades", static_cast<double>(mapInfo.UpgradedSlotCount)}},
        nullptr, 0);
}

void GamePlayController::UpdateAchievements(const MapInfo& mapInfo) {
    // Mixes two scopes: the star and completed counts cover the whole map, the served and
    // nonserved counts only this level.
    GoalReports::OnLevelProgress.Invoke({{"3star", ReadAt(mapInfo.StarCountForLevels, 3, "MapInfo.StarCountForLevels")},
                                         {"served", customersServed},
                                         {"nonserved", totalCustomers - customersServed},
                                         {"completedlevels", mapInfo.CompletedLevelCount}});
}

// ---------------------------------------------------------------------------------------------
// Item pools and the registry of upgradable stations

int GamePlayController::SavedUpgradeLevel(const std::string& name) const {
    // Without data the level is 0, which the callers below treat as an error, as valid upgrade
    // levels start at 1.
    return dataManager ? UpgradeValues::SavedLevel(*dataManager, name) : 0;
}

std::string GamePlayController::FoodTemplatePath(const std::string& name, int level) const {
    // Map 2, name "Pan" and level 3 give "Prefabs/Map02/Pan 3".
    return Format("Prefabs/Map{0:D2}/{1} {2}", mapID, name, level);
}

GameObject* GamePlayController::SpawnNewPool(FoodTypeData foodType) {
    // Two strings are in play: the key names the pool and the saved upgrade level, while name is
    // the one used in the template's path.
    const std::string key = foodType.ToString();
    const std::string name = dataManager ? dataManager->GetFoodTypeString(foodType) : std::string();
    const int level = SavedUpgradeLevel(key);
    if (level <= 0) {
        engine::Log::Error("GamePlayController: There is a problem with prefabName in UpgradeInfo: " + name);
        return nullptr;
    }
    // An existing pool is reused, so several stations can ask for the same food without creating
    // it twice.
    if (auto it = prefabDictinary.find(key); it != prefabDictinary.end()) return it->second.Get();
    GameObject* templ = engine::Resources::Load<GameObject>(FoodTemplatePath(name, level));
    prefabDictinary[key] = templ;
    engine::ObjectPool::CreatePool(key, templ, 4, 6);
    return templ;
}

GameObject* GamePlayController::SpawnNewItem(FoodTypeData foodType) {
    const std::string key = foodType.ToString();
    // Only foods prepared by SpawnNewPool can be spawned; for others the result is null, which the
    // caller has to expect.
    if (prefabDictinary.find(key) == prefabDictinary.end()) return nullptr;
    return engine::ObjectPool::Spawn(key);
}

void GamePlayController::ChangePoolItem(FoodTypeData foodType) {
    const std::string key = foodType.ToString();
    const std::string name = dataManager ? dataManager->GetFoodTypeString(foodType) : std::string();
    const int level = SavedUpgradeLevel(key);
    if (level <= 0) {
        engine::Log::Error("GamePlayController: There is a problem with prefabName in UpgradeInfo");
        return;
    }
    auto it = prefabDictinary.find(key);
    // With no pool yet there is nothing to swap; SpawnNewPool will read the new level when it is
    // first asked.
    if (it == prefabDictinary.end()) return;
    GameObject* templ = engine::Resources::Load<GameObject>(FoodTemplatePath(name, level));
    // If the upgrade level leads to the same template, the pool is kept. Otherwise it is rebuilt
    // under the same key, so SpawnNewItem goes on working unchanged.
    if (templ == it->second.Get()) return;
    engine::ObjectPool::RemovePool(key);
    it->second = templ;
    engine::ObjectPool::CreatePool(key, templ, 4, 6);
}

void GamePlayController::ChangePrefabsOfUpgradable(const std::string& objectTypeName) {
    // The upgrade data is refreshed first, because both the stations and the pool take their new
    // level from it. A name that is no food parses to Garbage, and then only the stations are
    // changed.
    if (dataManager) dataManager->ChangeUpgradeInfo(mapID);
    const FoodTypeData foodType = FoodTypeData::Parse(objectTypeName, FoodType_Part1::Garbage);
    ChangeUpgradable(objectTypeName);
    if (foodType.foodTypePart1 != FoodType_Part1::Garbage) ChangePoolItem(foodType);
}

void GamePlayController::ChangeUpgradable(const std::string& upgradableTypeName) {
    // Works on a copy, so a station that adds or removes entries during Upgrade can't disturb the
    // loop; the Refs are tested again at their turn. Matching is by part of the name, so one type
    // name may upgrade several stations.
    const std::vector<engine::Ref<IUpgradable>> registered = upgradables;
    for (const auto& entry : registered)
        if (IUpgradable* upgradable = entry.Get();
            upgradable && upgradable->GetPrefabName().find(upgradableTypeName) != std::string::npos)
            upgradable->Upgrade();
}

void GamePlayController::SetLevelBasedUpgradables() {
    // Copied for the same reason as in ChangeUpgradable, but here every registered entry is
    // upgraded, whatever its name.
    const std::vector<engine::Ref<IUpgradable>> registered = levelBasedUpgradables;
    for (const auto& entry : registered)
        if (IUpgradable* upgradable = entry.Get()) upgradable->Upgrade();
}

engine::Sprite GamePlayController::UpgradeSpriteGetter(FoodTypeData foodType) {
    // Reads the sprite from the pool's template, so no item has to be spawned. The result is empty
    // for a food without a pool.
    auto it = prefabDictinary.find(foodType.ToString());
    if (it == prefabDictinary.end() || !it->second) return {};
    DragAndDropItem* mainItem = DragAndDropItem::GetMainItem(it->second.Get());
    const engine::Image* image = mainItem ? mainItem->gameObject().GetComponent<engine::Image>() : nullptr;
    if (!image) return {};
    // An image marked with UpgradableImage takes precedence over the item's own, which must exist
    // all the same.
    if (const UpgradableImage* marker = mainItem->gameObject().GetComponentInChildren<UpgradableImage>())
        if (const engine::Image* marked = marker->gameObject().GetComponent<engine::Image>()) return marked->sprite;
    return image->sprite;
}

engine::Sprite GamePlayController::UpgradeSpriteGetter(SlotType slotType, bool& noMultiplierNeeded) {
    // Set first, so the caller gets false when no station matches. Otherwise the first match in
    // the list decides both the flag and the sprite.
    noMultiplierNeeded = false;
    const std::string name = ToString(slotType);
    for (const auto& entry : upgradables) {
        IUpgradable* upgradable = entry.Get();
        if (!upgradable || upgradable->GetPrefabName().find(name) == std::string::npos) continue;
        noMultiplierNeeded = upgradable->NoMultiplierForUpgradeMenu();
        return upgradable->GetSprite();
    }
    return {};
}

engine::Sprite GamePlayController::UpgradeSpriteGetter(InteriorItemType interiorItemType) {
    // Interior items have no pool, so the template for the saved level is loaded directly.
    const std::string name = dataManager ? dataManager->GetInteriorItemTypeString(interiorItemType) : std::string();
    const int level = SavedUpgradeLevel(ToString(interiorItemType));
    if (level <= 0) {
        engine::Log::Error("GamePlayController: There is a problem with prefabName in UpgradeInfo: " + name);
        return {};
    }
    GameObject* templ =
        engine::Resources::Load<GameObject>(Format("Prefabs/Map{0:D2}/Interiors/{1} {2}", mapID, name, level));
    // The childless case is ruled out before GetChild(0); the sprite comes from the first image
    // found under that child.
    if (!templ || templ->childCount() == 0) return {};
    const engine::Image* image = templ->GetChild(0)->GetComponentInChildren<engine::Image>();
    return image ? image->sprite : engine::Sprite();
}
