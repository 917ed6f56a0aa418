/*
 * Keeps the player's state under text keys in one preference store and exchanges it with a cloud
 * record. A plain setter stages its value and calls Commit, which flushes and then tells listeners
 * if the saving state changed; inside a Step the commit waits until the Step ends. Records take
 * the same path as XML text through WriteText. The cloud part binds a storage service to the
 * signed-in user on demand, packs a record for upload, or restores one over the local keys.
 * Sign-out runs in a fixed order: upload, wipe if that succeeded, release the service.
 */
#include "data/SaveManager.h"

#include <algorithm>
#include <stdexcept>

#include "data/AccountLink.h"
#include "data/AchievementContainer.h"
#include "data/CloudPacking.h"
#include "data/CommonDataManager.h"
#include "data/CommonVariables.h"
#include "data/DailyBonusInfo.h"
#include "data/EpochTimeConverter.h"
#include "data/FirebaseRemoteTimeChecker.h"
#include "data/IStorageService.h"
#include "data/MoneyType.h"
#include "data/ServiceLink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/util/Format.h"
#include "engine/util/GameVersion.h"
#include "engine/util/Guid.h"
#include "engine/util/Log.h"

using engine::DateTime;
using engine::Log;

namespace {

// Lives in memory only and turns true at the end of Init, so it tells whether Init has run in this
// process, not whether a save exists.
bool isInialized = false;
// Bound to one cloud user. InitStorageService creates or replaces it, and ReleaseStorageService
// drops it; go through HasStorageService before using it, because the user may have changed since.
std::shared_ptr<IStorageService> remoteStorage;
engine::Ref<SaveManager::FirebaseRemoteTimeChecker> remoteTimeChecker;
// The state last announced to listeners. Comparing against it turns a check after each save into
// one event per change.
SaveManager::SavingProblem reportedProblem = SaveManager::SavingProblem::None;

// Tells the menus when saving stops or starts working again.
void ReportSavingProblem() {
    const SaveManager::SavingProblem now = SaveManager::GetSavingProblem();
    if (now == reportedProblem) return;
    // Stored before the event is raised: a listener that saves comes back here through Commit, and
    // would raise the same event again if the old value were still in place.
    reportedProblem = now;
    SaveManager::OnSavingProblemChanged.Invoke(now);
}

// Every write of the saved state ends here (inside a Step the commit waits for its end).
void Commit() {
    // Flush comes first so that the state read next reflects the outcome of this write.
    engine::PreferenceStore::Instance().Flush();
    ReportSavingProblem();
}

std::string& RunningVersion() {
    // Read from the engine on the first call and kept for the run. The reference lets
    // SetApplicationVersion replace it.
    static std::string version = engine::GameVersion();
    return version;
}

}  // namespace

engine::PreferenceStore& SaveManager::Store() { return engine::PreferenceStore::Instance(); }

std::string SaveManager::MapText(int mapID) { return engine::Format("Map{0:D2}", mapID); }

std::string SaveManager::MapListName(int map) { return engine::Format("map{0:D2}", map); }

void SaveManager::WriteText(const std::string& key, const std::string& text) {
    Store().SetString(key, text);
    Commit();
}

SaveManager::SavingProblem SaveManager::GetSavingProblem() {
    switch (Store().SavingState()) {
        case engine::PreferenceStore::Saving::Works: return SavingProblem::None;
        case engine::PreferenceStore::Saving::InUse: return SavingProblem::AnotherCopy;
        // A store state other than the two above counts as unable to save, so a state added to the
        // store later is reported as a problem rather than passed over.
        default: return SavingProblem::CannotSave;
    }
}

// Opens a group of changes that the destructor closes. Bind it to a named variable: an unnamed
// temporary would end at once and group nothing.
SaveManager::Step::Step() { Store().BeginChange(); }

SaveManager::Step::~Step() {
    // The commits made during the Step were held back, so whether saving works is known only after
    // EndChange; reporting earlier would announce the state from before the write.
    Store().EndChange();
    ReportSavingProblem();
}

// Called from ReadRecord, so a getter can write to the store. The original key is left as it was,
// and each further read of it logs and copies again until a good record is saved there. A later
// unreadable text under the same key replaces the earlier copy.
void SaveManager::KeepUnreadable(const std::string& key, const std::string& text) {
    Log::Error("SaveManager: the saved record under " + key + " is unreadable; its text is kept under " + key +
               "_unreadable");
    WriteText(key + "_unreadable", text);
}

// ---------------------------------------------------------------- boot

void SaveManager::Init() {
    // Groups the defaults, so a first start interrupted midway does not leave half of them.
    Step defaults;
    auto& store = Store();
    // Tests for the key and not for its value: a player who turned the volume down to 0 keeps 0 on
    // the next start.
    if (!store.HasKey("EffectVolume")) {
        store.SetFloat("EffectVolume", 70.0f);
        Commit();
    }
    if (!store.HasKey("MusicVolume")) {
        store.SetFloat("MusicVolume", 80.0f);
        Commit();
    }
    if (!store.HasKey("ExperienceLevel")) SetExperienceLevel(1);
    // Made once and then kept. WipeUserProgress does not touch it, so the id outlives a sign-out.
    if (!store.HasKey("DeviceID")) SetDeviceID(engine::Guid::NewGuidText());
    // Gives the player the first map under "Map01_isMapPurchased"; the other maps get no key here.
    if (!store.HasKey(MapText(1) + "_isMapPurchased")) SaveIsMapPurchased(MapText(1), true);
    isInialized = true;
}

bool SaveManager::HasInitialized() { return isInialized; }
void SaveManager::ResetInitialization() {
    isInialized = false;
    // Back to None as well, so that a problem still present is announced again by the next save.
    reportedProblem = SavingProblem::None;
}

std::string SaveManager::ApplicationVersion() { return RunningVersion(); }
void SaveManager::SetApplicationVersion(const std::string& version) { RunningVersion() = version; }

// Tests for difference, not for newer: going from 1.2 back to 1.1 counts too, as does a first run,
// where no version is saved yet.
bool SaveManager::CheckifAnotherVersionInstalled() { return GetVersion() != ApplicationVersion(); }

// Does its work once per version, because SetVersion below makes the check at the top fail on the
// next call. Work for a version change belongs after that check and inside the Step.
void SaveManager::UpdateVersion() {
    if (!CheckifAnotherVersionInstalled()) return;
    Step versionChange;  // the first-run coins are paid once: with the version that marks them
    // An empty saved version marks the first run. This must be tested before SetVersion, which
    // fills the key.
    if (GetVersion().empty()) {
        if (CommonVariables* variables = CommonVariables::Instance.Get())
            variables->IsFirstOpen = true;
        else
            Log::Error("SaveManager: no CommonVariables to mark the first open");
        // Paid even when CommonVariables is absent; only the first-open mark is lost then.
        AddCoins(500);
    }
    SaveFortuneCoinValue(-3000.0f);
    SetVersion(ApplicationVersion());
    // Reported after the first-run coins were added, so a new player's coin total already includes
    // the 500.
    ServiceLink::LogCustomEvent("Total_Money_on_Update", ToString(MoneyType::Coin), static_cast<float>(GetCoinCount()));
    ServiceLink::LogCustomEvent("Total_Money_on_Update", ToString(MoneyType::Diamond),
                                static_cast<float>(GetDiamondCount()));
}

// ---------------------------------------------------------------- wallet and experience

namespace {
// This and the four helpers below stage one typed value and commit it. Several calls in a row make
// several commits unless the caller holds a Step.
void SetIntFlushed(const std::string& key, int value) {
    auto& store = engine::PreferenceStore::Instance();
    store.SetInt(key, value);
    Commit();
}
void SetFloatFlushed(const std::string& key, float value) {
    auto& store = engine::PreferenceStore::Instance();
    store.SetFloat(key, value);
    Commit();
}
void SetBoolFlushed(const std::string& key, bool value) {
    auto& store = engine::PreferenceStore::Instance();
    store.SetBool(key, value);
    Commit();
}
void SetStringFlushed(const std::string& key, const std::string& value) {
    auto& store = engine::PreferenceStore::Instance();
    store.SetString(key, value);
    Commit();
}
void SetLongFlushed(const std::string& key, int64_t value) {
    auto& store = engine::PreferenceStore::Instance();
    store.SetLong(key, value);
    Commit();
}
void Decrease(const std::string& key, int amount) {
    int current = engine::PreferenceStore::Instance().GetInt(key);
    // Takes the whole amount or nothing: with 100 stored, 30 leaves 70, while 120 leaves 100 and
    // writes nothing. The caller is not told, so test the balance before handing over what was
    // bought.
    if (current >= amount) SetIntFlushed(key, current - amount);
}
}  // namespace

int SaveManager::GetCoinCount() { return Store().GetInt("Coin"); }
void SaveManager::SetCoinCount(int coins) { SetIntFlushed("Coin", coins); }
// Applies no floor or cap, unlike DecreaseCoins, which refuses to go below zero. The same holds
// for the diamond and ticket versions.
void SaveManager::AddCoins(int coinsToAdd) { SetIntFlushed("Coin", GetCoinCount() + coinsToAdd); }
void SaveManager::DecreaseCoins(int coinsToDecrease) { Decrease("Coin", coinsToDecrease); }
bool SaveManager::HasSufficientCoins(int neededCoins) { return GetCoinCount() >= neededCoins; }

int SaveManager::GetDiamondCount() { return Store().GetInt("Diamond"); }
void SaveManager::SetDiamondCount(int diamonds) { SetIntFlushed("Diamond", diamonds); }
void SaveManager::AddDiamonds(int diamondsToAdd) { SetIntFlushed("Diamond", GetDiamondCount() + diamondsToAdd); }
void SaveManager::DecreaseDiamonds(int diamondsToDecrease) { Decrease("Diamond", diamondsToDecrease); }
bool SaveManager::HasSufficientDiamonds(int neededDiamonds) { return GetDiamondCount() >= neededDiamonds; }
// Checks a mixed price before either part is taken. The two decreases that follow are separate
// writes; hold a Step around them so the player cannot lose one currency without the purchase.
bool SaveManager::HasSufficientCoinsAndDiamonds(int neededCoins, int neededDiamonds) {
    return HasSufficientCoins(neededCoins) && HasSufficientDiamonds(neededDiamonds);
}

int SaveManager::GetTicketCount() { return Store().GetInt("Ticket"); }
void SaveManager::SetTicketCount(int tickets) { SetIntFlushed("Ticket", tickets); }
void SaveManager::AddTickets(int ticketsToAdd) { SetIntFlushed("Ticket", GetTicketCount() + ticketsToAdd); }
void SaveManager::DecreaseTicket(int ticketsToDecrease) { Decrease("Ticket", ticketsToDecrease); }

int SaveManager::GetSugarCount() { return Store().GetInt("Sugar_Count"); }
void SaveManager::IncreaseSugarCount(int count) { SetIntFlushed("Sugar_Count", GetSugarCount() + count); }

int SaveManager::GetExperiencePoints() { return Store().GetInt("Experience"); }
void SaveManager::SetExperiencePoints(int experiencePoints) { SetIntFlushed("Experience", experiencePoints); }
int SaveManager::GetExperienceLevel() { return Store().GetInt("ExperienceLevel"); }
void SaveManager::SetExperienceLevel(int experienceLevel) { SetIntFlushed("ExperienceLevel", experienceLevel); }

// ---------------------------------------------------------------- settings and installation

float SaveManager::GetAudioEffectVolume() { return Store().GetFloat("EffectVolume"); }
void SaveManager::SetAudioEffectVolume(float volume) { SetFloatFlushed("EffectVolume", volume); }
float SaveManager::GetMusicVolume() { return Store().GetFloat("MusicVolume"); }
void SaveManager::SetMusicVolume(float volume) { SetFloatFlushed("MusicVolume", volume); }
std::string SaveManager::GetLanguageSetting() { return Store().GetString("CurrentLanguage"); }
void SaveManager::SetLanguageSetting(const std::string& currentLanguage) {
    SetStringFlushed("CurrentLanguage", currentLanguage);
}
// The toggle name is used as the key with no prefix, so it must differ from the fixed keys in this
// class, such as "Coin" or "Ticket".
int SaveManager::GetToggleSetting(const std::string& toggleName) { return Store().GetInt(toggleName); }
void SaveManager::SetToggleSetting(const std::string& toggleName, int toggleOption) {
    SetIntFlushed(toggleName, toggleOption);
}
std::string SaveManager::GetDeviceID() { return Store().GetString("DeviceID"); }
void SaveManager::SetDeviceID(const std::string& id) { SetStringFlushed("DeviceID", id); }
std::string SaveManager::GetVersion() { return Store().GetString("AppVersion"); }
void SaveManager::SetVersion(const std::string& version) { SetStringFlushed("AppVersion", version); }
float SaveManager::GetFortuneCoinValue() { return Store().GetFloat("FortuneCoinValue"); }
void SaveManager::SaveFortuneCoinValue(float ratio) { SetFloatFlushed("FortuneCoinValue", ratio); }
bool SaveManager::GetTermsApprove() { return Store().GetBool("TermsApprove"); }
void SaveManager::SetTermsApprove(bool isApproved) { SetBoolFlushed("TermsApprove", isApproved); }
bool SaveManager::GetAppTracking() { return Store().GetBool("AppTracking"); }
void SaveManager::SetAppTracking(bool isApproved) { SetBoolFlushed("AppTracking", isApproved); }
bool SaveManager::GetFirstOpen() { return Store().GetBool("FirstOpen"); }
void SaveManager::SetFirstOpen(bool isFirstOpen) { SetBoolFlushed("FirstOpen", isFirstOpen); }
std::string SaveManager::GetInviteLink() { return Store().GetString("InviteLink"); }
void SaveManager::SetInviteLink(const std::string& inviteLink) { SetStringFlushed("InviteLink", inviteLink); }
std::string SaveManager::GetLastNotificationId() { return Store().GetString("LastNotificationId"); }
void SaveManager::SetLastNotificationId(const std::string& lastNotificationId) {
    SetStringFlushed("LastNotificationId", lastNotificationId);
}

// ---------------------------------------------------------------- records

std::shared_ptr<ProgressInfo> SaveManager::GetProgressInfo() { return ReadRecord<ProgressInfo>("ProgressInfo"); }
void SaveManager::SaveProgressInfo(const ProgressInfo& progressInfo) { SaveTheObject("ProgressInfo", progressInfo); }

// mapID is the text from MapText, not a number: map 1 is read from "Map01_LevelUnlockInfo". The
// wipe builds its keys the same way, so a differently written id would escape it.
std::shared_ptr<LevelUnlockInfo> SaveManager::GetLevelUnlockInfo(const std::string& mapID) {
    return ReadRecord<LevelUnlockInfo>(mapID + "_LevelUnlockInfo");
}
void SaveManager::SaveLevelUnlockInfo(const std::string& mapID, const LevelUnlockInfo& levelUnlockInfo) {
    SaveTheObject(mapID + "_LevelUnlockInfo", levelUnlockInfo);
}

std::shared_ptr<UpgradeInfo> SaveManager::GetMapUpgradeInfo(const std::string& mapID) {
    return ReadRecord<UpgradeInfo>(mapID + "_UpgradeInfo");
}
void SaveManager::SaveMapUpgradeInfo(const std::string& mapID, const UpgradeInfo& upgradeInfo) {
    SaveTheObject(mapID + "_UpgradeInfo", upgradeInfo);
}

// Version joins the map id without a separator: "Map01" and "main" give "Map01main_MapInfo".
std::shared_ptr<MapInfo> SaveManager::GetMapInfo(const std::string& mapID, const std::string& version) {
    return ReadRecord<MapInfo>(mapID + version + "_MapInfo");
}
void SaveManager::SaveMapInfo(const std::string& mapID, const std::string& version, const MapInfo& mapInfo) {
    SaveTheObject(mapID + version + "_MapInfo", mapInfo);
}

// Returns the stored text unparsed, so the handling of unreadable records in ReadRecord does not
// apply; the caller has to cope with a text that fails to parse.
std::string SaveManager::GetAchievements(const std::string& listname) {
    return Store().GetString("Achievement_" + listname);
}
void SaveManager::SaveAchievements(const std::string& listname, const std::string& data) {
    WriteText("Achievement_" + listname, data);
}
void SaveManager::EraseAchievements(const std::string& listname) {
    Store().DeleteKey("Achievement_" + listname);
    Commit();
}
bool SaveManager::HasAchievements(const std::string& listname) { return Store().HasKey("Achievement_" + listname); }

// ---------------------------------------------------------------- maps, rewards and timers

bool SaveManager::GetIsMapPurchased(const std::string& mapID) { return Store().GetBool(mapID + "_isMapPurchased"); }
// Despite its name, isLock is stored as the purchased flag: true means the player owns the map, as
// Init uses it for map 1.
void SaveManager::SaveIsMapPurchased(const std::string& mapID, bool isLock) {
    SetBoolFlushed(mapID + "_isMapPurchased", isLock);
}
int64_t SaveManager::GetMapRewardDate(const std::string& mapID) {
    return Store().GetLong(engine::Format("{0}_RewardDate", mapID));
}
void SaveManager::SetMapRewardDate(const std::string& mapID, int64_t dateTime) {
    SetLongFlushed(engine::Format("{0}_RewardDate", mapID), dateTime);
}
// Some keys here do not match their methods, such as "DateTime" for the daily bonus. They are
// names in existing saves; changing one makes the old value unreachable.
int64_t SaveManager::GetDailyBonusDate() { return Store().GetLong("DateTime"); }
void SaveManager::SetDailyBonusDate(int64_t dateTime) { SetLongFlushed("DateTime", dateTime); }
int SaveManager::GetBonusIndex() { return Store().GetInt("BonusIndex"); }
void SaveManager::SetBonusIndex(int bonusIndex) { SetIntFlushed("BonusIndex", bonusIndex); }
int64_t SaveManager::GetWatchVideoDate() { return Store().GetLong("WatchVideoTime"); }
void SaveManager::SetWatchVideoDate(int64_t dateTime) { SetLongFlushed("WatchVideoTime", dateTime); }
int SaveManager::GetWatchVideoIndex() { return Store().GetInt("WatchVideoIndex"); }
void SaveManager::SetWatchVideoIndex(int index) { SetIntFlushed("WatchVideoIndex", index); }
int64_t SaveManager::GetLastFortuneWheelTime() { return Store().GetLong("LastFortuneVideoTime"); }
void SaveManager::SetLastFortuneWheelTime(const DateTime& time) {
    Store().SetLong("LastFortuneVideoTime", time.ToBinary());
}
int SaveManager::GetDailyMissionCount() { return Store().GetInt("Mission_Count"); }
void SaveManager::IncreaseDailyMissionCount(int count) {
    // The sum is clamped, not the argument: with 1 stored, adding 2 gives 2 and adding -3 gives 0.
    SetIntFlushed("Mission_Count", std::clamp(GetDailyMissionCount() + count, 0, 2));
}
int64_t SaveManager::GetMissionTime(int achievementID) {
    return Store().GetLong("MissionTime_" + std::to_string(achievementID));
}
void SaveManager::SaveMissionTime(int achievementID, const DateTime& data) {
    SetLongFlushed("MissionTime_" + std::to_string(achievementID), data.ToBinary());
}
int SaveManager::GetLastMissionIndex(const std::string& randomMap) {
    return Store().GetInt("LastMissionIndex_" + randomMap);
}
void SaveManager::SetLastMissionIndex(const std::string& randomMap, int lastIndex) {
    SetIntFlushed("LastMissionIndex_" + randomMap, lastIndex);
}
// Tests that the key exists, which tells a friend with no saved time from one whose saved value
// happens to be 0.
bool SaveManager::HasGiftTime(const std::string& facebookid) { return Store().HasKey("GiftTime_" + facebookid); }
void SaveManager::SaveGiftTime(const std::string& facebookid, const DateTime& data) {
    SetLongFlushed("GiftTime_" + facebookid, data.ToBinary());
}
int64_t SaveManager::GetGiftTime(const std::string& facebookid) { return Store().GetLong("GiftTime_" + facebookid); }
bool SaveManager::GetBonusCollected(const std::string& type) { return Store().GetBool("Bonus_" + type); }
void SaveManager::SetBonusCollected(const std::string& type, bool condition) {
    SetBoolFlushed("Bonus_" + type, condition);
}

// ---------------------------------------------------------------- account, tutorial and tools

bool SaveManager::HasSignedIn() { return Store().GetBool("SignedIn"); }
void SaveManager::SetSignedIn(bool isSignedIn) { SetBoolFlushed("SignedIn", isSignedIn); }
std::string SaveManager::GetLoginType() { return Store().GetString("LoginType"); }
void SaveManager::SetLoginType(const std::string& loginType) { SetStringFlushed("LoginType", loginType); }
bool SaveManager::GetIsAuthenticatedUser() { return Store().GetBool("IsAuthenticatedUser"); }
void SaveManager::SetIsAuthenticatedUser(bool condition) { SetBoolFlushed("IsAuthenticatedUser", condition); }
float SaveManager::GetRemoteTimerDelta() { return Store().GetFloat("Remote_Timer_Delta"); }
void SaveManager::SetRemoteTimerDelta(float delta) { SetFloatFlushed("Remote_Timer_Delta", delta); }
int SaveManager::GetTutorialButtonIndex(const std::string& sceneName) {
    return Store().GetInt(engine::Format("TutorialButtonIndex_{0}", sceneName));
}
void SaveManager::SetTutorialButtonIndex(const std::string& sceneName, int tutorialButtonIndex) {
    SetIntFlushed(engine::Format("TutorialButtonIndex_{0}", sceneName), tutorialButtonIndex);
}
void SaveManager::SetTutorialButtonIndexForAll(int indexForMap) {
    SetTutorialButtonIndex("MainMenu", 100000);
    SetTutorialButtonIndex("Map", indexForMap);
}
bool SaveManager::GetIsGarbageTutorialCompleted() { return Store().GetBool("GarbageTutorial"); }
void SaveManager::SetIsGarbageTutorialCompleted(bool condition) { SetBoolFlushed("GarbageTutorial", condition); }
int SaveManager::GetCrossPromotionShowCount(const std::string& promotionID) {
    return Store().GetInt(promotionID + "_Count");
}
// Shares its "_Count" ending with other counters: a promotionID of "Sugar" or "Mission" would
// overwrite the player's sugar or daily mission count.
void SaveManager::SetCrossPromotionShowCount(const std::string& promotionID, int count) {
    SetIntFlushed(promotionID + "_Count", count);
}
bool SaveManager::GetCheaterStartedBefore() { return Store().GetBool("Cheater_FirstTime"); }
void SaveManager::SetCheaterStartedBefore(bool isLock) { SetBoolFlushed("Cheater_FirstTime", isLock); }

int SaveManager::GetInteger(const std::string& key) { return Store().GetInt(key); }
void SaveManager::SetInteger(const std::string& key, int val) { SetIntFlushed(key, val); }

// An absent key returns early, which spares a flush when nothing changes.
void SaveManager::DeleteKey(const std::string& key) {
    if (!Store().HasKey(key)) return;
    Store().DeleteKey(key);
    Commit();
}

// ---------------------------------------------------------------- cloud packing

namespace {

// Deletes a key when present, without flushing.
void DeleteIfPresent(const std::string& key) {
    // Leaves the commit to the caller, so use it inside a Step, as the wipe does.
    auto& store = engine::PreferenceStore::Instance();
    if (store.HasKey(key)) store.DeleteKey(key);
}

}  // namespace

// With no signed-in user it leaves everything as it is; with the same user it keeps the current
// service; with another user it makes a new one. Repeated calls are therefore cheap and harmless
// to the binding.
void SaveManager::InitStorageService() {
    std::shared_ptr<FirebaseUser> user = AccountLink::SignedInUser();
    if (!user) return;
    if (remoteStorage) {
        if (remoteStorage->GetUserID() == user->UserId) return;
        Log::Info("SaveManager: the cloud user changed; binding the storage service to the new user");
        // Lets go of the previous user's service before a new one is made, so progress is not sent
        // to the wrong account if creation fails.
        remoteStorage.reset();
    }
    remoteStorage = AccountLink::CreateStorage(user);
    // A failure is only logged. The pointer stays null, and the next HasStorageService call tries
    // again.
    if (!remoteStorage) Log::Error("SaveManager: no storage service could be made for the signed-in user");
}

// More than a test: it may create the service or rebind it to a new user. Sign-in is checked first
// because remoteStorage can still hold the former user's service until it is released.
bool SaveManager::HasStorageService() {
    if (!AccountLink::SignedInUser()) return false;
    InitStorageService();
    return remoteStorage != nullptr;
}

std::shared_ptr<IStorageService> SaveManager::GetStorageService() {
    // The check also refreshes the binding, so the pointer returned belongs to the current user.
    if (!HasStorageService()) throw std::logic_error("Cannot GetStorageService without authentication!");
    return remoteStorage;
}

void SaveManager::ReleaseStorageService() { remoteStorage.reset(); }

void SaveManager::UploadUserData(UploadCallback onCompleted) {
    // Each early exit still answers the callback with false. Sign-out waits for that answer, so a
    // path that returned silently would leave it hanging.
    if (!HasStorageService()) {
        Log::Error("SaveManager - Sending saved data to Remote - Failed!");
        if (onCompleted) onCompleted(false);
        return;
    }
    Log::Info("SaveManager - Sending saved data to Remote");
    // A local owner keeps the service alive through the call below: the sign-out callback resets
    // remoteStorage, which could otherwise destroy the service while its own method is running.
    std::shared_ptr<IStorageService> service = remoteStorage;
    std::shared_ptr<IStorageData> record = service->CreateEmptyData();
    if (!record) {
        Log::Error("SaveManager - Sending saved data to Remote - Failed!");
        if (onCompleted) onCompleted(false);
        return;
    }
    // The record is filled before it is handed over, so saves made after this point are not part
    // of this upload.
    CloudPacking::Pack(*record);

    service->UploadUserData(record, [onCompleted](bool succeeded) {
        // Runs on the first successful upload only. The flag is saved, so later uploads, also in
        // later runs, skip the user properties.
        if (succeeded && !GetIsAuthenticatedUser()) {
            ServiceLink::SetUserProperties("Authentication_Status", "Authenticated");
            ServiceLink::SetUserProperties("Is_Authenticated", "true");
            SetIsAuthenticatedUser(true);
        }
        if (onCompleted) onCompleted(succeeded);
    });
    // Logged when the call returns. Whether the upload succeeded is known only from the callback.
    Log::Info("SaveManager - Sending saved data to Remote - Done");
}

void SaveManager::OverrideUserData(const IStorageData& data) {
    Log::Info("SaveManager - Setting saved data from Remote");
    {
        // The inner block ends the Step before the event below is raised, so listeners that read
        // the progress again find the restored keys already committed.
        Step restore;  // the cloud record replaces local progress whole
        CloudPacking::Restore(data);
    }
    Log::Info("SaveManager - Setting saved data from Remote - Done");
    OnUserProgressReplaced.Invoke();
}

void SaveManager::RemoveUserProgress() {
    // WipeUserProgress closes its own Step on return, so listeners are told after the wipe is
    // committed.
    WipeUserProgress();
    OnUserProgressReplaced.Invoke();
}

void SaveManager::WipeUserProgress() {
    // Held for the whole wipe, so a crash cannot leave, say, an empty wallet beside purchased
    // maps. Keys not named below, such as the device id and the volumes, stay.
    Step wipe;
    for (const char* key : {"Experience", "ExperienceLevel", "Coin", "Diamond", "ProgressInfo"}) DeleteIfPresent(key);
    // Must come before "Achievement_Mission" is deleted further down: the length of that list
    // tells which mission times exist. A list of 3 clears MissionTime_0 to MissionTime_2; an
    // absent or unparsed list clears none.
    if (HasAchievements("Mission")) {
        auto missions = StringSerializer::DeserializeObject<AchievementContainer>(GetAchievements("Mission"));
        if (missions)
            for (size_t slot = 0; slot < missions->data.size(); ++slot)
                DeleteIfPresent("MissionTime_" + std::to_string(slot));
    }
    // Map numbers start at 1, so the last one equals TOTAL_MAP_COUNT and the bound is inclusive.
    for (int map = 1; map <= CommonDataManager::TOTAL_MAP_COUNT; ++map) {
        const std::string t = MapText(map);
        DeleteIfPresent(t + "_isMapPurchased");
        DeleteIfPresent(t + "_LevelUnlockInfo");
        DeleteIfPresent(t + "_UpgradeInfo");
        // Goal lists use the lower-case name, "Achievement_map01", while the other keys of the map
        // begin with "Map01". The two are different keys.
        DeleteIfPresent("Achievement_" + MapListName(map));
        DeleteIfPresent(t + "main_MapInfo");
        DeleteIfPresent("LastMissionIndex_" + t);
    }
    for (const char* key : {"Achievement_General", "Achievement_Mission", "RandomDailyMissions", "Mission_Count"})
        DeleteIfPresent(key);
    // Comes after the deletion above, which removed the level. Init sets this default only at
    // boot, so without this line the player would read as level 0 for the rest of the run.
    SetExperienceLevel(1);
}

void SaveManager::TryToUpload(UploadCallback onCompleted) {
    Log::Info(std::string("FirebaseRemoteTimeChecker - HasUserDataSynchroned: ") +
              (AccountLink::UserDataSynchroned() ? "True" : "False"));
    // Uploading before local and cloud progress were reconciled could overwrite better cloud
    // progress with this device's state, so the request is refused with false.
    if (AccountLink::UserDataSynchroned()) {
        UploadUserData(std::move(onCompleted));
    } else if (onCompleted) {
        onCompleted(false);
    }
}

// The work sits in the callback because the wipe may happen only once the upload's result is
// known. onDone is captured by value, since this function may have returned by then.
void SaveManager::UploadAndRemoveUserProgress(std::function<void(bool wiped)> onDone) {
    TryToUpload([onDone](bool uploaded) {
        // Wiping after a failed upload would destroy the only up-to-date copy of the progress.
        if (uploaded) RemoveUserProgress();
        else Log::Error("SaveManager: the final upload before sign-out did not complete; local progress is kept");
        ReleaseStorageService();
        if (onDone) onDone(uploaded);
    });
}

void SaveManager::StartRemoteTimeChecker() {
    // Keeps it to one checker when called repeatedly.
    if (remoteTimeChecker) return;
    engine::GameObject* holder = engine::GameObject::Create("RemoteUploadTimeChecker");
    remoteTimeChecker = holder->AddComponent<FirebaseRemoteTimeChecker>();
    // Keeps the holder, and the checker on it, through scene changes.
    engine::DontDestroyOnLoad(holder);
}
