/*
 * Builds each app event as one JSON line in the reused scratch buffer and hands it to the writer.
 */
#include "services/FileFacebookAppEvents.h"

#include "services/JsonLine.h"

void FileFacebookAppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                        const Parameters& parameters) {
    JsonLine line(scratch);
    line.Text("call", "LogAppEvent").Text("name", name);
    // Without a value the key is left out, so no value and 0 stay different.
    if (valueToSum) line.Number("valueToSum", *valueToSum);
    line.BeginObject("parameters");
    for (const auto& [key, value] : parameters) line.Text(key, value);
    line.EndObject();
    writer->Write(kStream, line.Members());
}
