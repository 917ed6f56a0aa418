#pragma once
// The crash-report service: breadcrumb lines that go with a report, and the collection switch
// that arms the crash handler. The desktop one (CrashReportHandler) writes a short report on a
// fatal signal; until one is installed, nothing is collected.
#include <memory>
#include <string>

class ICrashReportService {
public:
    virtual ~ICrashReportService() = default;
    virtual void Log(const std::string& message) = 0;
    virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
    virtual bool IsCrashlyticsCollectionEnabled() const = 0;

    static ICrashReportService& Current();
    // Replaces the service; none restores the quiet default.
    static void Set(std::shared_ptr<ICrashReportService> service);
};
