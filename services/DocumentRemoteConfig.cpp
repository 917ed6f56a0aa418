/*
 * Fetches a configuration document from an address or a local file, checks it as a whole and
 * passes the outcome to the in-memory base. FetchAsync copies what the work needs, ReadDocument
 * turns the text into values or a reason, and Finish records the result and answers the caller.
 * The pending work holds the object weakly, so a fetch does not keep it alive. If the object is
 * gone by then, the callback is not called.
 */
#include "services/DocumentRemoteConfig.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"
#include "engine/util/Log.h"

namespace {

// 1,048,576 bytes, the limit for the downloaded document and the local file alike; a file of
// exactly this size is accepted.
constexpr size_t kMaxDocumentBytes = 1 << 20;

std::set<std::string> KeysOf(const IRemoteConfigService::Values& values) {
    std::set<std::string> keys;
    for (const auto& [key, value] : values) keys.insert(key);
    return keys;
}

// The local document's text; none with the reason when it cannot be read. An absent file is
// an empty document.
std::optional<std::string> ReadFile(const std::string& path, std::string& fault) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::string("{}");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        fault = path + " cannot be read: " + ec.message();
        return std::nullopt;
    }
    if (size > kMaxDocumentBytes) {
        fault = path + " is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file passes with an empty text, which
    // ReadDocument then refuses as not JSON.
    if (!in) {
        fault = path + " cannot be read";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

DocumentRemoteConfig::DocumentRemoteConfig(Source source, std::shared_ptr<HttpClient> http)
    : source(std::move(source)), http(std::move(http)) {}

// The reasons are written without a subject, such as "is not JSON"; FetchAsync puts the address or
// path in front.
std::optional<IRemoteConfigService::Values> DocumentRemoteConfig::ReadDocument(const std::string& text,
                                                                                const std::set<std::string>& known,
                                                                                std::string& fault) {
    // The last argument turns exceptions off; a syntax error gives a discarded value instead.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        fault = "is not JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        fault = "is not a JSON object";
        return std::nullopt;
    }
    Values values;
    // Values are returned after the last member passes, so one bad member refuses all.
    // {"general_cloudsave_enabled": false} fails because the value is a boolean; "False" in quotes
    // passes if the key is known.
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (!known.count(it.key())) {
            fault = "names the unknown key \"" + it.key() + "\"";
            return std::nullopt;
        }
        if (!it.value().is_string()) {
            fault = "holds a value of \"" + it.key() + "\" that is not a text";
            return std::nullopt;
        }
        values[it.key()] = it.value().get<std::string>();
    }
    return values;
}

// The cache age is ignored, so each call reads the document again.
void DocumentRemoteConfig::FetchAsync(int, TaskDone done) {
    info.lastFetchStatus = LastFetchStatus::Pending;
    std::weak_ptr<DocumentRemoteConfig> self = weak_from_this();
    // Copied now, so the client's thread does not touch the defaults; keys added while the fetch
    // runs are unknown to it.
    const std::set<std::string> known = KeysOf(defaults);
    // A set address rules out the file: a failed download is not followed by a read of the local
    // document.
    if (!source.url.empty()) {
        HttpRequest request;
        request.url = source.url;
        request.timeoutMs = source.timeoutMs;
        request.maxBytes = kMaxDocumentBytes;
        const std::string url = source.url;
        http->Send(std::move(request), [self, known, url, done](const HttpResponse& response) {
            auto config = self.lock();
            if (!config) return;
            std::string fault;
            std::optional<Values> values;
            if (!response.Ok()) fault = "cannot be read: " + response.error;
            else values = ReadDocument(response.body, known, fault);
            // An empty fault marks success and must stay empty, so the address is added to a real
            // reason alone.
            config->Finish(values, fault.empty() ? fault : url + " " + fault, done);
        });
        return;
    }
    const std::string path = source.filePath;
    http->RunOnClientThread([self, known, path, done] {
        std::string fault;
        std::optional<Values> values;
        // ReadFile's reasons already name the path, so it is added just to those of ReadDocument.
        if (std::optional<std::string> text = ReadFile(path, fault)) {
            values = ReadDocument(*text, known, fault);
            if (!values) fault = path + " " + fault;
        }
        // The file was read on the client's thread; the result is applied and answered on the main
        // thread.
        engine::MainThreadQueue::Post([self, values, fault, done] {
            if (auto config = self.lock()) config->Finish(values, fault, done);
        });
    });
}

void DocumentRemoteConfig::Finish(const std::optional<Values>& values, const std::string& fault,
                                  const TaskDone& done) {
    // The base takes the outcome before done runs, so the callback already meets the new state. An
    // empty document counts as a success with no values.
    if (values) {
        FetchSucceeded(*values);
        if (done) done(ServiceTask::Done());
        return;
    }
    engine::Log::Error("DocumentRemoteConfig: the configuration document " + fault + "; the current values stay");
    FetchFailed(FetchFailureReason::Error);
    if (done) done(ServiceTask::Failed(fault));
}
