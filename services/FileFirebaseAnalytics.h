#pragma once
// The desktop Firebase analytics: every event, user property and switch goes as one line to
// the stream "firebase" of the analytics files, in the order it was given, so that a person can
// read what would have been sent.
//   {"time":"...","call":"LogEvent","name":"Level_Start","parameters":[{"item_name":"Map01_Level01"},{"value":1}]}
#include <memory>

#include "services/AnalyticsFileWriter.h"
#include "services/IFirebaseAnalyticsService.h"

class FileFirebaseAnalytics : public IFirebaseAnalyticsService {
public:
    static constexpr const char* kStream = "firebase";

    explicit FileFirebaseAnalytics(std::shared_ptr<AnalyticsFileWriter> writer) : writer(std::move(writer)) {}

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;

private:
    std::shared_ptr<AnalyticsFileWriter> writer;
    std::string scratch;  // the line being written, its room kept
};
