/*
 * Fails every request while no service is installed, without looking at the address or the size
 * limit.
 */
#include "services/IWebRequestService.h"

#include "engine/core/MainThreadQueue.h"
#include "services/ServiceSlot.h"

namespace {

class NoWebRequests : public IWebRequestService {
public:
    void Get(const std::string&, size_t, Done done) override {
        // The test for an empty done is inside the posted call, which then does nothing.
        engine::MainThreadQueue::Post([done] {
            if (done) done(Answer{false, {}, "no web requests are made here"});
        });
    }
};

using Slot = ServiceSlot<IWebRequestService, NoWebRequests>;

}  // namespace

IWebRequestService& IWebRequestService::Current() { return Slot::Current(); }
void IWebRequestService::Set(std::shared_ptr<IWebRequestService> service) { Slot::Set(std::move(service)); }
