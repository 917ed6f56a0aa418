/*
 * Reads call back inside the call with CloudReadOutcome::Missing, so code under test goes on as
 * for a user with no record. Uploads depend on two switches: writesSucceed decides whether a
 * record is stored, holdWrites whether its callback waits in pending.
 */
#pragma once
// An in-memory cloud store: keeps every uploaded record, completes writes at once (or holds
// them until Complete is called) with the outcome the test chooses; its reads find nothing.
#include <memory>
#include <string>
#include <vector>

#include "data/IStorageService.h"
#include "support/game/FakeStorageData.h"

class FakeStorageService : public IStorageService {
public:
    explicit FakeStorageService(std::string userId) : userId(std::move(userId)) {}

    std::shared_ptr<IStorageData> CreateEmptyData() override { return std::make_shared<FakeStorageData>(); }
    void RetrieveRewardsData(ReadCallback<std::shared_ptr<RewardsMap>> onResult) override {
        if (onResult) onResult(CloudReadOutcome::Missing, nullptr);
    }
    void RetrieveDeviceID(ReadCallback<std::optional<std::string>> onResult) override {
        if (onResult) onResult(CloudReadOutcome::Missing, std::nullopt);
    }
    void RetrieveSummary(const std::string&, ReadCallback<std::vector<int>> onResult) override {
        // Four zeros, the length that FakeStorageData::Summary also demands, so a receiver can
        // index the vector even when nothing was found.
        if (onResult) onResult(CloudReadOutcome::Missing, std::vector<int>(4, 0));
    }
    void RetrieveUserData(ReadCallback<std::shared_ptr<IStorageData>> onResult) override {
        if (onResult) onResult(CloudReadOutcome::Missing, nullptr);
    }
    void UploadUserData(std::shared_ptr<IStorageData> userData, UploadCallback onCompleted) override;
    void DeleteOnRewardsData(const std::string&, std::function<void(bool)> onResult) override {
        // False agrees with RetrieveRewardsData, which has no rewards to delete.
        if (onResult) onResult(false);
    }
    void UploadSummaryData() override {}
    void RemoveUserData() override { ++removals; }
    void SetFacebookMap(const std::string&) override {}
    void SetGameServicesOfOSMap(const std::string&) override {}
    void SetGift(const std::string&, const std::string&) override {}
    // Both friend lookups drop their callback, so code that waits for an answer from them keeps
    // waiting.
    void FindFriendFirebaseuidFromFacebookID(const std::string&, std::function<void(std::string)>) override {}
    void FindFriendFirebaseuidFromGameServicesOfOSID(const std::string&, std::function<void(std::string)>) override {}
    std::string GetUserID() const override { return userId; }

    // Completes the held writes with the given outcome.
    void Complete(bool succeeded);

    std::string userId;
    // A held write gets its outcome from the argument of Complete, not from writesSucceed, so the
    // two can be set against each other.
    bool holdWrites = false;
    bool writesSucceed = true;
    std::vector<JsonCodec::Json> uploads;  // in upload order
    // Empty callbacks are kept as well, so the size tells how many uploads are being held.
    std::vector<UploadCallback> pending;
    int removals = 0;
};
