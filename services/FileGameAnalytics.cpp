/*
 * Writes each GameAnalytics call as one JSON line, led by the name of the call so that the kinds
 * can be told apart in one stream. The methods all build their line in the same scratch buffer and
 * pass it to the writer before they return, so calls must not overlap.
 */
#include "services/FileGameAnalytics.h"

#include "services/JsonLine.h"

void FileGameAnalytics::Initialize() {
    JsonLine line(scratch);
    line.Text("call", "Initialize");
    writer->Write(kStream, line.Members());
}

void FileGameAnalytics::NewDesignEvent(const std::string& eventId, float value) {
    JsonLine line(scratch);
    line.Text("call", "NewDesignEvent").Text("eventId", eventId).Number("value", value);
    writer->Write(kStream, line.Members());
}

void FileGameAnalytics::NewResourceEvent(GAResourceFlowType flowType, const std::string& currency, float amount,
                                         const std::string& itemType, const std::string& itemId) {
    JsonLine line(scratch);
    // The amount keeps its sign as given; whether currency came in or went out is told by flowType
    // alone.
    line.Text("call", "NewResourceEvent")
        .Text("flowType", NameOf(flowType))
        .Text("currency", currency)
        .Number("amount", amount)
        .Text("itemType", itemType)
        .Text("itemId", itemId);
    writer->Write(kStream, line.Members());
}

void FileGameAnalytics::NewErrorEvent(GAErrorSeverity severity, const std::string& message) {
    JsonLine line(scratch);
    line.Text("call", "NewErrorEvent").Text("severity", NameOf(severity)).Text("message", message);
    writer->Write(kStream, line.Members());
}

void FileGameAnalytics::NewAdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                                   const std::string& adPlacement) {
    JsonLine line(scratch);
    // Action and type are written as names, so the line stays readable without the enum's numbers.
    line.Text("call", "NewAdEvent")
        .Text("adAction", NameOf(adAction))
        .Text("adType", NameOf(adType))
        .Text("adSdkName", adSdkName)
        .Text("adPlacement", adPlacement);
    writer->Write(kStream, line.Members());
}
