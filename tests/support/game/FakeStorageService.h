#pragma once
// An in-memory cloud store: keeps every uploaded record, completes writes at once (or holds
// them until Complete is called) with the outcome the test chooses.
#include <memory>
#include <string>
#include <vector>

#include "data/IStorageService.h"
#include "support/game/FakeStorageData.h"

class FakeStorageService : public IStorageService {
public:
    explicit FakeStorageService(std::string userId) : userId(std::move(userId)) {}

    std::shared_ptr<IStorageData> CreateEmptyData() override { return std::make_shared<FakeStorageData>(); }
    void UploadUserData(std::shared_ptr<IStorageData> userData, UploadCallback onCompleted) override;
    void RemoveUserData() override { ++removals; }
    std::string GetUserID() const override { return userId; }

    // Completes the held writes with the given outcome.
    void Complete(bool succeeded);

    std::string userId;
    bool holdWrites = false;
    bool writesSucceed = true;
    std::vector<JsonCodec::Json> uploads;  // in upload order
    std::vector<UploadCallback> pending;
    int removals = 0;
};
