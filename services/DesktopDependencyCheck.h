#pragma once
// The desktop dependency check: Available once the service layer is up (libcurl started on
// the HTTP client's thread); UnavailableOther when it could not start. A check asked for in a
// frame starts at the next frame's update.
#include <memory>

#include "services/HttpClient.h"
#include "services/IDependencyCheckService.h"

class DesktopDependencyCheck : public IDependencyCheckService {
public:
    explicit DesktopDependencyCheck(std::shared_ptr<HttpClient> http) : http(std::move(http)) {}

    void CheckAndFixDependenciesAsync(CheckDone done) override;

private:
    std::shared_ptr<HttpClient> http;
};
