#pragma once
// Downloads from (and uploads to) the cloud file storage by path below one bucket: campaign
// and promotion pictures come into local files this way. Callbacks come on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "services/ServiceTask.h"

class VelmoraFirebaseStorage {
public:
    using Bytes = std::vector<uint8_t>;

    static constexpr size_t kMemoryLimit = 1048576;
    static constexpr size_t kStreamLimit = 67108864;

    // The bucket's address, ending in "/" so that a path can follow it (a setting).
    inline static std::string storageBucket;

    // downloadPath: "file://" followed by the absolute local path. callback(true) on success.
    static void DownloadToPathFromFirebaseStorage(const std::string& firebaseFolderPath, const std::string& downloadPath,
                                                  std::function<void(bool)> callback);
    // At most kMemoryLimit bytes; the callback gets none on failure.
    static void DownloadFromFirebaseStorage(const std::string& firebaseFolderPath,
                                            std::function<void(const Bytes*)> callback);
    // A routine for the caller's component: the first kStreamLimit bytes, with progress
    // (bytes moved, total). A failure is logged and nothing is called back.
    static engine::Routine DownloadFromFirebaseStorageWithStream(std::string firebaseFolderPath,
                                                                 std::function<void(const Bytes&)> callback,
                                                                 std::function<void(int64_t, int64_t)> action);
    static engine::Routine UploadToFirebaseStorage(std::string firebaseFolderPath, Bytes fileContents);

    static bool HasTaskSuccessful(const ServiceTask& task) { return task.IsSuccessful(); }
};
