#pragma once
// The audio and language part of the settings pop-up "SettingsMenu", on the pop-up's parent
// object: the music and sound-effect sliders (levels 0..1 passed to the sound manager) and the
// language dropdown. The saved levels and language are loaded when the scene starts, before
// the dropdown's listener joins, so loading them is no change of language.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Dropdown;
class Slider;
class Toggle;
}  // namespace engine

class SettingsController : public engine::Component {
public:
    // The localization package's language names, in the order of their values.
    enum class Languages { English = 0, Turkish, Russian, Arabic, German, French, Korean, Japanese };
    static const std::vector<std::string>& LanguageNames();
    // The Languages value of a name; -1 for any other name.
    static int LanguageValueOf(const std::string& name);

    static constexpr const char* MusicSliderPath = "SettingsMenu/SettingsWindow/LeftPanel/AudioSettings/MusicSettings/Slider";
    static constexpr const char* SfxSliderPath = "SettingsMenu/SettingsWindow/LeftPanel/AudioSettings/SoundSettings/Slider";
    static constexpr const char* LanguageDropdownPath =
        "SettingsMenu/SettingsWindow/LeftPanel/LanguageSettings/LanguageDropdown";

    bool instantiated = false;
    float currentSFXLevel = 0.0f;
    float currentMusicLevel = 0.0f;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> sfxSlider;
    engine::Ref<engine::Dropdown> langDropDown;
    engine::Ref<engine::Dropdown> qualityDropDown;
    std::vector<engine::Ref<engine::Toggle>> languageToggles;
    // The language of each dropdown entry, in the dropdown's order (authored; the eight
    // Languages when not). A dropdown lists only the languages the game is translated into.
    std::vector<std::string> languageOptions;

    bool Instantiated() const { return instantiated; }

    void SetPreviousSettings();
    void SetMusicLevel(float soundLvl);
    void SetSoundFXLevel(float soundLvl);
    // langID is a Languages value.
    void ChangeLanguage(int langID);
    void SaveSliderSettings();
    void ChangeQualitySetting(int index) { (void)index; }
    void PlaySoundEffectForSettings() {}

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;

private:
    void OnDropdownChanged(int entry);
};
