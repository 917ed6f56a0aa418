#pragma once
// The desktop app events of the social network: each goes as one line to the stream
// "facebook" of the analytics files.
//   {"time":"...","call":"LogAppEvent","name":"Level_End_Main","valueToSum":120,"parameters":{"fb_description":"Map01_Level03"}}
#include <memory>

#include "services/AnalyticsFileWriter.h"
#include "services/IFacebookAppEventService.h"

class FileFacebookAppEvents : public IFacebookAppEventService {
public:
    static constexpr const char* kStream = "facebook";

    explicit FileFacebookAppEvents(std::shared_ptr<AnalyticsFileWriter> writer) : writer(std::move(writer)) {}

    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Parameters& parameters) override;

private:
    std::shared_ptr<AnalyticsFileWriter> writer;
    std::string scratch;  // the line being written, its room kept
};
