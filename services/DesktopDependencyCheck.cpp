#include "services/DesktopDependencyCheck.h"

#include "engine/core/MainThreadQueue.h"

// The check is handed to the client's thread at the start of the next frame's update, after the
// frame that asked for it is drawn: the client's first job opens libcurl, and while it does no
// other thread of the game can start, and a run that ends with that frame never needs it. On the
// client's thread the check waits behind the library's start, so its answer tells how it went.
void DesktopDependencyCheck::CheckAndFixDependenciesAsync(CheckDone done) {
    engine::MainThreadQueue::Post([shared = http, done] {
        HttpClient* client = shared.get();
        client->RunOnClientThread([client, done] {
            const DependencyStatus status =
                client->IsUp() ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
            if (done) engine::MainThreadQueue::Post([done, status] { done(ServiceTask::Done(), status); });
        });
    });
}
