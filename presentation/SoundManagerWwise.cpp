/*
 * Turns game state into sound engine calls: it selects music by map, sets switches, feeds game
 * parameters and posts events. Awake keeps a single manager alive across scenes, loads the bank
 * and sets the starting switches. The music methods share one pattern on this object: stop what
 * plays, set "Level", then post the music again.
 */
#include "presentation/SoundManagerWwise.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sound/SoundEngine.h"
#include "engine/util/Format.h"

REGISTER_COMPONENT(SoundManagerWwise);

namespace {

// Maps count from 1, so the region table has one slot more than this; slot 0 is not reached, as
// switch id 0 is handled before the lookup.
constexpr int kMapCount = 21;
constexpr int kFireMap = 3;

// The region whose music each map plays, by map number.
constexpr std::array<const char*, kMapCount + 1> kRegionOfMap = {
    "",         "Ottoman", "Aegean",  "BlackSea", "Extra",  "Urfa",    "Firin",   "Manti",
    "Ottoman",  "BlackSea", "Ottoman", "Firin",   "Urfa",   "Aegean",  "Aegean",  "Extra",
    "Aegean",   "Manti",   "BlackSea", "Aegean",  "Manti",  "Urfa",
};

void SetSwitch(const char* group, const std::string& state, engine::GameObject* on) {
    engine::SoundEngine::Get().SetSwitch(group, state, on);
}

}  // namespace

void SoundManagerWwise::Awake() {
    if (Instance && Instance.Get() != this) {
        // Set before Destroy, so that pause and focus calls still reaching the duplicate leave the
        // shared sound engine alone.
        isDuplicate = true;
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    LoadBank();
    SwitchTheAudio(0);
    SwitchTheGender("Female");
    SwitchTheStatus(0);
}

void SoundManagerWwise::OnApplicationPause(bool paused) {
    if (isDuplicate || !paused) return;
    engine::SoundEngine::Get().Suspend();
}

void SoundManagerWwise::OnApplicationFocus(bool hasFocus) {
    if (isDuplicate || !hasFocus) return;
    engine::SoundEngine::Get().WakeupFromSuspend();
}

void SoundManagerWwise::SwitchTheAudio(int switchId) {
    if (switchId == 0) {
        SetSwitch("Level", "Menu", &gameObject());
        return;
    }
    // Ids outside 0..42 leave the switch as it was. Id 5 gives map 3, so "BlackSea"; id 6 gives
    // map 3 as well and, being even, "BlackSeaMenu".
    if (switchId < 0 || switchId > 2 * kMapCount) return;
    const int map = (switchId + 1) / 2;
    std::string state = kRegionOfMap[size_t(map)];
    if (switchId % 2 == 0) state += "Menu";
    SetSwitch("Level", state, &gameObject());
}

void SoundManagerWwise::SwitchTheGender(const std::string& gender) { SetSwitch("Gender", gender, &gameObject()); }

void SoundManagerWwise::SwitchTheStatus(int statusId) {
    static constexpr std::array<const char*, 3> kStatus = {"Happy", "Annoyed", "Angry"};
    if (statusId < 0 || statusId >= int(kStatus.size())) return;
    SetSwitch("Status", kStatus[size_t(statusId)], &gameObject());
}

void SoundManagerWwise::ChangeTimePassedValue(float value) { ChangeRTPCValue("Time_Passed", value); }

void SoundManagerWwise::ChangeStarValue(float value) { ChangeRTPCValue("Star_Count", value); }

float SoundManagerWwise::SliderLevel(float level) { return level > 1.0f ? level / 100.0f : level; }

void SoundManagerWwise::SetSfxLvl(float sfxLvl) {
    // Both 0.8 and a saved 80 end up as 80; exactly 1 counts as the full level, 100.
    const float value = SliderLevel(sfxLvl) * 100.0f;
    ChangeRTPCValue("SFX_Volume", value);
    ChangeRTPCValue("UI_Volume", value);
}

void SoundManagerWwise::SetMusicLvl(float musicLvl) { ChangeRTPCValue("Music_Volume", SliderLevel(musicLvl) * 100.0f); }

void SoundManagerWwise::PlayLevelMusic(int switchID) {
    StopEvent(play_level_music, 0, &gameObject());
    // Set between stop and start so that the music restarts under the new switch; a rejected id
    // restarts it under the old one.
    SwitchTheAudio(switchID);
    PlayEvent(play_level_music, &gameObject());
}

void SoundManagerWwise::PlayAmbienceMusic(int mapID) {
    StopEvent(play_ambience, 0, &gameObject());
    PlayLevelMusic(2 * mapID - 1);
    PlayEvent(play_ambience, &gameObject());
    if (mapID == kFireMap) PlayEvent(fire, &gameObject());
}

void SoundManagerWwise::PauseAmbienceMusic(int mapID) {
    StopEvent(play_level_music, 0, &gameObject());
    StopEvent(play_ambience, 0, &gameObject());
    // The even id picks the menu variant; the ambience stays stopped and just the level music
    // restarts.
    SwitchTheAudio(2 * mapID);
    PlayEvent(play_level_music, &gameObject());
    if (mapID == kFireMap) PlayEvent(stop_fire, &gameObject());
}

void SoundManagerWwise::PlayStorySound(int index, engine::GameObject* gameObj) {
    PlayEvent(engine::Format("{0}_{1:D2}", story_prefix, index), gameObj);
}
