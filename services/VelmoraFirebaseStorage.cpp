/*
 * Moves files between the game and the cloud storage service, addressing each request by the
 * bucket plus a path. The two plain downloads hand the service a completion that answers the
 * caller's callback directly. The stream download and the upload are routines instead: they share
 * a Pending record with the service's completion, wait until Settle marks it done, and read the
 * outcome from it. A path that yields no reference ends the request before any transfer is asked
 * for.
 */
#include "services/VelmoraFirebaseStorage.h"

#include <memory>
#include <mutex>
#include <optional>

#include "engine/util/Log.h"
#include "services/ICloudStorageService.h"

namespace {

constexpr const char* kLog = "VelmoraFirebaseStorage: ";

// Empty when the service gives no reference for the address, so each caller tests the result
// before dereferencing it. The two strings are joined as they are; no slash is inserted between
// them.
std::optional<ICloudStorageService::Reference> ReferenceOf(const std::string& path) {
    return ICloudStorageService::Current().GetReferenceFromUrl(VelmoraFirebaseStorage::storageBucket + path);
}

// What a routine waits for: the answer of one request.
struct Pending {
    bool done = false;
    ServiceTask task;
    std::mutex mutex;  // the buffer is filled off the main thread
    VelmoraFirebaseStorage::Bytes buffer;
};

// The completion that settles the request.
ICloudStorageService::TaskDone Settle(const std::shared_ptr<Pending>& pending) {
    // The lambda owns a share of the record, so the record stays valid even if the waiting routine
    // is dropped while the request is still running.
    return [pending](const ServiceTask& task) {
        pending->task = task;
        pending->done = true;
    };
}

// Waits for the request's answer; a failure is logged with its reason.
engine::Routine Settled(std::shared_ptr<Pending> pending) {
    auto finished = [pending] { return pending->done; };
    co_await engine::WaitUntil(finished);
    // The routines that await this one test the task again and simply stop, since the error is
    // already logged here.
    if (!VelmoraFirebaseStorage::HasTaskSuccessful(pending->task)) engine::Log::Error(std::string(kLog) + pending->task.error);
}

}  // namespace

void VelmoraFirebaseStorage::DownloadToPathFromFirebaseStorage(const std::string& firebaseFolderPath,
                                                               const std::string& downloadPath,
                                                               std::function<void(bool)> callback) {
    engine::Log::Info(std::string(kLog) + "Start downloading image " + firebaseFolderPath + " from Firebase");
    std::optional<ICloudStorageService::Reference> reference = ReferenceOf(firebaseFolderPath);
    if (!reference) {
        if (callback) callback(false);
        return;
    }
    ICloudStorageService::Current().GetFileAsync(
        *reference, downloadPath, [callback, firebaseFolderPath](const ServiceTask& task) {
            if (HasTaskSuccessful(task)) {
                if (callback) callback(true);
                engine::Log::Info(std::string(kLog) + "Finished downloading image " + firebaseFolderPath);
            } else {
                if (callback) callback(false);
                engine::Log::Warning(std::string(kLog) + "Download task has failed to complete.");
            }
        });
}

void VelmoraFirebaseStorage::DownloadFromFirebaseStorage(const std::string& firebaseFolderPath,
                                                         std::function<void(const Bytes*)> callback) {
    std::optional<ICloudStorageService::Reference> reference = ReferenceOf(firebaseFolderPath);
    if (!reference) {
        if (callback) callback(nullptr);
        return;
    }
    ICloudStorageService::Current().GetBytesAsync(*reference, kMemoryLimit,
                                                  [callback](const ServiceTask& task, const Bytes& bytes) {
                                                      if (!callback) return;
                                                      // The pointer refers to the completion's own
                                                      // argument, so a callback that needs the bytes later
                                                      // has to copy them.
                                                      callback(HasTaskSuccessful(task) ? &bytes : nullptr);
                                                  });
}

// The parameters are taken by value because the body goes on after a suspension, when a caller's
// temporaries would be gone.
engine::Routine VelmoraFirebaseStorage::DownloadFromFirebaseStorageWithStream(
    std::string firebaseFolderPath, std::function<void(const Bytes&)> callback,
    std::function<void(int64_t, int64_t)> action) {
    std::optional<ICloudStorageService::Reference> reference = ReferenceOf(firebaseFolderPath);
    if (!reference) {
        engine::Log::Warning(std::string(kLog) + "No valid address for " + firebaseFolderPath);
        co_return;
    }
    auto pending = std::make_shared<Pending>();
    // The first kStreamLimit bytes are kept; whatever follows is read and dropped.
    auto processor = [pending](const uint8_t* bytes, size_t count) {
        std::lock_guard lock(pending->mutex);
        // The inner minimum keeps the unsigned subtraction from wrapping. With 67108000 bytes
        // held, room is 864, so a chunk of 4096 adds 864 bytes and the next chunk adds none.
        const size_t room = kStreamLimit - std::min(kStreamLimit, pending->buffer.size());
        pending->buffer.insert(pending->buffer.end(), bytes, bytes + std::min(room, count));
    };
    ICloudStorageService::Current().GetStreamAsync(*reference, processor, action, Settle(pending));
    engine::Routine answer = Settled(pending);  // made before the co_await (Routine.h)
    co_await std::move(answer);
    if (!HasTaskSuccessful(pending->task)) co_return;
    Bytes bytes;
    {
        std::lock_guard lock(pending->mutex);
        // The bytes are swapped out under the lock, without a copy, and the callback then runs
        // with the lock released.
        bytes.swap(pending->buffer);
    }
    if (callback) callback(bytes);
    engine::Log::Info(std::string(kLog) + "Finished downloading...");
}

engine::Routine VelmoraFirebaseStorage::UploadToFirebaseStorage(std::string firebaseFolderPath, Bytes fileContents) {
    std::optional<ICloudStorageService::Reference> reference = ReferenceOf(firebaseFolderPath);
    if (!reference) {
        engine::Log::Error(std::string(kLog) + "No valid address for " + firebaseFolderPath);
        co_return;
    }
    auto pending = std::make_shared<Pending>();
    ICloudStorageService::Current().PutBytesAsync(*reference, fileContents, Settle(pending));
    engine::Routine answer = Settled(pending);  // made before the co_await (Routine.h)
    co_await std::move(answer);
    // The routine finishes the same way after success and failure, so a caller that awaits it
    // learns the outcome only from the log.
    if (!HasTaskSuccessful(pending->task)) co_return;
    engine::Log::Info(std::string(kLog) + "Finished uploading...");
}
