/*
 * Turns a GET into one HttpClient request and its response into an Answer, which carries the body
 * only on success and otherwise the reason.
 */
#include "services/HttpWebRequests.h"

#include "engine/core/MainThreadQueue.h"
#include "services/HttpClient.h"

void HttpWebRequests::Get(const std::string& url, size_t maxBytes, Done done) {
    if (!HttpClient::IsAllowedUrl(url)) {
        // Posted rather than called directly, so that done hears of a refused address through the
        // main thread's queue, as it does of other answers.
        engine::MainThreadQueue::Post([done, url] {
            if (done) done(Answer{false, {}, "not an http or https address: " + url});
        });
        return;
    }
    HttpRequest request;
    request.url = url;
    request.timeoutMs = timeoutMs;
    request.maxBytes = maxBytes;
    http->Send(std::move(request), [done](const HttpResponse& response) {
        if (!done) return;
        if (response.Ok()) done(Answer{true, response.body, {}});
        else done(Answer{false, {}, response.error.empty() ? "status " + std::to_string(response.status) : response.error});
    });
}
