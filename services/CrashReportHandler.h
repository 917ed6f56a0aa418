#pragma once
// The desktop crash reports: once collection is switched on, a fatal signal (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT) writes "crash-<unix seconds>-<process id>.txt" into the report
// folder with the signal, the stack as text and the last breadcrumb lines, then lets the
// signal end the process as it would have. Breadcrumbs also go to the "firebase" stream of
// the analytics files when a writer is given. One handler is armed at a time.
#include <memory>
#include <string>

#include "services/AnalyticsFileWriter.h"
#include "services/ICrashReportService.h"

class CrashReportHandler : public ICrashReportService {
public:
    explicit CrashReportHandler(std::string reportFolder, std::shared_ptr<AnalyticsFileWriter> writer = nullptr);
    ~CrashReportHandler() override;  // disarms

    void Log(const std::string& message) override;
    void SetCrashlyticsCollectionEnabled(bool enabled) override;
    bool IsCrashlyticsCollectionEnabled() const override { return armed; }

    const std::string& ReportFolder() const { return reportFolder; }

private:
    void Arm();
    void Disarm();

    std::string reportFolder;
    std::shared_ptr<AnalyticsFileWriter> writer;
    bool armed = false;
};
