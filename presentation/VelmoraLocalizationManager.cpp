/*
 * Settles the current language at wake-up. A stored setting is applied as it is and ends the work;
 * otherwise the device's language is matched against a fixed candidate list, and the result is
 * both applied and stored.
 */
#include "presentation/VelmoraLocalizationManager.h"

#include <array>
#include <string>

#include "data/SaveManager.h"
#include "engine/host/DeviceInfo.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(VelmoraLocalizationManager);

namespace {
// In the order they are tried.
constexpr std::array<const char*, 7> kDeviceCandidates = {"Turkish", "Russian", "Arabic",  "German",
                                                          "French",  "Korean",  "Japanese"};
}  // namespace

void VelmoraLocalizationManager::Awake() {
    const std::string saved = SaveManager::GetLanguageSetting();
    if (!saved.empty()) {
        engine::LocalizationManager::SetCurrentLanguage(saved);
        return;
    }
    const std::string device = engine::DeviceInfo::Current().Language();
    std::string choice = "English";
    for (const char* candidate : kDeviceCandidates) {
        // The names must match exactly and the game must have the language; otherwise the preset
        // "English" stays.
        if (device == candidate && engine::LocalizationManager::HasLanguage(candidate, true, true, true)) {
            choice = candidate;
            break;
        }
    }
    engine::LocalizationManager::SetCurrentLanguage(choice);
    // Storing the choice makes later wake-ups take the early return, whatever the device's
    // language is then.
    SaveManager::SetLanguageSetting(choice);
}
