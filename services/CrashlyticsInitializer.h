#pragma once
// Switches crash-report collection on once the cloud dependency check reports Available.
#include "engine/core/Component.h"
#include "services/DependencyStatus.h"

class CrashlyticsInitializer : public engine::Component {
public:
    void Start() override;

    // The one answer every crash-report starter shares.
    static void OnDependencies(DependencyStatus status);
};
