#pragma once
// The cloud database over the realtime database's REST protocol: GET, PUT, PATCH and DELETE on
// "{database}/{path}.json?auth={id token}", each with a bounded time-out, off the main thread.
// A refused token (401) is refreshed once and the request sent again. A claim reads the node's
// ETag and deletes it only if it is unchanged, so of two devices only one takes it. A dropped
// connection, a time-out, an error status or an unreadable answer is a failure, never an empty
// answer. No log line holds the address, which carries the token.
#include <memory>
#include <string>

#include "accounts/ICloudDatabase.h"
#include "accounts/IFirebaseAuth.h"
#include "services/HttpClient.h"

class RestCloudDatabase : public ICloudDatabase, public std::enable_shared_from_this<RestCloudDatabase> {
public:
    // Made with make_shared (requests keep the database alive until they end).
    // databaseUrl: "https://<project>.firebaseio.com" (no trailing slash needed).
    RestCloudDatabase(std::shared_ptr<HttpClient> http, std::string databaseUrl, long timeoutMs,
                      std::shared_ptr<IFirebaseAuth> tokens);

    void Get(const CloudPath& path, ReadDone done) override;
    void Set(const CloudPath& path, Json value, WriteDone done) override;
    void SetRawJson(const CloudPath& path, std::string json, WriteDone done) override;
    void Update(const CloudPath& path, std::vector<std::pair<CloudPath, Json>> children, WriteDone done) override;
    void Remove(const CloudPath& path, WriteDone done) override;
    void Claim(const CloudPath& path, std::function<void(bool)> done) override;

    // The address of a node without its token ("https://.../users/abc.json").
    std::string Address(const CloudPath& path) const;

private:
    struct Call {
        std::string method;
        CloudPath path;
        std::string body;
        std::vector<std::string> headers;
    };
    // Sends the call with the user's token; on 401 once more with a refreshed one.
    void Send(Call call, std::function<void(const HttpResponse&)> done, bool retried = false);
    static Written WrittenOf(const HttpResponse& response);

    std::shared_ptr<HttpClient> http;
    std::string databaseUrl;
    long timeoutMs;
    std::shared_ptr<IFirebaseAuth> tokens;
};
