#pragma once
// Gives each run of the game an identity (a new GUID when it starts) and an uptime clock; the
// ad revenue reports carry both. The first controller lives for the run; a later one destroys
// its whole object.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SessionController : public engine::Component {
public:
    inline static engine::Ref<SessionController> Instance;

    // Empty before the controller started.
    const std::string& SessionId() const { return sessionId; }
    // Milliseconds since the controller started; 0 before.
    int64_t SessionUptime() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string sessionId;
    // The stopwatch: its start, while it runs, and what it measured when stopped.
    std::optional<std::chrono::steady_clock::time_point> started;
    int64_t stoppedAt = -1;
};
