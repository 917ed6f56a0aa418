/*
 * Turns storage calls into HTTP requests and their responses into ServiceTasks.
 * GetReferenceFromUrl vets an address before it becomes a Reference, and the transfers then use
 * its url as it stands. Bytes, streams and uploads go through HttpClient::Send, which brings the
 * answer back on the main thread. GetFileAsync instead runs a whole job on the client's thread, so
 * that the transfer, the disk writes and the final rename happen in one place, and posts its
 * result itself.
 */
#include "services/HttpCloudStorage.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/MainThreadQueue.h"
#include "engine/util/Log.h"

namespace {

namespace fs = std::filesystem;

// The path part of an http(s) address: what follows the host.
std::string PathPart(const std::string& address) {
    // The search for the path starts 3 characters past the start of "://", so the scheme's own
    // slashes are not taken for it. An address with nothing after the host gives an empty path.
    const size_t scheme = address.find("://");
    const size_t slash = address.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? std::string() : address.substr(slash);
}

// Compares whole segments, with %2e in either case counting as a dot: "/a/%2E./b" climbs out,
// while "/a..b" does not.
bool ClimbsOut(const std::string& path) {
    size_t start = 0;
    // The <= lets the last segment be looked at even when it is empty; after it, start is size + 1
    // and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string segment = path.substr(start, end - start);
        for (char& c : segment) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (segment == ".." || segment == "%2e%2e" || segment == ".%2e" || segment == "%2e.") return true;
        start = end + 1;
    }
    return false;
}

void Post(const ICloudStorageService::TaskDone& done, ServiceTask task) {
    if (done) engine::MainThreadQueue::Post([done, task] { done(task); });
}

ServiceTask TaskOf(const HttpResponse& response) {
    return response.Ok() ? ServiceTask::Done() : ServiceTask::Failed(response.error.empty() ? "failed" : response.error);
}

}  // namespace

HttpCloudStorage::HttpCloudStorage(std::string downloadFolder, std::shared_ptr<HttpClient> http, long timeoutMs)
    : downloadFolder(fs::path(std::move(downloadFolder)).lexically_normal().string()),
      http(std::move(http)),
      timeoutMs(timeoutMs) {}

std::optional<ICloudStorageService::Reference> HttpCloudStorage::GetReferenceFromUrl(
    const std::string& fullAddress) const {
    if (!HttpClient::IsAllowedUrl(fullAddress)) return std::nullopt;
    for (char c : fullAddress)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') return std::nullopt;
    if (ClimbsOut(PathPart(fullAddress))) return std::nullopt;
    return Reference{fullAddress};
}

std::string HttpCloudStorage::LocalPathOf(const std::string& destination) const {
    static const std::string scheme = "file://";
    if (destination.compare(0, scheme.size(), scheme) != 0) return {};
    const fs::path path(destination.substr(scheme.size()));
    if (!path.is_absolute() || path.filename().empty()) return {};
    const std::string normal = path.lexically_normal().string();
    if (normal != path.string()) return {};  // no "." or ".." parts, no doubled separators
    // The slash makes the match end at a folder boundary: with "/data" as the folder,
    // "/data/a.png" is accepted and "/data2/a.png" is not.
    const std::string root = downloadFolder + "/";
    return normal.compare(0, root.size(), root) == 0 ? normal : std::string();
}

HttpRequest HttpCloudStorage::Request(const Reference& reference) const {
    HttpRequest request;
    request.url = reference.url;
    request.timeoutMs = timeoutMs;
    return request;
}

void HttpCloudStorage::GetFileAsync(const Reference& reference, const std::string& destination, TaskDone done) {
    const std::string path = LocalPathOf(destination);
    if (path.empty()) {
        engine::Log::Error("HttpCloudStorage: refused to write outside the data folder: " + destination);
        Post(done, ServiceTask::Failed("the destination is outside the data folder"));
        return;
    }
    HttpRequest request = Request(reference);
    HttpClient* client = http.get();
    // The job holds a plain pointer to the client, so a waiting job does not keep alive the client
    // that runs it. It is mutable because onData is set on its own copy of the request.
    client->RunOnClientThread([client, request, path, done]() mutable {
        const std::string part = path + ".part";
        std::error_code ec;
        // The error code is not looked at here: if the folder is missing, opening the file fails
        // and reports it.
        fs::create_directories(fs::path(path).parent_path(), ec);
        std::FILE* file = std::fopen(part.c_str(), "wb");
        if (!file) {
            Post(done, ServiceTask::Failed(part + " cannot be written"));
            return;
        }
        size_t taken = 0;
        bool writeFailed = false;
        // Capturing the locals by reference works because PerformHere returns only once the
        // transfer is over. Since onData is set, the request's maxBytes does not apply and
        // kMaxFileBytes is the limit: exactly 16777216 bytes pass, one more stops the transfer.
        request.onData = [file, &taken, &writeFailed](const char* bytes, size_t count) {
            taken += count;
            if (taken > kMaxFileBytes) return false;
            if (std::fwrite(bytes, 1, count, file) != count) writeFailed = true;
            return !writeFailed;
        };
        const HttpResponse response = client->PerformHere(request);
        // Closing flushes what is still buffered, so a full disk may show only here; it has to
        // come before the rename puts the file in place.
        const bool closed = std::fclose(file) == 0;
        ServiceTask task = TaskOf(response);
        if (task.IsSuccessful() && (writeFailed || !closed)) task = ServiceTask::Failed(part + " cannot be written");
        if (task.IsSuccessful()) {
            fs::rename(part, path, ec);
            if (ec) task = ServiceTask::Failed(path + " cannot be written: " + ec.message());
        }
        // Covers a failed transfer, close or rename alike, and leaves the task's first error as
        // the one reported.
        if (!task.IsSuccessful()) fs::remove(part, ec);
        Post(done, task);
    });
}

void HttpCloudStorage::GetBytesAsync(const Reference& reference, size_t maxBytes,
                                     std::function<void(const ServiceTask&, const Bytes&)> done) {
    HttpRequest request = Request(reference);
    request.maxBytes = maxBytes;
    http->Send(std::move(request), [done](const HttpResponse& response) {
        if (!done) return;
        const ServiceTask task = TaskOf(response);
        // On failure done gets an empty vector, even when part of the body had come.
        done(task, task.IsSuccessful() ? Bytes(response.body.begin(), response.body.end()) : Bytes());
    });
}

void HttpCloudStorage::GetStreamAsync(const Reference& reference, std::function<void(const uint8_t*, size_t)> processor,
                                      std::function<void(int64_t, int64_t)> progress, TaskDone done) {
    HttpRequest request = Request(reference);
    // Runs on the client's thread, and the bytes are valid only during the call. It never refuses
    // a piece, and maxBytes plays no part; without a processor the bytes are dropped, but done
    // still reports the outcome.
    request.onData = [processor](const char* bytes, size_t count) {
        if (processor) processor(reinterpret_cast<const uint8_t*>(bytes), count);
        return true;
    };
    request.onProgress = std::move(progress);
    http->Send(std::move(request), [done](const HttpResponse& response) {
        if (done) done(TaskOf(response));
    });
}

void HttpCloudStorage::PutBytesAsync(const Reference& reference, const Bytes& bytes, TaskDone done) {
    HttpRequest request = Request(reference);
    request.method = "PUT";
    // Copied, since the caller's bytes may be gone before the request is sent. The request's
    // maxBytes limits the server's answer, not this upload.
    request.body.assign(bytes.begin(), bytes.end());
    http->Send(std::move(request), [done](const HttpResponse& response) {
        if (done) done(TaskOf(response));
    });
}
