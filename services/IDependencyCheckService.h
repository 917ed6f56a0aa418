#pragma once
// Checks (and where it can, fixes) what the cloud services need before they may be used. The
// answer comes on the main thread: a check that succeeded carries its status, one that failed
// its error. The desktop check (DesktopServices) answers Available once the service layer is
// up; until one is installed, the check answers Available (the quiet services need nothing).
#include <functional>
#include <memory>
#include <string>

#include "services/DependencyStatus.h"
#include "services/ServiceTask.h"

class IDependencyCheckService {
public:
    using CheckDone = std::function<void(const ServiceTask& task, DependencyStatus status)>;

    virtual ~IDependencyCheckService() = default;
    virtual void CheckAndFixDependenciesAsync(CheckDone done) = 0;

    static IDependencyCheckService& Current();
    // Replaces the service; none restores the default.
    static void Set(std::shared_ptr<IDependencyCheckService> service);
};
