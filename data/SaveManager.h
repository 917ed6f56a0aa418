#pragma once
// The one gateway to the player's saved state in the preference store. Every getter reads the
// store (records are parsed afresh on each request); every setter writes and flushes at once,
// except SetLastFortuneWheelTime. Records are XML texts; an absent or unreadable record reads
// as none (an unreadable text is first kept under its key + "_unreadable").
// A step of the game that saves several keys holds a Step while it saves them: the keys are
// committed together when the Step ends, so a crash leaves all of the step or none of it.
//   { SaveManager::Step levelUp; SetExperienceLevel(3); AddCoins(200); AddDiamonds(3); }
// The cloud half packs the saved state into the cloud record and back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/LevelUnlockInfo.h"
#include "data/MapInfo.h"
#include "data/ProgressInfo.h"
#include "data/StringSerializer.h"
#include "data/UpgradeInfo.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/util/DateTime.h"

class IStorageService;
class IStorageData;
class PromotionList;

class SaveManager {
public:
    class FirebaseRemoteTimeChecker;
    class CloudPacking;
    using UploadCallback = std::function<void(bool succeeded)>;

    // Raised once a cloud record has replaced local progress and once local progress was wiped,
    // so that the holders of the progress record read it again.
    inline static engine::Event<> OnUserProgressReplaced;

    // What keeps progress from being saved: nothing; the store cannot write (rights, a read-only
    // folder, a full disk, a failed commit: changes stay staged and are written once it can); or
    // another copy of the game has the data folder, so this copy never writes.
    enum class SavingProblem { None, CannotSave, AnotherCopy };
    static SavingProblem GetSavingProblem();
    // Raised on the main thread when the problem changes (also back to None): at the boot that
    // finds it and after the save that meets it. The menus tell the player.
    inline static engine::Event<SavingProblem> OnSavingProblemChanged;

    // Holds the saves of one step of the game together (nestable; see the top of this file).
    class Step {
    public:
        Step();
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
    };

    // "Map{0:D2}": Map01 ... Map21.
    static std::string MapText(int mapID);

    // Boot: defaults for absent keys, then the version check.
    static void Init();
    static bool HasInitialized();
    // Forgets the initialisation, as a new run of the game would (tests).
    static void ResetInitialization();
    static void UpdateVersion();
    static bool CheckifAnotherVersionInstalled();
    // The running application's version text.
    static std::string ApplicationVersion();
    static void SetApplicationVersion(const std::string& version);

    // Wallet and experience.
    static int GetCoinCount();
    static void SetCoinCount(int coins);
    static void AddCoins(int coinsToAdd);
    static void DecreaseCoins(int coinsToDecrease);
    static bool HasSufficientCoins(int neededCoins);
    static int GetDiamondCount();
    static void SetDiamondCount(int diamonds);
    static void AddDiamonds(int diamondsToAdd);
    static void DecreaseDiamonds(int diamondsToDecrease);
    static bool HasSufficientDiamonds(int neededDiamonds);
    static bool HasSufficientCoinsAndDiamonds(int neededCoins, int neededDiamonds);
    static int GetTicketCount();
    static void SetTicketCount(int tickets);
    static void AddTickets(int ticketsToAdd);
    static void DecreaseTicket(int ticketsToDecrease);
    static int GetSugarCount();
    static void IncreaseSugarCount(int count);
    static int GetExperiencePoints();
    static void SetExperiencePoints(int experiencePoints);
    static int GetExperienceLevel();
    static void SetExperienceLevel(int experienceLevel);

    // Settings and installation.
    static float GetAudioEffectVolume();
    static void SetAudioEffectVolume(float volume);
    static float GetMusicVolume();
    static void SetMusicVolume(float volume);
    static std::string GetLanguageSetting();
    static void SetLanguageSetting(const std::string& currentLanguage);
    static int GetToggleSetting(const std::string& toggleName);
    static void SetToggleSetting(const std::string& toggleName, int toggleOption);
    static std::string GetDeviceID();
    static void SetDeviceID(const std::string& id);
    static std::string GetVersion();
    static void SetVersion(const std::string& version);
    static float GetFortuneCoinValue();
    static void SaveFortuneCoinValue(float ratio);
    static bool GetTermsApprove();
    static void SetTermsApprove(bool isApproved);
    static bool GetAppTracking();
    static void SetAppTracking(bool isApproved);
    static bool GetFirstOpen();
    static void SetFirstOpen(bool isFirstOpen);
    static std::string GetInviteLink();
    static void SetInviteLink(const std::string& inviteLink);
    static std::string GetLastNotificationId();
    static void SetLastNotificationId(const std::string& lastNotificationId);

    // Records.
    static std::shared_ptr<ProgressInfo> GetProgressInfo();
    static void SaveProgressInfo(const ProgressInfo& progressInfo);
    static std::shared_ptr<LevelUnlockInfo> GetLevelUnlockInfo(const std::string& mapID);
    static void SaveLevelUnlockInfo(const std::string& mapID, const LevelUnlockInfo& levelUnlockInfo);
    static std::shared_ptr<UpgradeInfo> GetMapUpgradeInfo(const std::string& mapID);
    static void SaveMapUpgradeInfo(const std::string& mapID, const UpgradeInfo& upgradeInfo);
    // version: "main" (live statistics) or "prev" (the snapshot).
    static std::shared_ptr<MapInfo> GetMapInfo(const std::string& mapID, const std::string& version);
    static void SaveMapInfo(const std::string& mapID, const std::string& version, const MapInfo& mapInfo);
    // List names: "General", "Mission", "map01" ... "map21". The raw XML text; empty when absent.
    static std::string GetAchievements(const std::string& listname);
    static void SaveAchievements(const std::string& listname, const std::string& data);
    static void EraseAchievements(const std::string& listname);
    static bool HasAchievements(const std::string& listname);
    // "rewarded_games": the promoted-games list; none when absent or empty.
    template <class List = PromotionList>
    static std::shared_ptr<List> GetPromotedGames() {
        return ReadRecord<List>("rewarded_games");
    }
    template <class List = PromotionList>
    static void SetPromotedGames(const List& rewardedGameList) {
        SaveTheObject<List>("rewarded_games", rewardedGameList);
    }

    // Maps, rewards and timers. Dates are binary date-times (0: never).
    static bool GetIsMapPurchased(const std::string& mapID);
    static void SaveIsMapPurchased(const std::string& mapID, bool isLock);
    static int64_t GetMapRewardDate(const std::string& mapID);
    static void SetMapRewardDate(const std::string& mapID, int64_t dateTime);
    static int64_t GetDailyBonusDate();
    static void SetDailyBonusDate(int64_t dateTime);
    static int GetBonusIndex();
    static void SetBonusIndex(int bonusIndex);
    static int64_t GetWatchVideoDate();
    static void SetWatchVideoDate(int64_t dateTime);
    static int GetWatchVideoIndex();
    static void SetWatchVideoIndex(int index);
    static int64_t GetLastFortuneWheelTime();
    // Writes without flushing: the value reaches storage with the next flushing write.
    static void SetLastFortuneWheelTime(const engine::DateTime& time);
    static int GetDailyMissionCount();
    // Adds count (also negative), clamped to 0 ... 2.
    static void IncreaseDailyMissionCount(int count);
    static int64_t GetMissionTime(int achievementID);
    static void SaveMissionTime(int achievementID, const engine::DateTime& data);
    static int GetLastMissionIndex(const std::string& randomMap);
    static void SetLastMissionIndex(const std::string& randomMap, int lastIndex);
    static bool HasGiftTime(const std::string& facebookid);
    static void SaveGiftTime(const std::string& facebookid, const engine::DateTime& data);
    static int64_t GetGiftTime(const std::string& facebookid);
    static bool GetBonusCollected(const std::string& type);
    static void SetBonusCollected(const std::string& type, bool condition);

    // Account, tutorial and tools.
    static bool HasSignedIn();
    static void SetSignedIn(bool isSignedIn);
    static std::string GetLoginType();
    static void SetLoginType(const std::string& loginType);
    static bool GetIsAuthenticatedUser();
    static void SetIsAuthenticatedUser(bool condition);
    static float GetRemoteTimerDelta();
    static void SetRemoteTimerDelta(float delta);
    static int GetTutorialButtonIndex(const std::string& sceneName);
    static void SetTutorialButtonIndex(const std::string& sceneName, int tutorialButtonIndex);
    // "MainMenu" to 100000 (finished), "Map" to indexForMap.
    static void SetTutorialButtonIndexForAll(int indexForMap);
    static bool GetIsGarbageTutorialCompleted();
    static void SetIsGarbageTutorialCompleted(bool condition);
    static int GetCrossPromotionShowCount(const std::string& promotionID);
    static void SetCrossPromotionShowCount(const std::string& promotionID, int count);
    static bool GetCheaterStartedBefore();
    static void SetCheaterStartedBefore(bool isLock);

    // Keys chosen by callers.
    static int GetInteger(const std::string& key);
    static void SetInteger(const std::string& key, int val);
    // The type's default (none, 0) when the key is absent or its text unreadable.
    template <class T>
    static StringSerializer::Result<T> GetTheObject(const std::string& key) {
        return ReadRecord<T>(key);
    }
    template <class T>
    static void SaveTheObject(const std::string& key, const T& serializedObject) {
        WriteText(key, StringSerializer::SerializeObject(serializedObject));
    }
    static void DeleteKey(const std::string& key);

    // Cloud packing.
    static void InitStorageService();
    static bool HasStorageService();
    // Throws std::logic_error "Cannot GetStorageService without authentication!" without a
    // signed-in cloud user; test HasStorageService first.
    static std::shared_ptr<IStorageService> GetStorageService();
    // Drops the store (sign-out).
    static void ReleaseStorageService();
    // Packs the saved state into a fresh cloud record and uploads it; onCompleted (optional)
    // learns whether the write completed.
    static void UploadUserData(UploadCallback onCompleted = {});
    // Writes a cloud record into the local keys; parts that are missing or malformed leave the
    // local keys as they are.
    static void OverrideUserData(const IStorageData& storageData);
    // The sign-out wipe of the player's progress.
    static void RemoveUserProgress();
    // Uploads only once local and cloud progress were reconciled in this run.
    static void TryToUpload(UploadCallback onCompleted = {});
    // Sign-out: the final upload, then the wipe only when that upload completed (otherwise the
    // local progress stays); the store is dropped either way. onDone learns whether it wiped.
    static void UploadAndRemoveUserProgress(std::function<void(bool wiped)> onDone = {});
    static void StartRemoteTimeChecker();

private:
    static engine::PreferenceStore& Store();
    // The name a map's goal list is saved under: "map" and the two-digit map number.
    static std::string MapListName(int map);
    static void WriteText(const std::string& key, const std::string& text);
    static void WipeUserProgress();
    static void KeepUnreadable(const std::string& key, const std::string& text);

    template <class T>
    static StringSerializer::Result<T> ReadRecord(const std::string& key) {
        std::string text = Store().GetString(key);
        if (text.empty()) return StringSerializer::Result<T>{};
        auto read = StringSerializer::TryDeserializeObject<T>(text);
        if (!read) {
            KeepUnreadable(key, text);
            return StringSerializer::Result<T>{};
        }
        return *read;
    }
};
