/*
 * Returns the texts it holds, which stay public so that a caller can change an answer after
 * construction.
 */
#pragma once
// A device whose answers are set by hand (tests, bots).
#include <string>
#include <utility>

#include "engine/host/DeviceInfo.h"

namespace engine {

class FixedDeviceInfo : public DeviceInfo {
public:
    // The inherited IsAuthoringDesktop reads operatingSystem: the default "Test OS" makes it
    // false, a text starting with "Windows" makes it true.
    explicit FixedDeviceInfo(std::string language, std::string model = "Test Device",
                             std::string operatingSystem = "Test OS")
        : language(std::move(language)), model(std::move(model)), operatingSystem(std::move(operatingSystem)) {}

    std::string Language() const override { return language; }
    std::string Model() const override { return model; }
    std::string OperatingSystem() const override { return operatingSystem; }

    std::string language;
    std::string model;
    std::string operatingSystem;
};

}  // namespace engine
