/*
 * Drives the sound engine with a small JSON bank and checks what arrives at a backend that records
 * calls and plays nothing. The fixture connects the recorder, loads the bank and then clears the
 * record, so a test sees only its own calls. An event goes from PostEvent through the bank, where
 * switches and parameters pick a sound, to a voice in the recorder; stops and other actions arrive
 * there as commands and journal lines. The engine is a single shared object, so it must be reset
 * around each test to keep banks, switches and parameters from leaking into the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/sound/RecordingSoundBackend.h"
#include "engine/sound/SoundEmitter.h"
#include "engine/sound/SoundEngine.h"
#include "engine/util/LogCapture.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// Covers the ways an event can choose its sound: by a switch with a default, by a parameter
// without a default, by one switch nested in another, and with no sound at all. SFX_Volume is used
// by a bus but has no starting value on purpose of the tests for unset parameters.
constexpr const char* kBank = R"({
  "buses": {"Music": {"volume": "Music_Volume"}, "SFX": {"volume": "SFX_Volume"}},
  "parameters": {"Music_Volume": 100, "Star_Count": 1},
  "events": {
    "Play_Music": {"bus": "Music", "loop": true, "switch": "Level",
                   "cases": {"Menu": "Sound/Menu.ogg", "Urfa": "Sound/Urfa.ogg"}, "default": "Sound/Other.ogg"},
    "Stop_Music": {"stop": ["Play_Music"]},
    "Star": {"bus": "SFX", "parameter": "Star_Count", "cases": {"1": "Sound/Star1.ogg", "3": "Sound/Star3.ogg"}},
    "Voice": {"bus": "SFX", "volume": 0.5, "switch": "Gender",
              "cases": {"Male": {"switch": "Status", "cases": {"Angry": "Sound/MaleAngry.ogg"}}}},
    "Rain": {}
  }
})";

class SoundEngineTest : public RuntimeFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, because the assets and the game objects used below belong
        // to the runtime it prepares.
        RuntimeFixture::SetUp();
        SoundEngine::Get().Reset();
        SoundEngine::Get().SetBackend(recorder);
        // LoadBank("Test") looks the text up under this key, so the prefix "Sound/" belongs to the
        // asset and not to the bank name.
        Assets().Add("Sound/Test", kBank);
        uint32_t id = 0;
        ASSERT_EQ(SoundEngine::Get().LoadBank("Test", id), SoundResult::Success);
        // Connecting and loading may already have sent calls such as bus volumes. Clearing them
        // lets the tests compare the whole journal.
        recorder->Clear();
        a = GameObject::Create("A");
        b = GameObject::Create("B");
    }
    void TearDown() override {
        // The engine outlives the fixture, so it gives up this test's recorder before it is reset
        // and before the runtime is taken down.
        SoundEngine::Get().SetBackend(nullptr);
        SoundEngine::Get().Reset();
        RuntimeFixture::TearDown();
    }
    SoundEngine& Engine() { return SoundEngine::Get(); }

    // Shared with the engine through SetBackend. It is created with the fixture object, so it
    // exists before SetUp runs and is new for each test.
    std::shared_ptr<RecordingSoundBackend> recorder = std::make_shared<RecordingSoundBackend>();
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(SoundEngineTest, PostCarriesTheObjectsSwitchesAndTheGlobalParameters) {
    // The same switch gets a different value on each object, while Star_Count is set without an
    // object and so holds for both.
    Engine().SetSwitch("Level", "Urfa", a);
    Engine().SetSwitch("Level", "Menu", b);
    Engine().SetRTPCValue("Star_Count", 3.0f);
    Engine().PostEvent("Play_Music", a);
    Engine().PostEvent("Play_Music", b);

    ASSERT_EQ(recorder->Voices().size(), 2u);
    const SoundVoice& onA = recorder->Voices()[0];
    EXPECT_EQ(onA.objectName, "A");
    EXPECT_EQ(onA.switches.at("Level"), "Urfa");
    EXPECT_EQ(onA.sound, "Sound/Urfa.ogg");
    // The voice carries the parameter although Play_Music does not choose by it: the whole set of
    // global parameters is handed over.
    EXPECT_EQ(onA.parameters.at("Star_Count"), 3.0f);
    EXPECT_EQ(onA.parameters.at("Music_Volume"), 100.0f);  // the bank's starting value
    EXPECT_TRUE(onA.loop);
    EXPECT_EQ(onA.bus, "Music");
    EXPECT_EQ(recorder->Voices()[1].sound, "Sound/Menu.ogg");
}

// One row of the table: what is set before the post and the sound that must come out.
struct PickCase {
    const char* event;
    const char* gender;
    const char* status;
    float stars;
    const char* sound;
    // GoogleTest finds this function by its argument type and uses it to print a readable row when
    // a case fails.
    friend void PrintTo(const PickCase& c, std::ostream* os) {
        *os << c.event << " " << c.gender << " " << c.status << " at " << c.stars << " stars";
    }
};
class SoundPickTest : public SoundEngineTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(SoundPickTest, SwitchesAndParametersPickTheSound) {
    const PickCase& c = GetParam();
    // A row without a value leaves the switch untouched, which is a different case from a value
    // the bank does not know.
    if (*c.gender) Engine().SetSwitch("Gender", c.gender, a);
    if (*c.status) Engine().SetSwitch("Status", c.status, a);
    Engine().SetRTPCValue("Star_Count", c.stars);
    Engine().PostEvent(c.event, a);
    // One voice is expected in every row, also where no sound is found: silence is still a posted
    // event.
    ASSERT_EQ(recorder->Voices().size(), 1u);
    EXPECT_EQ(recorder->Voices()[0].sound, c.sound);
}

// The parameter is rounded before it is compared with the case keys: 2.9 becomes 3 and finds "3",
// while 2 finds neither "1" nor "3" and has no default to fall back on. In the Voice rows Gender
// must match first, and only then is Status looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundPickTest,
    ::testing::Values(PickCase{"Voice", "Male", "Angry", 1, "Sound/MaleAngry.ogg"},
                      PickCase{"Voice", "Male", "Happy", 1, ""},       // no case, no default: silence
                      PickCase{"Voice", "", "", 1, ""},                // switch never set
                      PickCase{"Play_Music", "", "", 1, "Sound/Other.ogg"},  // default
                      PickCase{"Star", "", "", 1, "Sound/Star1.ogg"},
                      PickCase{"Star", "", "", 2.9f, "Sound/Star3.ogg"},  // rounded
                      PickCase{"Star", "", "", 2, ""},
                      PickCase{"Rain", "", "", 1, ""}),  // an event with no sound plays silence
    CaseName());

TEST_F(SoundEngineTest, UnknownEventReachesNoBackendAndIsReportedOnce) {
    // The capture must exist before the first post, since only that one writes the message.
    LogCapture logs;
    EXPECT_EQ(Engine().PostEvent("Thunder", a), SoundEngine::InvalidPlayingID);
    EXPECT_EQ(Engine().PostEvent("Thunder", a), SoundEngine::InvalidPlayingID);
    EXPECT_TRUE(recorder->Voices().empty());
    ASSERT_EQ(logs.Entries().size(), 1u);
    EXPECT_EQ(logs.Entries()[0].line, "SoundEngine: no loaded bank has the event Thunder");
}

TEST_F(SoundEngineTest, MissingOrUnreadableBankIsLoggedAndLeavesSilence) {
    LogCapture logs;
    uint32_t id = 0;
    EXPECT_EQ(Engine().LoadBank("Nowhere", id), SoundResult::BankNotFound);
    // The id is filled in from the name even when the load fails.
    EXPECT_EQ(id, SoundEngine::GetIDFromString("Nowhere"));
    Assets().Add("Sound/Broken", "{not json");
    EXPECT_EQ(Engine().LoadBank("Broken", id), SoundResult::Fail);
    EXPECT_FALSE(Engine().IsBankLoaded("Broken"));
    // One error for each failed load: the missing asset and the text that is not JSON.
    EXPECT_EQ(logs.ErrorCount(), 2);
    EXPECT_TRUE(logs.Contains("SoundEngine: the bank Nowhere is missing"));
}

TEST_F(SoundEngineTest, IdentifiersIgnoreCaseAndDiffer) {
    // Ids are made from the name without regard to case, so code and bank may spell an event
    // differently in that respect.
    EXPECT_EQ(SoundEngine::GetIDFromString("Play_Music"), SoundEngine::GetIDFromString("play_music"));
    EXPECT_NE(SoundEngine::GetIDFromString("Play_Music"), SoundEngine::GetIDFromString("Stop_Music"));
    EXPECT_NE(SoundEngine::GetIDFromString("Food_Game"), 0u);
}

TEST_F(SoundEngineTest, ActionsReachOnlyTheNamedObjectsInstancesWithTheirTransition) {
    const uint32_t onA = Engine().PostEvent("Play_Music", a);
    const uint32_t onB = Engine().PostEvent("Play_Music", b);
    // Three actions in a row on object a only; their order fixes the indexes used on Commands()
    // below.
    Engine().ExecuteActionOnEvent("Play_Music", SoundAction::Pause, a, 250, SoundCurve::Sine);
    Engine().ExecuteActionOnEvent("Play_Music", SoundAction::Resume, a, 0);
    Engine().ExecuteActionOnEvent("Play_Music", SoundAction::Stop, a, 2000, SoundCurve::Sine);

    ASSERT_EQ(recorder->Commands().size(), 3u);
    const SoundCommand& stop = recorder->Commands()[2];
    // The instance on b plays the same event and must not be in the list.
    EXPECT_EQ(stop.playingIDs, std::vector<uint32_t>{onA});
    EXPECT_EQ(stop.transitionMs, 2000);
    EXPECT_EQ(stop.curve, SoundCurve::Sine);
    EXPECT_EQ(recorder->Commands()[0].transitionMs, 250);
    // The instance counts as ended at once, although its fade takes 2000 ms.
    EXPECT_FALSE(Engine().IsPlaying(onA));
    EXPECT_TRUE(Engine().IsPlaying(onB));

    // No object: every object's instances.
    Engine().ExecuteActionOnEvent(SoundEngine::GetIDFromString("Play_Music"), SoundAction::Stop, nullptr);
    // The instance on a was stopped before, so only the one on b is left to be named. With no
    // object given, the journal line has no "on" part either.
    EXPECT_EQ(recorder->Commands().back().playingIDs, std::vector<uint32_t>{onB});
    EXPECT_EQ(recorder->Journal().back(), "Stop Play_Music 0ms");
}

TEST_F(SoundEngineTest, StopEventOfTheBankStopsItsTargetsOnTheSameObject) {
    const uint32_t onA = Engine().PostEvent("Play_Music", a);
    const uint32_t onB = Engine().PostEvent("Play_Music", b);
    // The stop is an event of its own: it is journalled as played first, and then it stops
    // Play_Music on the object it was posted on.
    Engine().PostEvent("Stop_Music", a);
    EXPECT_FALSE(Engine().IsPlaying(onA));
    EXPECT_TRUE(Engine().IsPlaying(onB));
    EXPECT_EQ(recorder->Journal(), (std::vector<std::string>{"Play Play_Music on A", "Play Play_Music on B",
                                                              "Play Stop_Music on A", "Stop Play_Music on A 0ms"}));
}

TEST_F(SoundEngineTest, StopAllEndsEveryInstance) {
    const uint32_t first = Engine().PostEvent("Play_Music", a);
    // A different event on a different object, so StopAll cannot pass by matching either of them.
    const uint32_t second = Engine().PostEvent("Star", b);
    Engine().StopAll();
    EXPECT_FALSE(Engine().IsPlaying(first));
    EXPECT_FALSE(Engine().IsPlaying(second));
    EXPECT_EQ(recorder->Journal().back(), "StopAll");
}

TEST_F(SoundEngineTest, BusVolumesFollowTheirParameterAsPercent) {
    struct Case {
        float value;
        float gain;
    };
    // The gain is the value divided by 100 and held between 0 and 1: 70 gives 0.7, 250 gives 1 and
    // -5 gives 0. The parameter itself keeps the value as it was set.
    for (Case c : {Case{70, 0.7f}, Case{0, 0.0f}, Case{250, 1.0f}, Case{-5, 0.0f}}) {
        Engine().SetRTPCValue("Music_Volume", c.value);
        EXPECT_FLOAT_EQ(recorder->BusVolume("Music"), c.gain) << c.value;
        EXPECT_FLOAT_EQ(Engine().GetRTPCValue("Music_Volume"), c.value);
    }
    EXPECT_FLOAT_EQ(recorder->BusVolume("SFX"), 1.0f);  // parameter never set and no starting value
    Engine().SetRTPCValue("Music_Volume", 40);
    Engine().PostEvent("Play_Music", a);
    // A voice also takes the gain of its bus at the time of the post: 40 gives 0.4.
    EXPECT_FLOAT_EQ(recorder->Voices().back().busGain, 0.4f);
}

TEST_F(SoundEngineTest, LoadingABankSendsTheStartingBusVolumes) {
    auto fresh = std::make_shared<RecordingSoundBackend>();
    // Drops the bank and the values from SetUp, so that loading the bank again is what sends the
    // volumes.
    Engine().Reset();
    Engine().SetBackend(fresh);
    fresh->Clear();
    uint32_t id = 0;
    // Set while no bank is loaded. The value must be kept and used when the bank brings the bus:
    // 35 gives 0.35, while Music takes the bank's 100 and gets 1.
    Engine().SetRTPCValue("SFX_Volume", 35);
    Engine().LoadBank("Test", id);
    EXPECT_FLOAT_EQ(fresh->BusVolume("Music"), 1.0f);
    EXPECT_FLOAT_EQ(fresh->BusVolume("SFX"), 0.35f);
}

TEST_F(SoundEngineTest, DestroyedObjectLosesItsSwitchesAndItsSounds) {
    Engine().SetSwitch("Level", "Urfa", a);
    const uint32_t looping = Engine().PostEvent("Play_Music", a);
    Destroy(a);
    // Destroy only marks the object; the flush carries the destruction out now instead of at the
    // end of a frame.
    Runtime::Get().FlushDestroyed();
    Engine().PostEvent("Star", b);
    EXPECT_FALSE(Engine().IsPlaying(looping));
    EXPECT_EQ(Engine().GetSwitch("Level", a), "");
    // A switch always needs an object; a null one is refused and not taken as a global setting.
    EXPECT_EQ(Engine().SetSwitch("Level", "Menu", nullptr), SoundResult::InvalidObject);
}

TEST_F(SoundEngineTest, SuspendWakeAndOutputVolumeReachTheBackend) {
    Engine().Suspend();
    EXPECT_TRUE(recorder->Suspended());
    EXPECT_TRUE(Engine().IsSuspended());
    Engine().WakeupFromSuspend();
    EXPECT_FALSE(recorder->Suspended());
    Engine().SetOutputVolume(0.25f);
    EXPECT_FLOAT_EQ(recorder->OutputVolume(), 0.25f);
    // The exact list also shows that none of the three calls reaches the backend twice.
    EXPECT_EQ(recorder->Journal(), (std::vector<std::string>{"Suspend", "Wake", "Output 0.25"}));
}

TEST_F(SoundEngineTest, EmitterPostsOnTheGivenObjectAndStopsThere) {
    auto* emitter = a->AddComponent<SoundEmitter>();
    emitter->eventName = "Play_Music";
    // The emitter sits on a but posts on b. Stop takes no object, so the emitter has to remember
    // where it posted last.
    emitter->Post(b);
    emitter->Stop(300);
    EXPECT_EQ(recorder->Journal(),
              (std::vector<std::string>{"Play Play_Music on B", "Stop Play_Music on B 300ms"}));
    ASSERT_EQ(recorder->Commands().size(), 1u);
    EXPECT_EQ(recorder->Commands()[0].playingIDs.size(), 1u);
}

}  // namespace
