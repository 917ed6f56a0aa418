#pragma once
// The desktop's web requests: GET over the shared HTTP client (http and https only, bounded in
// time and size).
#include <memory>

#include "services/IWebRequestService.h"

class HttpClient;

class HttpWebRequests : public IWebRequestService {
public:
    HttpWebRequests(std::shared_ptr<HttpClient> http, long timeoutMs) : http(std::move(http)), timeoutMs(timeoutMs) {}
    void Get(const std::string& url, size_t maxBytes, Done done) override;

private:
    std::shared_ptr<HttpClient> http;
    long timeoutMs;
};
