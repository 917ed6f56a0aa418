#pragma once
// The cloud file storage the game downloads campaign and promotion pictures from: a reference
// made from a full address (none when the address is not valid), downloads into a local file,
// into memory or as a stream, and an upload. Completions come on the main thread. The desktop
// one speaks HTTP (HttpCloudStorage); until one is installed there is no storage and every
// address is invalid.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ServiceTask.h"

class ICloudStorageService {
public:
    struct Reference {
        std::string url;
    };
    using Bytes = std::vector<uint8_t>;
    using TaskDone = std::function<void(const ServiceTask&)>;

    virtual ~ICloudStorageService() = default;
    virtual std::optional<Reference> GetReferenceFromUrl(const std::string& fullAddress) const = 0;
    // destination: "file://" followed by the absolute path of the local file.
    virtual void GetFileAsync(const Reference& reference, const std::string& destination, TaskDone done) = 0;
    // More than maxBytes is a failure.
    virtual void GetBytesAsync(const Reference& reference, size_t maxBytes,
                               std::function<void(const ServiceTask&, const Bytes&)> done) = 0;
    // processor takes the bytes as they come, off the main thread; progress (bytes moved, total
    // or 0) comes on the main thread.
    virtual void GetStreamAsync(const Reference& reference, std::function<void(const uint8_t*, size_t)> processor,
                                std::function<void(int64_t, int64_t)> progress, TaskDone done) = 0;
    virtual void PutBytesAsync(const Reference& reference, const Bytes& bytes, TaskDone done) = 0;

    static ICloudStorageService& Current();
    // Replaces the service; none restores the default (no storage).
    static void Set(std::shared_ptr<ICloudStorageService> service);
};
