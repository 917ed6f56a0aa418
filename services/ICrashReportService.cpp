/*
 * Supplies the default crash-report service, which drops log lines and only remembers its switch,
 * and the static access to the current one.
 */
#include "services/ICrashReportService.h"

#include "services/ServiceSlot.h"

namespace {

class Quiet : public ICrashReportService {
public:
    void Log(const std::string&) override {}
    // Changes only what IsCrashlyticsCollectionEnabled answers; no handler is armed.
    void SetCrashlyticsCollectionEnabled(bool enabled) override { collecting = enabled; }
    bool IsCrashlyticsCollectionEnabled() const override { return collecting; }

private:
    bool collecting = false;
};

using Slot = ServiceSlot<ICrashReportService, Quiet>;

}  // namespace

ICrashReportService& ICrashReportService::Current() { return Slot::Current(); }
void ICrashReportService::Set(std::shared_ptr<ICrashReportService> service) { Slot::Set(std::move(service)); }
