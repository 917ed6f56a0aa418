/*
 * Stores uploads and calls back on the spot or from Complete.
 */
#include "support/game/FakeStorageService.h"

void FakeStorageService::UploadUserData(std::shared_ptr<IStorageData> userData, UploadCallback onCompleted) {
    auto* record = dynamic_cast<FakeStorageData*>(userData.get());
    // Stored before the hold, so uploads may contain a write that Complete then fails.
    if (record && writesSucceed) uploads.push_back(record->ToJson());
    if (holdWrites) {
        pending.push_back(std::move(onCompleted));
        return;
    }
    if (onCompleted) onCompleted(writesSucceed && record);
}

void FakeStorageService::Complete(bool succeeded) {
    std::vector<UploadCallback> due;
    // Swapped out first, so a write begun by a callback waits for the next Complete.
    due.swap(pending);
    for (auto& callback : due)
        if (callback) callback(succeeded);
}
