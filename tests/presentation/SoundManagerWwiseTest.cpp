/*
 * Exercises the sound manager against a recording backend, using the real shipped bank so that
 * event names, switches and sound files are checked together. A call on the manager becomes a
 * posted event or a command; the recorder keeps these as voices, commands and a readable journal,
 * and the tests compare them in order. Switches and parameters live in the shared sound engine,
 * and each voice carries the values in force when it was played. The later fixture builds on the
 * same setup to test a station's own set of emitters, which are tracked in a list until they are
 * stopped.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "presentation/fixtures/PresentationFixture.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/SoundEmitter.h"
#include "engine/sound/SoundEngine.h"
#include "presentation/SoundEffectHolder.h"
#include "presentation/SoundManagerWwise.h"
#include "support/CaseName.h"

using engine::SoundEngine;

namespace {

class SoundManagerWwiseTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        // The bank must be available before the manager is created, because creation is what loads
        // it.
        AddShippedAsset("Sound/Food_Game.json");
        manager = engine::GameObject::Create("SoundManager")->AddComponent<SoundManagerWwise>();
        // Drops whatever creation recorded, so journals start empty. Clearing removes recorded
        // calls only; switches and parameters stay set in the engine.
        Sound().Clear();
    }
    // Switches are kept per game object, so the level has to be read on the manager's own object.
    std::string Level() const { return SoundEngine::Get().GetSwitch("Level", &manager->gameObject()); }
    std::vector<std::string> Journal() const { return recorder->Journal(); }

    SoundManagerWwise* manager = nullptr;
};

struct EventCase {
    // Points at the manager's static string instead of copying it. The table is built during
    // static initialisation, when strings defined in another source file may not be constructed
    // yet, and taking an address does not depend on that.
    const std::string* field;
    const char* name;
};

// Pairs each event field with the name expected in the bank. The names cannot be derived from the
// fields: roll holds "Durum" and tap_cut holds "CutBoard". Two tests walk this table, so an entry
// added here is checked both for its name and for its sound file.
const std::vector<EventCase> kEvents = {
    EventCase{&SoundManagerWwise::play_level_music, "Play_Level_Music"},
    EventCase{&SoundManagerWwise::stop_level_music, "Stop_Level_Music"},
    EventCase{&SoundManagerWwise::play_ambience, "Ambience"},
    EventCase{&SoundManagerWwise::play_fill_glass, "Fill_Glass"},
    EventCase{&SoundManagerWwise::stop_fill_glass, "Stop_Fill_Glass"},
    EventCase{&SoundManagerWwise::footstep, "Footstep"},
    EventCase{&SoundManagerWwise::garbage_can_close, "Garbage_Can_Close"},
    EventCase{&SoundManagerWwise::garbage_can_open, "Garbage_Can_Open"},
    EventCase{&SoundManagerWwise::ingredient_put, "Ingredient_Put"},
    EventCase{&SoundManagerWwise::ingredient_taken, "Ingredient_Taken"},
    EventCase{&SoundManagerWwise::set_plate, "Set_Plate"},
    EventCase{&SoundManagerWwise::meat_burnt, "Meat_Burnt"},
    EventCase{&SoundManagerWwise::meat_cook, "Meat_Cook"},
    EventCase{&SoundManagerWwise::stop_meat_burnt, "Stop_Meat_Burnt"},
    EventCase{&SoundManagerWwise::stop_meat_cook, "Stop_Meat_Cook"},
    EventCase{&SoundManagerWwise::food_ready, "Food_Ready"},
    EventCase{&SoundManagerWwise::ui_button_back, "UI_Button_Back"},
    EventCase{&SoundManagerWwise::ui_button_confirm, "UI_Button_Confirm"},
    EventCase{&SoundManagerWwise::ui_button_error, "UI_Button_Error"},
    EventCase{&SoundManagerWwise::ui_button_pressed, "UI_Button_Pressed"},
    EventCase{&SoundManagerWwise::ui_screen_slide, "UI_Screen_Slide"},
    EventCase{&SoundManagerWwise::ui_applause, "UI_Applause"},
    EventCase{&SoundManagerWwise::level_up, "Level_Up"},
    EventCase{&SoundManagerWwise::ui_coin_collected, "UI_Coin_Collected"},
    EventCase{&SoundManagerWwise::ui_coin_spent, "UI_Coin_Spent"},
    EventCase{&SoundManagerWwise::coin_calculation, "Coin_Calculation"},
    EventCase{&SoundManagerWwise::end_coin_calculation, "End_Coin_Calculation"},
    EventCase{&SoundManagerWwise::diamond_earn, "Diamond_Earn"},
    EventCase{&SoundManagerWwise::diamond_spent, "Diamond_Spend"},
    EventCase{&SoundManagerWwise::ticket_win, "UI_Ticket_Win"},
    EventCase{&SoundManagerWwise::ticket_spend, "UI_Ticket_Spend"},
    EventCase{&SoundManagerWwise::order_food, "Order_Food"},
    EventCase{&SoundManagerWwise::play_human_reaction, "Play_Human_Reaction"},
    EventCase{&SoundManagerWwise::star_sound, "Star"},
    EventCase{&SoundManagerWwise::fire, "Fire"},
    EventCase{&SoundManagerWwise::rain, "Rain"},
    EventCase{&SoundManagerWwise::fry_food, "Fry_Food"},
    EventCase{&SoundManagerWwise::pide_plate, "Pita_Cook"},
    EventCase{&SoundManagerWwise::pide_cook, "Pita_Set_Plate"},
    EventCase{&SoundManagerWwise::shovel_in, "Shovel_In"},
    EventCase{&SoundManagerWwise::shovel_out, "Shovel_Out"},
    EventCase{&SoundManagerWwise::tea_pour, "Tea_Pour"},
    EventCase{&SoundManagerWwise::pickle, "Pickle"},
    EventCase{&SoundManagerWwise::stop_pickle, "Pickle"},
    EventCase{&SoundManagerWwise::stop_tea_pour, "Stop_Tea_Pour"},
    EventCase{&SoundManagerWwise::stop_rain, "Stop_Rain"},
    EventCase{&SoundManagerWwise::stop_pita_cook, "Stop_Pita_Cook"},
    EventCase{&SoundManagerWwise::stop_fire, "Stop_Fire"},
    EventCase{&SoundManagerWwise::stop_fry_food, "Stop_Fry_Food"},
    EventCase{&SoundManagerWwise::roll, "Durum"},
    EventCase{&SoundManagerWwise::pour_sauce, "Nar_Eksisi"},
    EventCase{&SoundManagerWwise::tap_cut, "CutBoard"},
    EventCase{&SoundManagerWwise::tomato, "Tomato"},
    EventCase{&SoundManagerWwise::lettuce, "Lettuce"},
    EventCase{&SoundManagerWwise::other_veggie, "OtherVeggie"},
    EventCase{&SoundManagerWwise::cookiebox_open, "CookieBox_Open"},
    EventCase{&SoundManagerWwise::cookiebox_close, "CookieBox_Close"},
    EventCase{&SoundManagerWwise::start_lavash_stack, "Gozleme_Put"},
    EventCase{&SoundManagerWwise::stop_lavash_stack, "Stop_Gozleme_Put"},
    EventCase{&SoundManagerWwise::coin_taken, "Coin_Taken"},
    EventCase{&SoundManagerWwise::coin_collect_anim, "Coin_CollectAnim"},
    EventCase{&SoundManagerWwise::pour_coffee, "Coffee_Pour"},
    EventCase{&SoundManagerWwise::story_prefix, "Intro"},
    EventCase{&SoundManagerWwise::story_stop, "Stop_Intro"},
    EventCase{&SoundManagerWwise::minigame_achievement, "MiniGame_Achievement"},
    EventCase{&SoundManagerWwise::minigame_ambience, "MiniGame_Ambience"},
    EventCase{&SoundManagerWwise::minigame_fly_angry, "MiniGame_Fly_Angry"},
    EventCase{&SoundManagerWwise::minigame_fly_normal, "MiniGame_Fly_Normal"},
    EventCase{&SoundManagerWwise::minigame_spoon_release, "MiniGame_Spoon_Release"},
    EventCase{&SoundManagerWwise::minigame_sugar_hit_fly, "MiniGame_Sugar_Hit_Fly"},
    EventCase{&SoundManagerWwise::minigame_sugar_hit_glass, "MiniGame_Sugar_Hit_Glass"},
    EventCase{&SoundManagerWwise::minigame_sugar_hit_table, "MiniGame_Sugar_Hit_Table"},
    EventCase{&SoundManagerWwise::minigame_sugar_in_tea, "MiniGame_Sugar_In_Tea"}
};

TEST_F(SoundManagerWwiseTest, EveryEventNameReachesTheBackendWithTheManagersSwitchesAndParameters) {
    // Pins the table size, so adding or dropping an entry has to be matched here.
    ASSERT_EQ(kEvents.size(), 73u);
    // Set once before the loop; each voice below must still carry 2 although the recorder is
    // cleared on every pass.
    manager->ChangeStarValue(2);
    for (const EventCase& c : kEvents) {
        EXPECT_EQ(*c.field, c.name);
        // Clearing on each pass makes sure LastVoice finds this event's voice and not one left by
        // an earlier entry with the same name, as happens with "Pickle".
        Sound().Clear();
        manager->PlayEvent(*c.field);
        const engine::SoundVoice* voice = Sound().LastVoice(c.name);
        // An assertion and not an expectation, because the following lines dereference the voice.
        ASSERT_NE(voice, nullptr) << c.name << " is not in the bank";
        EXPECT_EQ(voice->objectName, "SoundManager");
        // The whole map is compared, so an extra switch on the manager fails as surely as a
        // missing one.
        EXPECT_EQ(voice->switches, (std::map<std::string, std::string>{
                                       {"Gender", "Female"}, {"Level", "Menu"}, {"Status", "Happy"}}));
        EXPECT_EQ(voice->parameters.at("Star_Count"), 2.0f);
        // Nothing in this test sets the music volume; 100 is the value in force after creation.
        EXPECT_EQ(voice->parameters.at("Music_Volume"), 100.0f);
    }
    EXPECT_TRUE(Logs().Entries().empty());
}

// Plays everything the bank can be asked for here, then checks that each sound picked exists on
// disk. The recorder is not cleared in between, so the final loop sees the music, the stories and
// the table's events together.
TEST_F(SoundManagerWwiseTest, EverySoundOfTheBankIsShipped) {
    const std::set<std::string> levels = {"Menu", "Ottoman", "Aegean", "BlackSea", "Extra", "Urfa", "Firin", "Manti"};
    for (const std::string& level : levels) {
        for (const std::string& variant : {std::string(), std::string("Menu")}) {
            // The plain menu has no menu variant of its own, so "MenuMenu" is skipped. The other
            // seven levels have two tracks each, which gives 15 pieces of music.
            if (level == "Menu" && !variant.empty()) continue;
            SoundEngine::Get().SetSwitch("Level", level + variant, &manager->gameObject());
            manager->PlayEvent(SoundManagerWwise::play_level_music);
            // The file name follows the switch: level "Ottoman" with variant "Menu" must pick
            // "Sound/Music_OttomanMenu.ogg".
            const std::string sound = Sound().Voices().back().sound;
            EXPECT_EQ(sound, "Sound/Music_" + level + variant + ".ogg");
        }
    }
    for (int story = 1; story <= 12; ++story) manager->PlayStorySound(story, &manager->gameObject());
    for (const EventCase& c : kEvents) manager->PlayEvent(*c.field);
    for (const auto& voice : Sound().Voices()) {
        // A voice may carry no sound file, in which case there is nothing to look for on disk.
        if (voice.sound.empty()) continue;
        EXPECT_TRUE(std::ifstream(std::string(ASSETS_DIR) + "/" + voice.sound).good()) << voice.sound;
    }
    EXPECT_TRUE(Logs().Entries().empty());
}

// Covers what creation alone must achieve, then loads a scene that brings its own manager. The
// existing one has to survive the load and remain the instance, while the newcomer is removed.
TEST_F(SoundManagerWwiseTest, CreationLoadsTheBankSetsTheSwitchesAndSurvivesSceneLoads) {
    EXPECT_EQ(SoundManagerWwise::Instance.Get(), manager);
    EXPECT_EQ(manager->bankID, SoundEngine::GetIDFromString("Food_Game"));
    EXPECT_TRUE(SoundEngine::Get().IsBankLoaded("Food_Game"));
    EXPECT_EQ(Level(), "Menu");
    EXPECT_EQ(SoundEngine::Get().GetSwitch("Gender", &manager->gameObject()), "Female");
    EXPECT_EQ(SoundEngine::Get().GetSwitch("Status", &manager->gameObject()), "Happy");
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {
        engine::GameObject::Create("SoundManager")->AddComponent<SoundManagerWwise>();
    });
    engine::SceneManager::LoadScene("Next");
    // The count below is taken after a frame, which gives the duplicate's removal time to finish.
    Frame();
    EXPECT_EQ(SoundManagerWwise::Instance.Get(), manager);  // the first stays, the copy went
    int alive = 0;
    // Searches every loaded scene, inactive objects included, so a survivor is found wherever it
    // is kept and a merely hidden duplicate would still be counted.
    for (engine::Scene* scene : engine::Runtime::Get().LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            alive += int(root->GetComponentsInChildren<SoundManagerWwise>(true).size());
    EXPECT_EQ(alive, 1);
}

// A switch number and the level expected after it. For map m, 2m - 1 selects the level while
// playing and 2m its menu variant: map 12 gives 23 for "Urfa" and 24 for "UrfaMenu". Zero is the
// plain menu.
struct LevelCase {
    int switchId;
    const char* level;
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << "switch " << c.switchId << " " << c.level; }
};
class LevelSwitchTest : public SoundManagerWwiseTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelSwitchTest, SwitchTheAudio) {
    // Starts from a known level other than the default, so a number that changes nothing can be
    // told from one that resets to "Menu".
    manager->SwitchTheAudio(5);  // map 3 playing: "BlackSea"
    manager->SwitchTheAudio(GetParam().switchId);
    EXPECT_EQ(Level(), GetParam().level) << GetParam().switchId;
}

// Several maps share a region, so one level name appears under different numbers, such as "Aegean"
// for 3, 25 and 27. The last two cases, 43 and -1, match no map and expect the starting "BlackSea"
// to remain.
INSTANTIATE_TEST_SUITE_P(
    Regions, LevelSwitchTest,
    ::testing::Values(LevelCase{0, "Menu"}, LevelCase{1, "Ottoman"}, LevelCase{2, "OttomanMenu"},
                      LevelCase{3, "Aegean"}, LevelCase{8, "ExtraMenu"}, LevelCase{9, "Urfa"},
                      LevelCase{11, "Firin"}, LevelCase{14, "MantiMenu"}, LevelCase{15, "Ottoman"},
                      LevelCase{17, "BlackSea"}, LevelCase{19, "Ottoman"}, LevelCase{21, "Firin"},
                      LevelCase{23, "Urfa"}, LevelCase{24, "UrfaMenu"}, LevelCase{25, "Aegean"},
                      LevelCase{27, "Aegean"}, LevelCase{29, "Extra"}, LevelCase{31, "Aegean"},
                      LevelCase{33, "Manti"}, LevelCase{35, "BlackSea"}, LevelCase{37, "Aegean"},
                      LevelCase{39, "Manti"}, LevelCase{41, "Urfa"}, LevelCase{42, "UrfaMenu"},
                      LevelCase{43, "BlackSea"}, LevelCase{-1, "BlackSea"}),
    CaseName());

TEST_F(SoundManagerWwiseTest, StatusAndGenderSwitches) {
    const char* status[] = {"Happy", "Annoyed", "Angry"};
    for (int id = 0; id < 3; ++id) {
        manager->SwitchTheStatus(id);
        EXPECT_EQ(SoundEngine::Get().GetSwitch("Status", &manager->gameObject()), status[id]);
    }
    // Numbers outside 0 to 2 are ignored, so the "Angry" left by the loop stays in force.
    manager->SwitchTheStatus(3);
    manager->SwitchTheStatus(-1);
    EXPECT_EQ(SoundEngine::Get().GetSwitch("Status", &manager->gameObject()), "Angry");
    manager->SwitchTheGender("Dayi");
    manager->PlayEvent(SoundManagerWwise::play_human_reaction);
    // The bank picks the voice from both switches at once: gender "Dayi" selects the low voice and
    // the status kept from above selects its angry take.
    EXPECT_EQ(Sound().Voices().back().sound, "Sound/Voice_LowAngry.ogg");
}

// Each call stops the running music at once and plays it again, even when the level does not
// change. The journal does not list switch changes, so the level is read from the last voice.
TEST_F(SoundManagerWwiseTest, LevelMusicRestartsWithTheSwitchBetween) {
    manager->PlayLevelMusic(0);
    manager->PlayLevelMusic(43);
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "Stop Play_Level_Music on SoundManager 0ms", "Play Play_Level_Music on SoundManager",
                             "Stop Play_Level_Music on SoundManager 0ms", "Play Play_Level_Music on SoundManager"}));
    EXPECT_EQ(Sound().Voices().back().switches.at("Level"), "Menu");  // 43 left it as it was
}

TEST_F(SoundManagerWwiseTest, AmbienceOfTheFireMapAddsFireAndItsStop) {
    // Map 3 maps to switch 5, hence "BlackSea". Both ambience and music are stopped before either
    // starts again, and the fire comes last, on top of them.
    manager->PlayAmbienceMusic(3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "Stop Ambience on SoundManager 0ms", "Stop Play_Level_Music on SoundManager 0ms",
                             "Play Play_Level_Music on SoundManager", "Play Ambience on SoundManager",
                             "Play Fire on SoundManager"}));
    EXPECT_EQ(Sound().LastVoice("Play_Level_Music")->switches.at("Level"), "BlackSea");
    // Separates the two halves, so the second journal shows only what pausing does.
    Sound().Clear();
    // Pausing moves to switch 6, the menu variant, and restarts the music there. Ambience is
    // stopped without being replayed. The fire is ended by playing "Stop_Fire", with the stop of
    // "Fire" recorded after it.
    manager->PauseAmbienceMusic(3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "Stop Play_Level_Music on SoundManager 0ms", "Stop Ambience on SoundManager 0ms",
                             "Play Play_Level_Music on SoundManager", "Play Stop_Fire on SoundManager",
                             "Stop Fire on SoundManager 0ms"}));
    EXPECT_EQ(Sound().LastVoice("Play_Level_Music")->switches.at("Level"), "BlackSeaMenu");
}

TEST_F(SoundManagerWwiseTest, OtherMapsPostNoFire) {
    // Map 12 stands for the maps without fire: 2 * 12 - 1 = 23 gives "Urfa", and pausing gives 24,
    // "UrfaMenu".
    manager->PlayAmbienceMusic(12);
    EXPECT_EQ(Sound().LastVoice("Play_Level_Music")->switches.at("Level"), "Urfa");
    manager->PauseAmbienceMusic(12);
    EXPECT_EQ(Sound().LastVoice("Play_Level_Music")->switches.at("Level"), "UrfaMenu");
    // The posted events were not cleared between the two calls, so this covers both playing and
    // pausing.
    for (const std::string& posted : Sound().PostedEvents()) {
        EXPECT_NE(posted, "Fire");
        EXPECT_NE(posted, "Stop_Fire");
    }
}

// Times are given to the manager in seconds and reach the backend in milliseconds, so 1 becomes
// 1000 and 2 becomes 2000. The station is passed explicitly, and the commands must name it instead
// of the manager's own object.
TEST_F(SoundManagerWwiseTest, StopPauseAndResumeTakeSecondsAsMillisecondsOnASineCurve) {
    auto* station = engine::GameObject::Create("Station");
    manager->PlayEvent(SoundManagerWwise::meat_cook, station);
    manager->PauseEvent(SoundManagerWwise::meat_cook, 1, station);
    manager->ResumeEvent(SoundManagerWwise::meat_cook, 0, station);
    manager->StopEvent(SoundManagerWwise::meat_cook, 2, station);
    // Playing is recorded as a voice and not as a command, so the list holds pause, resume and
    // stop at indexes 0, 1 and 2.
    ASSERT_EQ(Sound().Commands().size(), 3u);
    const engine::SoundCommand& stop = Sound().Commands()[2];
    EXPECT_EQ(stop.action, engine::SoundAction::Stop);
    EXPECT_EQ(stop.transitionMs, 2000);
    EXPECT_EQ(stop.curve, engine::SoundCurve::Sine);
    EXPECT_EQ(stop.objectName, "Station");
    // The stop reaches exactly the one voice started on the station, which is still there after
    // the pause and resume.
    EXPECT_EQ(stop.playingIDs.size(), 1u);
    EXPECT_EQ(Sound().Commands()[0].transitionMs, 1000);
    manager->PlayEvent(SoundManagerWwise::fire);
    manager->StopAllEvents();
    EXPECT_EQ(Journal().back(), "StopAll");
}

// The number is padded to two digits after the "Intro" prefix, so 7 becomes "Intro_07" while 12 is
// used as it is.
TEST_F(SoundManagerWwiseTest, StorySoundsAreNumberedWithTwoDigits) {
    auto* page = engine::GameObject::Create("Page");
    manager->PlayStorySound(7, page);
    manager->PlayStorySound(12, page);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Play Intro_07 on Page", "Play Intro_12 on Page"}));
}

TEST_F(SoundManagerWwiseTest, GameParameters) {
    // One call drives both effect parameters. The engine parameter runs from 0 to 100 while the
    // bus keeps the 0 to 1 scale, so 0.35 appears as 35 and as 0.35.
    manager->SetSfxLvl(0.35f);
    EXPECT_FLOAT_EQ(SoundEngine::Get().GetRTPCValue("SFX_Volume"), 35.0f);
    EXPECT_FLOAT_EQ(SoundEngine::Get().GetRTPCValue("UI_Volume"), 35.0f);
    EXPECT_FLOAT_EQ(Sound().BusVolume("SFX"), 0.35f);
    manager->SetMusicLvl(1.0f);
    EXPECT_FLOAT_EQ(manager->GetRTPCValue("Music_Volume"), 100.0f);
    // Unlike the volumes, the passed time is handed on unscaled.
    manager->ChangeTimePassedValue(0.4f);
    EXPECT_FLOAT_EQ(SoundEngine::Get().GetRTPCValue("Time_Passed"), 0.4f);
    // The star count is a parameter that decides which file the star event plays, so it must be
    // set before the event is posted.
    manager->ChangeStarValue(3);
    manager->PlayEvent(SoundManagerWwise::star_sound);
    EXPECT_EQ(Sound().Voices().back().sound, "Sound/Ui_Star3.ogg");
    manager->ChangeSound(0.5f);
    EXPECT_FLOAT_EQ(Sound().OutputVolume(), 0.5f);
}

// A saved volume and the parameter it must produce. Values up to and including 1 are fractions and
// are multiplied by 100; larger ones are already percentages. 0.5 gives 50, 70 stays 70, and 1
// means full volume, not one percent.
struct VolumeCase {
    float saved;
    float parameter;
    friend void PrintTo(const VolumeCase& c, std::ostream* os) { *os << "saved " << c.saved; }
};
class SavedVolumeTest : public SoundManagerWwiseTest, public ::testing::WithParamInterface<VolumeCase> {};

// Sends the value through the save data and back before applying it, the same route the boot
// defaults take in the next test.
TEST_P(SavedVolumeTest, SavedLevelsAboveOneArePercentages) {
    SaveManager::SetAudioEffectVolume(GetParam().saved);
    SaveManager::SetMusicVolume(GetParam().saved);
    manager->SetSfxLvl(SaveManager::GetAudioEffectVolume());
    manager->SetMusicLvl(SaveManager::GetMusicVolume());
    EXPECT_FLOAT_EQ(SoundEngine::Get().GetRTPCValue("SFX_Volume"), GetParam().parameter);
    EXPECT_FLOAT_EQ(SoundEngine::Get().GetRTPCValue("UI_Volume"), GetParam().parameter);
    EXPECT_FLOAT_EQ(SoundEngine::Get().GetRTPCValue("Music_Volume"), GetParam().parameter);
}

INSTANTIATE_TEST_SUITE_P(Levels, SavedVolumeTest,
                         ::testing::Values(VolumeCase{0.0f, 0.0f}, VolumeCase{0.5f, 50.0f}, VolumeCase{1.0f, 100.0f},
                                           VolumeCase{70.0f, 70.0f}, VolumeCase{100.0f, 100.0f}),
                         CaseName());

TEST_F(SoundManagerWwiseTest, BootDefaultsGiveSeventyAndEighty) {
    // Init supplies the volumes when the test saves none: 70 for effects and 80 for music, which
    // reaches the music bus as 0.8.
    SaveManager::Init();
    manager->SetSfxLvl(SaveManager::GetAudioEffectVolume());
    manager->SetMusicLvl(SaveManager::GetMusicVolume());
    EXPECT_FLOAT_EQ(SoundEngine::Get().GetRTPCValue("SFX_Volume"), 70.0f);
    EXPECT_FLOAT_EQ(SoundEngine::Get().GetRTPCValue("Music_Volume"), 80.0f);
    EXPECT_FLOAT_EQ(Sound().BusVolume("Music"), 0.8f);
}

// Suspending and waking hang on different signals. Losing focus alone does nothing, pausing
// suspends, ending the pause leaves the sound suspended, and only regaining focus wakes it. The
// journal confirms that each happened once.
TEST_F(SoundManagerWwiseTest, BackgroundSuspendsAndFocusWakes) {
    engine::Runtime::Get().SendApplicationFocus(false);
    EXPECT_TRUE(Journal().empty());
    engine::Runtime::Get().SendApplicationPause(true);
    EXPECT_TRUE(SoundEngine::Get().IsSuspended());
    engine::Runtime::Get().SendApplicationPause(false);
    EXPECT_TRUE(SoundEngine::Get().IsSuspended());
    engine::Runtime::Get().SendApplicationFocus(true);
    EXPECT_FALSE(SoundEngine::Get().IsSuspended());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Suspend", "Wake"}));
}

// ---------------------------------------------------------------- station sound sets

class SoundEffectHolderTest : public SoundManagerWwiseTest {
protected:
    void SetUp() override {
        // The base setup must come first, since it supplies the bank whose events the emitters
        // play.
        SoundManagerWwiseTest::SetUp();
        station = engine::GameObject::Create("Rotisserie");
        holder = station->AddComponent<Velmora::Brisola::SoundEffectHolder>();
        cut = Emitter("Cut", SoundManagerWwise::tap_cut);
        turn = Emitter("Turn", SoundManagerWwise::meat_cook);
        // The keys are lower case while the child objects are called "Cut" and "Turn", so a lookup
        // by object name would not pass for a lookup by key.
        holder->CustomSounds = {{"cut", cut}, {"turn", turn}};
    }
    // Puts the emitter on a child of the station. The journals still name "Rotisserie", so sounds
    // are expected on the station and not on the emitter's own object.
    engine::SoundEmitter* Emitter(const std::string& name, const std::string& eventName) {
        auto* emitter = engine::GameObject::Create(name, station)->AddComponent<engine::SoundEmitter>();
        emitter->eventName = eventName;
        return emitter;
    }
    engine::GameObject* station = nullptr;
    Velmora::Brisola::SoundEffectHolder* holder = nullptr;
    engine::SoundEmitter* cut = nullptr;
    engine::SoundEmitter* turn = nullptr;
};

TEST_F(SoundEffectHolderTest, CustomSoundsMatchTheirKeyExactly) {
    // Matching is case sensitive. A key that is not found plays nothing and logs no journal entry.
    holder->PlayCustomSound("Cut");
    holder->PlayCustomSound("missing");
    EXPECT_TRUE(Journal().empty());
    holder->PlayCustomSound("cut");
    EXPECT_EQ(Journal(), std::vector<std::string>{"Play CutBoard on Rotisserie"});
    ASSERT_EQ(holder->playedSounds.size(), 1u);
    EXPECT_EQ(holder->playedSounds[0].Get(), cut);
}

// The list holds one entry per start, not per emitter, so a sound started twice is stopped twice.
// The null start is skipped and leaves the count at three.
TEST_F(SoundEffectHolderTest, StopSoundsStopsEveryStartInOrderAndEmptiesTheList) {
    holder->PlaySound(turn);
    holder->PlaySound(cut);
    holder->PlaySound(turn);
    holder->PlaySound(nullptr);
    EXPECT_EQ(holder->playedSounds.size(), 3u);
    // Clears the recorder only; the holder's own list still has the three starts that StopSounds
    // works through.
    Sound().Clear();
    holder->StopSounds();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Stop Meat_Cook on Rotisserie 0ms", "Stop CutBoard on Rotisserie 0ms",
                                                   "Stop Meat_Cook on Rotisserie 0ms"}));
    EXPECT_TRUE(holder->playedSounds.empty());
}

TEST_F(SoundEffectHolderTest, StopSoundRemovesTheFirstStartOnly) {
    holder->PlaySound(turn);
    holder->PlaySound(cut);
    holder->PlaySound(turn);
    Sound().Clear();
    // The list goes from turn, cut, turn to cut, turn: only the earliest match is removed. The
    // time is passed on as milliseconds, unlike the manager's StopEvent, which takes seconds.
    holder->StopSound(turn, 250);
    // A null emitter leaves both the journal and the list untouched.
    holder->StopSound(nullptr, 10);
    EXPECT_EQ(Journal(), std::vector<std::string>{"Stop Meat_Cook on Rotisserie 250ms"});
    ASSERT_EQ(holder->playedSounds.size(), 2u);
    EXPECT_EQ(holder->playedSounds[0].Get(), cut);
    EXPECT_EQ(holder->playedSounds[1].Get(), turn);
}

TEST_F(SoundEffectHolderTest, FieldsComeFromSceneData) {
    // References in scene data are written as object names and resolved to the emitter on that
    // object. "Nowhere" names no object, which sets up the unresolved entry tested below.
    Assets().Add("Scenes/Kitchen", R"({"objects": [{"name": "Rotisserie", "components": [
        {"type": "SoundEffectHolder", "itemTaken": "Taken",
            "CustomSounds": [{"Key": "cut", "Value": "Cut"}, {"Key": "turn", "Value": "Nowhere"}]}],
        "children": [
          {"name": "Taken", "components": [{"type": "SoundEmitter", "eventName": "Ingredient_Taken"}]},
          {"name": "Cut", "components": [{"type": "SoundEmitter", "eventName": "CutBoard"}]}]}]})");
    engine::SceneManager::LoadScene("Kitchen");
    auto* loaded = engine::FindObjectOfType<Velmora::Brisola::SoundEffectHolder>();
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->itemTaken);
    EXPECT_EQ(loaded->itemTaken->eventName, "Ingredient_Taken");
    ASSERT_EQ(loaded->CustomSounds.size(), 2u);
    // The entry keeps its key although its emitter could not be resolved, so the list still has
    // two items.
    EXPECT_FALSE(loaded->CustomSounds[1].Value);
    Sound().Clear();
    loaded->PlayCustomSound("cut");
    // A known key with an empty emitter is skipped quietly, leaving "cut" as the only sound in the
    // journal.
    loaded->PlayCustomSound("turn");
    EXPECT_EQ(Journal(), std::vector<std::string>{"Play CutBoard on Rotisserie"});
}

}  // namespace
