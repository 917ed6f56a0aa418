#pragma once
// The device as the process environment describes it: the language of LANGUAGE, LC_ALL,
// LC_MESSAGES or LANG (the first that names one), the machine and the kernel.
#include <string>

#include "engine/host/DeviceInfo.h"

namespace engine {

class EnvironmentDeviceInfo : public DeviceInfo {
public:
    std::string Language() const override;
    std::string Model() const override;
    std::string OperatingSystem() const override;

    // The locale the environment names for messages; empty for none or "C"/"POSIX".
    static std::string MessagesLocale();
};

}  // namespace engine
