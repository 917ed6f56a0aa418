/*
 * Awake settles which controller survives, and Start gives it an identifier and starts its clock.
 * Destruction freezes the clock, after which SessionUptime repeats the stored figure.
 */
#include "services/SessionController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Guid.h"

REGISTER_COMPONENT(SessionController);

void SessionController::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void SessionController::Start() {
    sessionId = engine::Guid::NewGuidText();
    started = std::chrono::steady_clock::now();
}

void SessionController::OnDestroy() {
    // stoppedAt is still -1 here, so SessionUptime measures the running clock; storing its result
    // is what stops it.
    if (started && stoppedAt < 0) stoppedAt = SessionUptime();
}

int64_t SessionController::SessionUptime() const {
    if (!started) return 0;
    if (stoppedAt >= 0) return stoppedAt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *started).count();
}
