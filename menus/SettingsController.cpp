/*
 * Connects the settings pop-up's sliders and language dropdown with the sound manager, the
 * localization and the saved settings. Start first loads the saved values into the controls and
 * then listens to the dropdown. A slider change is heard at once but is saved only by
 * SaveSliderSettings, while a language change is applied and saved in one go. The dropdown's
 * entries follow languageOptions, which may differ in order and length from the game's own
 * language list, so entries are translated by name.
 */
#include "menus/SettingsController.h"

#include <algorithm>

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/util/Log.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(SettingsController);

namespace {

float ParseLevel(const std::string& text) {
    try {
        // stof throws on text that does not start with a number and on values out of range; both
        // end as level 0. Text after a leading number is ignored, so "0.5x" gives 0.5.
        return std::stof(text);
    } catch (...) {
        engine::Log::Error("SettingsController: \"" + text + "\" is no level");
        return 0.0f;
    }
}

// The constant makes the registrations run at program start. They are chained with &&, so one that
// reports false keeps the later ones from running.
const bool kActions =
    engine::ActionRegistry::Register<SettingsController>(
        "SettingsController", "SetMusicLevel",
        [](SettingsController& s, const std::string& value) { s.SetMusicLevel(ParseLevel(value)); }) &&
    engine::ActionRegistry::Register<SettingsController>(
        "SettingsController", "SetSoundFXLevel",
        [](SettingsController& s, const std::string& value) { s.SetSoundFXLevel(ParseLevel(value)); }) &&
    engine::ActionRegistry::Register<SettingsController>(
        "SettingsController", "SaveSliderSettings",
        [](SettingsController& s, const std::string&) { s.SaveSliderSettings(); });

SoundManagerWwise* Sound() { return SoundManagerWwise::Instance.Get(); }

}  // namespace

// The position in this list is the language number that ChangeLanguage takes, so changing the
// order changes what each number means.
const std::vector<std::string>& SettingsController::LanguageNames() {
    static const std::vector<std::string> names = {"English", "Turkish", "Russian", "Arabic",
                                                   "German",  "French",  "Korean",  "Japanese"};
    return names;
}

// Gives the place in LanguageNames, 1 for "Turkish", or -1 for an unknown name. The match is
// exact, including case.
int SettingsController::LanguageValueOf(const std::string& name) {
    const auto& names = LanguageNames();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : int(it - names.begin());
}

void SettingsController::Configure(const engine::FieldReader& fields) { fields.Read("languageOptions", languageOptions); }

void SettingsController::Awake() {
    // With no authored options the dropdown is taken to list all the game's languages in their own
    // order.
    if (languageOptions.empty()) languageOptions = LanguageNames();
    auto find = [this](const char* path) { return gameObject().Find(path); };
    if (engine::GameObject* go = find(MusicSliderPath)) musicSlider = go->GetComponent<engine::Slider>();
    if (engine::GameObject* go = find(SfxSliderPath)) sfxSlider = go->GetComponent<engine::Slider>();
    if (engine::GameObject* go = find(LanguageDropdownPath)) langDropDown = go->GetComponent<engine::Dropdown>();
    if (!musicSlider || !sfxSlider || !langDropDown)
        engine::Log::Warning("SettingsController: the settings pop-up lacks a slider or the language dropdown");
}

void SettingsController::Start() {
    // Runs before the listener is added, so putting the saved language into the dropdown does not
    // reach OnDropdownChanged, which would play the button sound and save the setting again.
    SetPreviousSettings();
    if (engine::Dropdown* dropdown = langDropDown.Get()) {
        // The listener holds a reference and checks it on each call, in case the dropdown outlives
        // this component.
        engine::Ref<SettingsController> self(this);
        dropdown->onValueChanged.AddListener([self](int entry) {
            if (SettingsController* settings = self.Get()) settings->OnDropdownChanged(entry);
        });
    }
}

void SettingsController::SetPreviousSettings() {
    currentMusicLevel = SoundManagerWwise::SliderLevel(SaveManager::GetMusicVolume());
    currentSFXLevel = SoundManagerWwise::SliderLevel(SaveManager::GetAudioEffectVolume());
    // The sliders' own listeners may change the fields.
    if (engine::Slider* slider = musicSlider.Get()) slider->SetValue(currentMusicLevel);
    if (engine::Slider* slider = sfxSlider.Get()) slider->SetValue(currentSFXLevel);
    // Called directly as well, so that the sound manager gets the levels even when a slider is
    // missing or has no listener.
    SetMusicLevel(currentMusicLevel);
    SetSoundFXLevel(currentSFXLevel);
    instantiated = true;
    const std::string saved = SaveManager::GetLanguageSetting();
    // A saved language that is not among the options leaves the dropdown as it was.
    auto entry = std::find(languageOptions.begin(), languageOptions.end(), saved);
    if (engine::Dropdown* dropdown = langDropDown.Get(); dropdown && entry != languageOptions.end())
        dropdown->SetValue(int(entry - languageOptions.begin()));
}

void SettingsController::SetMusicLevel(float soundLvl) {
    currentMusicLevel = soundLvl;
    if (SoundManagerWwise* sound = Sound()) sound->SetMusicLvl(soundLvl);
}

void SettingsController::SetSoundFXLevel(float soundLvl) {
    currentSFXLevel = soundLvl;
    if (SoundManagerWwise* sound = Sound()) sound->SetSfxLvl(soundLvl);
}

// Turns a dropdown entry into a language number by name. With the options "English" and "German",
// entry 1 is "German", which is number 4 in the game's list. The options must therefore stand in
// the same order as the entries on screen.
void SettingsController::OnDropdownChanged(int entry) {
    if (entry < 0 || entry >= int(languageOptions.size())) return;
    const int value = LanguageValueOf(languageOptions[size_t(entry)]);
    if (value < 0) {
        engine::Log::Error("SettingsController: \"" + languageOptions[size_t(entry)] + "\" is no language of the game");
        return;
    }
    ChangeLanguage(value);
}

void SettingsController::ChangeLanguage(int langID) {
    const auto& names = LanguageNames();
    if (langID < 0 || langID >= int(names.size())) {
        engine::Log::Error("SettingsController: there is no language " + std::to_string(langID));
        return;
    }
    engine::LocalizationManager::SetCurrentLanguage(names[size_t(langID)]);
    if (SoundManagerWwise* sound = Sound()) sound->PlayEvent(SoundManagerWwise::ui_button_pressed);
    // Saves what the localization reports after the switch, not the name asked for, so the setting
    // matches the language really in use.
    SaveManager::SetLanguageSetting(engine::LocalizationManager::CurrentLanguage());
}

// Writes the levels last set through SetMusicLevel and SetSoundFXLevel; until this call a slider
// change lasts only for the session.
void SettingsController::SaveSliderSettings() {
    SaveManager::SetMusicVolume(currentMusicLevel);
    SaveManager::SetAudioEffectVolume(currentSFXLevel);
}
