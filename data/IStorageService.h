#pragma once
// The cloud record store of one signed-in user.
#include <functional>
#include <memory>
#include <string>

#include "data/IStorageData.h"

class IStorageService {
public:
    // Receives true once the write has completed, false when it failed; runs on the main thread.
    using UploadCallback = std::function<void(bool succeeded)>;

    virtual ~IStorageService() = default;

    // A fresh record: summary four zeros, empty per-map objects, no progress, no daily bonus.
    virtual std::shared_ptr<IStorageData> CreateEmptyData() = 0;
    // Replaces the user's cloud record with this one.
    virtual void UploadUserData(std::shared_ptr<IStorageData> userData, UploadCallback onCompleted) = 0;
    // Deletes the user's cloud record; the outcome is only logged.
    virtual void RemoveUserData() = 0;
    // The id of the user this store is bound to.
    virtual std::string GetUserID() const = 0;
};
