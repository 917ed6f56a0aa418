#pragma once
// HTTP(S) requests of the desktop services, on libcurl: every request runs on the client's own
// thread with a bounded time-out and size, and its answer comes back on the main thread at the
// start of a frame's update phase. Only http:// and https:// addresses are sent (redirects
// included); a dropped connection, a time-out or an error status is a failure, never an empty
// answer.
//   http->Send(request, [self = Ref<X>(this)](const HttpResponse& r) { if (self && r.Ok()) ... });
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/BackgroundWorker.h"

struct HttpRequest {
    std::string method = "GET";  // GET, PUT, PATCH, POST or DELETE
    std::string url;
    std::string body;  // sent with PUT, PATCH and POST
    std::vector<std::string> headers;  // "Name: value"
    // When set, the body of an error status is kept too (the status still fails Ok()).
    bool keepErrorBody = false;
    long timeoutMs = 10000;
    // The most body bytes taken; a longer answer fails (tooLarge), unless onData takes the bytes.
    size_t maxBytes = 1 << 20;
    // When set, the body goes here in pieces, on the client's thread, instead of into the
    // response; returning false stops the transfer as a failure.
    std::function<bool(const char* bytes, size_t count)> onData;
    // When set, the bytes moved so far and the total (0 while unknown), on the main thread.
    std::function<void(int64_t transferred, int64_t total)> onProgress;
};

struct HttpResponse {
    bool transferred = false;  // an answer came (of any status)
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string error;  // why it failed; empty when it did not
    bool tooLarge = false;

    bool Ok() const { return transferred && status >= 200 && status < 300 && !tooLarge && error.empty(); }
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();  // stops: a running transfer is cut short, waiting ones are dropped
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Runs the request off the main thread; done is called on the main thread (not at all
    // once the client has stopped).
    void Send(HttpRequest request, std::function<void(const HttpResponse&)> done);
    // Runs a job on the client's thread after the requests handed over before it.
    void RunOnClientThread(std::function<void()> job);
    // Runs a request at once on the calling thread: only from a job on the client's thread.
    HttpResponse PerformHere(const HttpRequest& request) { return Perform(request); }
    // Whether libcurl started on the client's thread (false until its first job began).
    bool IsUp() const { return up; }
    void WaitUntilIdle() { worker.WaitUntilIdle(); }
    void Stop();

    // http:// or https:// followed by a host; other schemes are never requested.
    static bool IsAllowedUrl(const std::string& url);
    // The text with every byte but A-Z a-z 0-9 - . _ ~ written as %XX, for a path segment, a
    // query value or a form field.
    static std::string Escape(const std::string& text);

private:
    void StartLibrary();
    HttpResponse Perform(const HttpRequest& request);

    std::atomic<bool> up{false};
    std::atomic<bool> stopping{false};
    BackgroundWorker worker;
};
