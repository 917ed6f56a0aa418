#include "services/DesktopDependencyCheck.h"

#include "engine/core/MainThreadQueue.h"

// The check waits on the client's thread behind its start, so its answer tells how it went.
void DesktopDependencyCheck::CheckAndFixDependenciesAsync(CheckDone done) {
    HttpClient* client = http.get();
    client->RunOnClientThread([client, done] {
        const DependencyStatus status = client->IsUp() ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
        if (done) engine::MainThreadQueue::Post([done, status] { done(ServiceTask::Done(), status); });
    });
}
