/*
 * Turns reads, writes, deletes and claims on the cloud tree into HTTP calls and their answers into
 * typed results. Public operations build a Call and pass it to Send, which obtains an id token,
 * builds the address and hands the request to the HTTP client. Read answers are sorted into found,
 * missing or failed, while write answers go through WrittenOf. The callbacks hold a shared pointer
 * to the object, so shared_from_this must work before the first call.
 */
#include "accounts/RestCloudDatabase.h"

#include "engine/core/MainThreadQueue.h"

namespace {

using Json = ICloudDatabase::Json;

// The transport's own error wins, because a status means little when the exchange broke off. The
// size limit comes next, and the bare status is the last resort.
std::string Why(const HttpResponse& response) {
    if (!response.error.empty()) return response.error;
    return response.tooLarge ? "the answer is too large" : "HTTP status " + std::to_string(response.status);
}

}  // namespace

RestCloudDatabase::RestCloudDatabase(std::shared_ptr<HttpClient> http, std::string databaseUrl, long timeoutMs,
                                     std::shared_ptr<IFirebaseAuth> tokens)
    : http(std::move(http)), databaseUrl(std::move(databaseUrl)), timeoutMs(timeoutMs), tokens(std::move(tokens)) {
    while (!this->databaseUrl.empty() && this->databaseUrl.back() == '/') this->databaseUrl.pop_back();
}

// Keys are escaped one at a time, so the slashes between them stay separators. Keys "users" and "a
// b" give "/users/a%20b.json", and the root path gives "/.json".
std::string RestCloudDatabase::Address(const CloudPath& path) const {
    std::string address = databaseUrl + "/";
    for (size_t i = 0; i < path.Keys().size(); ++i) {
        if (i > 0) address += '/';
        address += HttpClient::Escape(path.Keys()[i]);
    }
    return address + ".json";
}

void RestCloudDatabase::Send(Call call, std::function<void(const HttpResponse&)> done, bool retried) {
    auto self = shared_from_this();
    // The retried flag doubles as the force-refresh flag: the first attempt accepts a cached
    // token, the second demands a new one.
    tokens->GetIdToken(retried, [self, call = std::move(call), done, retried](const ServiceTask& task, const std::string& token) {
        if (!task.IsSuccessful() || token.empty()) {
            HttpResponse refused;
            refused.error = "no id token: " + (task.error.empty() ? std::string("nobody is signed in") : task.error);
            done(refused);
            return;
        }
        HttpRequest request;
        request.method = call.method;
        request.url = self->Address(call.path) + "?auth=" + HttpClient::Escape(token);
        request.body = call.body;
        request.headers = call.headers;
        request.headers.push_back("Content-Type: application/json");
        request.timeoutMs = self->timeoutMs;
        // 16 << 20 is 16777216 bytes, or 16 MiB.
        request.maxBytes = 16 << 20;
        self->http->Send(std::move(request), [self, call, done, retried](const HttpResponse& response) {
            // Passing true ends the cycle: a second 401 reaches the caller as an ordinary failure.
            if (response.transferred && response.status == 401 && !retried) self->Send(call, done, true);
            else done(response);
        });
    });
}

void RestCloudDatabase::Get(const CloudPath& path, ReadDone done) {
    Send({"GET", path, "", {}}, [done](const HttpResponse& response) {
        Read read;
        if (!response.Ok()) {
            read.error = Why(response);
        } else {
            // Parsing with exceptions off yields a discarded value for bad text. A JSON null means
            // that nothing is stored at the path, which is a successful read with the outcome
            // Missing.
            Json value = Json::parse(response.body, nullptr, false);
            if (value.is_discarded()) {
                read.error = "the answer is not JSON";
            } else if (value.is_null()) {
                read.outcome = CloudReadOutcome::Missing;
            } else {
                read.outcome = CloudReadOutcome::Found;
                read.value = std::move(value);
                read.rawLength = response.body.size();
            }
        }
        if (done) done(read);
    });
}

ICloudDatabase::Written RestCloudDatabase::WrittenOf(const HttpResponse& response) {
    return response.Ok() ? Written{true, ""} : Written{false, Why(response)};
}

void RestCloudDatabase::Set(const CloudPath& path, Json value, WriteDone done) {
    Send({"PUT", path, value.dump(), {}}, [done](const HttpResponse& response) {
        if (done) done(WrittenOf(response));
    });
}

void RestCloudDatabase::SetRawJson(const CloudPath& path, std::string json, WriteDone done) {
    Send({"PUT", path, std::move(json), {}}, [done](const HttpResponse& response) {
        if (done) done(WrittenOf(response));
    });
}

void RestCloudDatabase::Update(const CloudPath& path, std::vector<std::pair<CloudPath, Json>> children, WriteDone done) {
    Json body = Json::object();
    // Each relative path becomes one member name of the PATCH body, so children that are not named
    // keep their values.
    for (auto& [relative, value] : children) body[relative.Text()] = std::move(value);
    Send({"PATCH", path, body.dump(), {}}, [done](const HttpResponse& response) {
        if (done) done(WrittenOf(response));
    });
}

void RestCloudDatabase::Remove(const CloudPath& path, WriteDone done) {
    Send({"DELETE", path, "", {}}, [done](const HttpResponse& response) {
        if (done) done(WrittenOf(response));
    });
}

void RestCloudDatabase::Claim(const CloudPath& path, std::function<void(bool)> done) {
    auto self = shared_from_this();
    Send({"GET", path, "", {"X-Firebase-ETag: true"}}, [self, path, done](const HttpResponse& read) {
        auto etag = read.headers.find("etag");
        // Without an ETag there is nothing to make the delete conditional on, and a "null" body
        // means there is no node to take. Both count as a lost claim.
        if (!read.Ok() || etag == read.headers.end() || read.body == "null") {
            if (done) done(false);
            return;
        }
        // If the node changed after the read, its ETag no longer matches and the server refuses
        // the delete, so the claim ends in false.
        self->Send({"DELETE", path, "", {"if-match: " + etag->second}}, [done](const HttpResponse& removed) {
            if (done) done(removed.Ok());
        });
    });
}
