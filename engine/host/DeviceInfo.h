#pragma once
// What the game may ask of the device: its language, model and operating system. The
// default reads the process environment; tests install a FixedDeviceInfo.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    // The system language by its English name ("Turkish", "German"), or "Unknown".
    virtual std::string Language() const = 0;
    virtual std::string Model() const = 0;
    virtual std::string OperatingSystem() const = 0;
    // True on the desktop systems games are authored on (Windows, macOS), where a dragged item
    // stays under the mouse; false on devices and on other desktops.
    virtual bool IsAuthoringDesktop() const;

    static DeviceInfo& Current();
    // Replaces the device; none restores the environment's.
    static void Set(std::shared_ptr<DeviceInfo> device);

    // "tr_TR.UTF-8", "tr-TR" or "tr" give "Turkish"; codes it does not know give "Unknown".
    static std::string LanguageOfLocale(std::string_view locale);
};

}  // namespace engine
