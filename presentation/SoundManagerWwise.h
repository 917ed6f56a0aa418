/*
 * Offers game code one place for sound: event names as constants, and methods that choose switches
 * and parameters before music starts. Other components fetch Instance, test it, and either call a
 * method here or pass a constant to PlayEvent. Switches set by these methods apply to the
 * manager's own object, which is also where the map music is posted.
 */
#pragma once
// The one persistent sound manager, reached through Instance: the bank's event names, the
// switches "Level", "Gender" and "Status", the game parameters, the music and ambience of
// each map and the story voice-overs.
#include <string>

#include "engine/core/Ref.h"
#include "presentation/AudioMaster.h"

class SoundManagerWwise : public AudioMaster {
public:
    // Filled by the first Awake. A later manager finds it taken and destroys itself, so callers
    // should test it for null instead of creating their own.
    inline static engine::Ref<SoundManagerWwise> Instance;

    // PlayLevelMusic and PauseAmbienceMusic stop and repost this event, because the region comes
    // from the "Level" switch and not from the event name.
    inline static const std::string play_level_music = "Play_Level_Music";
    inline static const std::string stop_level_music = "Stop_Level_Music";
    // Started by PlayAmbienceMusic, which first stops it so that a repeated call doesn't layer it;
    // PauseAmbienceMusic stops it without a restart.
    inline static const std::string play_ambience = "Ambience";
    inline static const std::string play_fill_glass = "Fill_Glass";
    inline static const std::string stop_fill_glass = "Stop_Fill_Glass";
    inline static const std::string footstep = "Footstep";
    inline static const std::string garbage_can_close = "Garbage_Can_Close";
    inline static const std::string garbage_can_open = "Garbage_Can_Open";
    inline static const std::string ingredient_put = "Ingredient_Put";
    inline static const std::string ingredient_taken = "Ingredient_Taken";
    inline static const std::string set_plate = "Set_Plate";
    inline static const std::string meat_burnt = "Meat_Burnt";
    inline static const std::string meat_cook = "Meat_Cook";
    inline static const std::string stop_meat_burnt = "Stop_Meat_Burnt";
    inline static const std::string stop_meat_cook = "Stop_Meat_Cook";
    inline static const std::string food_ready = "Food_Ready";
    inline static const std::string ui_button_back = "UI_Button_Back";
    inline static const std::string ui_button_confirm = "UI_Button_Confirm";
    inline static const std::string ui_button_error = "UI_Button_Error";
    inline static const std::string ui_button_pressed = "UI_Button_Pressed";
    inline static const std::string ui_screen_slide = "UI_Screen_Slide";
    inline static const std::string ui_applause = "UI_Applause";
    inline static const std::string level_up = "Level_Up";
    inline static const std::string ui_coin_collected = "UI_Coin_Collected";
    inline static const std::string ui_coin_spent = "UI_Coin_Spent";
    inline static const std::string coin_calculation = "Coin_Calculation";
    inline static const std::string end_coin_calculation = "End_Coin_Calculation";
    inline static const std::string diamond_earn = "Diamond_Earn";
    inline static const std::string diamond_spent = "Diamond_Spend";
    inline static const std::string ticket_win = "UI_Ticket_Win";
    inline static const std::string ticket_spend = "UI_Ticket_Spend";
    inline static const std::string order_food = "Order_Food";
    inline static const std::string play_human_reaction = "Play_Human_Reaction";
    // StarManager sets the star value just before posting this, so the sound can depend on which
    // star is lit.
    inline static const std::string star_sound = "Star";
    // Posted by PlayAmbienceMusic for map 3 alone; PauseAmbienceMusic posts stop_fire for the same
    // map.
    inline static const std::string fire = "Fire";
    inline static const std::string rain = "Rain";
    inline static const std::string fry_food = "Fry_Food";
    inline static const std::string pide_plate = "Pita_Cook";
    inline static const std::string pide_cook = "Pita_Set_Plate";
    inline static const std::string shovel_in = "Shovel_In";
    inline static const std::string shovel_out = "Shovel_Out";
    inline static const std::string tea_pour = "Tea_Pour";
    inline static const std::string pickle = "Pickle";
    inline static const std::string stop_pickle = "Pickle";
    inline static const std::string stop_tea_pour = "Stop_Tea_Pour";
    inline static const std::string stop_rain = "Stop_Rain";
    inline static const std::string stop_pita_cook = "Stop_Pita_Cook";
    inline static const std::string stop_fire = "Stop_Fire";
    inline static const std::string stop_fry_food = "Stop_Fry_Food";
    // The value, not the constant's name, goes to the sound engine, and the two can differ as
    // here; rename a constant freely, but change its text only together with the bank.
    inline static const std::string roll = "Durum";
    inline static const std::string pour_sauce = "Nar_Eksisi";
    inline static const std::string tap_cut = "CutBoard";
    inline static const std::string tomato = "Tomato";
    inline static const std::string lettuce = "Lettuce";
    inline static const std::string other_veggie = "OtherVeggie";
    inline static const std::string cookiebox_open = "CookieBox_Open";
    inline static const std::string cookiebox_close = "CookieBox_Close";
    inline static const std::string start_lavash_stack = "Gozleme_Put";
    inline static const std::string stop_lavash_stack = "Stop_Gozleme_Put";
    inline static const std::string coin_taken = "Coin_Taken";
    inline static const std::string coin_collect_anim = "Coin_CollectAnim";
    inline static const std::string pour_coffee = "Coffee_Pour";
    // Not an event by itself: PlayStorySound appends an underscore and the number, padded to two
    // digits.
    inline static const std::string story_prefix = "Intro";
    inline static const std::string story_stop = "Stop_Intro";
    inline static const std::string minigame_achievement = "MiniGame_Achievement";
    inline static const std::string minigame_ambience = "MiniGame_Ambience";
    inline static const std::string minigame_fly_angry = "MiniGame_Fly_Angry";
    inline static const std::string minigame_fly_normal = "MiniGame_Fly_Normal";
    inline static const std::string minigame_spoon_release = "MiniGame_Spoon_Release";
    inline static const std::string minigame_sugar_hit_fly = "MiniGame_Sugar_Hit_Fly";
    inline static const std::string minigame_sugar_hit_glass = "MiniGame_Sugar_Hit_Glass";
    inline static const std::string minigame_sugar_hit_table = "MiniGame_Sugar_Hit_Table";
    inline static const std::string minigame_sugar_in_tea = "MiniGame_Sugar_In_Tea";

    // Starts with the menu switch, "Female" and "Happy"; a duplicate returns before touching the
    // bank or the switches.
    void Awake() override;
    // Acts only when paused is true; the end of a pause is ignored here, since waking up is left
    // to OnApplicationFocus.
    void OnApplicationPause(bool paused) override;
    // Acts only when focus is gained; losing focus without a pause doesn't suspend sound.
    void OnApplicationFocus(bool hasFocus) override;

    // "Level": 0 is "Menu"; 2m - 1 is the region of map m, 2m its menu variant.
    void SwitchTheAudio(int switchId);
    // The string goes to the switch as given, without a check against known names.
    void SwitchTheGender(const std::string& gender);
    // "Status": 0 "Happy", 1 "Annoyed", 2 "Angry".
    void SwitchTheStatus(int statusId);
    void ChangeTimePassedValue(float value);
    // Expects a count from 1: StarManager passes 1 for the star at index 0.
    void ChangeStarValue(float value);
    // Slider levels 0..1; the parameters get level x 100. A level above 1 is a percentage.
    void SetSfxLvl(float sfxLvl);
    // Uses the same scaling as the effects level but sets one parameter, where SetSfxLvl sets both
    // "SFX_Volume" and "UI_Volume".
    void SetMusicLvl(float musicLvl);
    // Takes a switch id as SwitchTheAudio does, not a map number: map 4 is 7, or 8 for its menu
    // variant.
    void PlayLevelMusic(int switchID);
    // Takes a map number from 1 to 21. With 0 the id becomes -1, which is rejected, so the
    // previous region stays.
    void PlayAmbienceMusic(int mapID);
    // Here 0 is valid and selects "Menu", since twice 0 is the menu id.
    void PauseAmbienceMusic(int mapID);
    // "Intro_01" for index 1.
    void PlayStorySound(int index, engine::GameObject* gameObj);

    // A volume as a slider level 0..1: a saved level above 1 is a percentage.
    static float SliderLevel(float level);

private:
    // True on a manager that lost to an existing Instance; its pause and focus handlers then do
    // nothing.
    bool isDuplicate = false;
};
