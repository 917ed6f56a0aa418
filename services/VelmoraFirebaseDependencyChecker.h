#pragma once
// Runs the cloud dependency check at most once at a time for the whole game, keeps its
// outcome for the run and hands it to every service that asks (authentication, crash
// reports, the Firebase analytics subscriber, the remote-configuration fetch). It lives on the
// first scene's object tagged "FirebaseDependencyChecker" and survives every scene load.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "services/DependencyStatus.h"

class VelmoraFirebaseDependencyChecker : public engine::Component {
public:
    using Callback = std::function<void(DependencyStatus)>;

    // The checker, found by its tag when none is known yet (and then kept across loads); none,
    // with an error logged, when no such object exists.
    static VelmoraFirebaseDependencyChecker* Instance();

    // onComplete gets the status at once when one is cached and no refresh is forced,
    // otherwise when the next check succeeds.
    void CheckAndFixDependenciesAsync(Callback onComplete, bool forceRefresh);

    static const std::optional<DependencyStatus>& Status() { return status; }
    static bool IsDependencyCheckActive() { return isDependencyCheckActive; }
    // Forgets the checker, the outcome and the waiting requests, as a new run would (tests).
    static void ResetState();

    void Awake() override;

private:
    engine::Routine Request(Callback onComplete, bool forceRefresh);
    static void CheckDependencies();

    inline static engine::Ref<VelmoraFirebaseDependencyChecker> instance;
    inline static std::optional<DependencyStatus> status;
    inline static engine::Event<DependencyStatus> activeAction;
    inline static bool isDependencyCheckActive = false;
};
