#pragma once
// The desktop cloud file storage: files are fetched from and stored to http(s) addresses (the
// bucket of the settings file followed by the file's path). An address whose path climbs out
// with "..", holds a backslash, white space or control characters is not valid. Local files
// are written only inside the download folder (the player's data folder), first to a
// ".part" file that replaces the target only when the whole file came.
#include <memory>
#include <string>

#include "services/HttpClient.h"
#include "services/ICloudStorageService.h"

class HttpCloudStorage : public ICloudStorageService {
public:
    static constexpr size_t kMaxFileBytes = 16 << 20;

    HttpCloudStorage(std::string downloadFolder, std::shared_ptr<HttpClient> http, long timeoutMs = 30000);

    std::optional<Reference> GetReferenceFromUrl(const std::string& fullAddress) const override;
    void GetFileAsync(const Reference& reference, const std::string& destination, TaskDone done) override;
    void GetBytesAsync(const Reference& reference, size_t maxBytes,
                       std::function<void(const ServiceTask&, const Bytes&)> done) override;
    void GetStreamAsync(const Reference& reference, std::function<void(const uint8_t*, size_t)> processor,
                        std::function<void(int64_t, int64_t)> progress, TaskDone done) override;
    void PutBytesAsync(const Reference& reference, const Bytes& bytes, TaskDone done) override;

    // The local path of a "file://" destination inside the download folder; empty otherwise.
    std::string LocalPathOf(const std::string& destination) const;

private:
    HttpRequest Request(const Reference& reference) const;

    std::string downloadFolder;
    std::shared_ptr<HttpClient> http;
    long timeoutMs;
};
