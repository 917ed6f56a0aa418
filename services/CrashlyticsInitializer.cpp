/*
 * Asks the dependency checker at start, if there is one, and switches on the current crash-report
 * service when the answer is Available. Any other status is logged by name and leaves collection
 * as it was.
 */
#include "services/CrashlyticsInitializer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Log.h"
#include "services/ICrashReportService.h"
#include "services/VelmoraFirebaseDependencyChecker.h"

REGISTER_COMPONENT(CrashlyticsInitializer);

void CrashlyticsInitializer::Start() {
    if (VelmoraFirebaseDependencyChecker* checker = VelmoraFirebaseDependencyChecker::Instance())
        checker->CheckAndFixDependenciesAsync(&CrashlyticsInitializer::OnDependencies, false);
}

void CrashlyticsInitializer::OnDependencies(DependencyStatus status) {
    if (status == DependencyStatus::Available) {
        ICrashReportService::Current().SetCrashlyticsCollectionEnabled(true);
        return;
    }
    engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") + ToString(status));
}
