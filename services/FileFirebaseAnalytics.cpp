/*
 * Writes each Firebase call as one JSON line to the analytics file writer. The methods share the
 * scratch buffer, so one line must be handed over before the next is begun.
 */
#include "services/FileFirebaseAnalytics.h"

#include "services/JsonLine.h"

void FileFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    JsonLine line(scratch);
    line.Text("call", "LogEvent").Text("name", name).BeginArray("parameters");
    for (const Parameter& parameter : parameters) {
        // One object per parameter keeps the given order and lets a name occur twice, which a
        // single object could not show reliably.
        line.BeginObject("");
        if (const auto* text = std::get_if<std::string>(&parameter.value)) line.Text(parameter.name, *text);
        else line.Number(parameter.name, std::get<double>(parameter.value));
        line.EndObject();
    }
    line.EndArray();
    writer->Write(kStream, line.Members());
}

void FileFirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    JsonLine line(scratch);
    line.Text("call", "SetUserProperty").Text("name", name).Text("value", value);
    writer->Write(kStream, line.Members());
}

void FileFirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    JsonLine line(scratch);
    line.Text("call", "SetAnalyticsCollectionEnabled").Bool("enabled", enabled);
    writer->Write(kStream, line.Members());
}
