#pragma once
// The desktop GameAnalytics: every event goes as one line to the stream "gameanalytics" of the
// analytics files, with the SDK's names of its kinds.
//   {"time":"...","call":"NewDesignEvent","eventId":"Level_End:Main:Map01_Level03","value":120}
#include <memory>

#include "services/AnalyticsFileWriter.h"
#include "services/IGameAnalyticsService.h"

class FileGameAnalytics : public IGameAnalyticsService {
public:
    static constexpr const char* kStream = "gameanalytics";

    explicit FileGameAnalytics(std::shared_ptr<AnalyticsFileWriter> writer) : writer(std::move(writer)) {}

    void Initialize() override;
    void NewDesignEvent(const std::string& eventId, float value) override;
    void NewResourceEvent(GAResourceFlowType flowType, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId) override;
    void NewErrorEvent(GAErrorSeverity severity, const std::string& message) override;
    void NewAdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                    const std::string& adPlacement) override;

private:
    std::shared_ptr<AnalyticsFileWriter> writer;
    std::string scratch;  // the line being written, its room kept
};
