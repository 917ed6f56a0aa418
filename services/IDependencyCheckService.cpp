/*
 * Answers every check with success and Available until Set installs another service; Current and
 * Set only forward to the slot.
 */
#include "services/IDependencyCheckService.h"

#include "engine/core/MainThreadQueue.h"
#include "services/ServiceSlot.h"

namespace {

class NothingNeeded : public IDependencyCheckService {
public:
    void CheckAndFixDependenciesAsync(CheckDone done) override {
        // Posted rather than called directly, so done runs on the main thread whichever thread
        // asked; an empty done posts nothing.
        if (done) engine::MainThreadQueue::Post([done] { done(ServiceTask::Done(), DependencyStatus::Available); });
    }
};

using Slot = ServiceSlot<IDependencyCheckService, NothingNeeded>;

}  // namespace

IDependencyCheckService& IDependencyCheckService::Current() { return Slot::Current(); }
void IDependencyCheckService::Set(std::shared_ptr<IDependencyCheckService> service) { Slot::Set(std::move(service)); }
