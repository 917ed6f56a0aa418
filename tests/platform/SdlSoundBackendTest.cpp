/*
 * Drives the SDL sound backend directly, without a game around it, under audio drivers chosen by
 * name through SDL_AUDIODRIVER. It covers normal playback, a file that cannot be read and a
 * machine without a sound device. Each test calls UseDriver before it creates its backend, since
 * SDL looks at the variable when audio is opened, and TearDown restores the environment for later
 * tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "BuildPaths.h"
#include "engine/util/LogCapture.h"
#include "platform/sdl/SdlSoundBackend.h"

using namespace engine;

namespace {

// Runs with the audio driver named, and puts the old one back.
class SdlSoundBackendTest : public ::testing::Test {
protected:
    // Meant for one call per test: a second would save the first test driver as the old value. The
    // old value is copied into a string because setenv may invalidate the pointer from getenv.
    void UseDriver(const char* driver) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        saved = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    void TearDown() override {
        // A variable that was not set before is removed again, not left as an empty one.
        if (saved) setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }
    static SoundVoice Voice(uint32_t id, const std::string& sound, bool loop = false) {
        SoundVoice voice;
        voice.playingID = id;
        voice.eventName = "Test";
        voice.sound = sound;
        voice.bus = "SFX";
        voice.loop = loop;
        return voice;
    }
    static SoundCommand Command(SoundAction action, uint32_t id, int ms = 0) {
        SoundCommand command;
        command.action = action;
        command.playingIDs = {id};
        command.transitionMs = ms;
        return command;
    }
    std::optional<std::string> saved;
};

TEST_F(SdlSoundBackendTest, OpensTheDeviceWithTheFirstSoundAndPlaysShippedFiles) {
    // SDL's dummy driver opens like a real device but makes no sound, so the test needs no sound
    // card.
    UseDriver("dummy");
    SdlSoundBackend backend(ASSETS_DIR);
    backend.Play(Voice(1, ""));  // silence opens nothing
    EXPECT_FALSE(backend.DeviceOpen());
    // Looped, so the voice cannot run out by itself before the checks that it still plays.
    backend.Play(Voice(2, "Sound/Amb_Kitchen.ogg", true));
    ASSERT_TRUE(backend.DeviceOpen());
    EXPECT_TRUE(backend.IsPlaying(2));
    EXPECT_FALSE(backend.IsPlaying(1));
    // A paused voice still counts as playing, and suspending the whole backend in between must not
    // drop it.
    backend.Execute(Command(SoundAction::Pause, 2));
    backend.Suspend();
    backend.Wake();
    backend.Execute(Command(SoundAction::Resume, 2));
    backend.SetBusVolume("SFX", 0.5f);
    backend.SetOutputVolume(0.8f);
    EXPECT_TRUE(backend.IsPlaying(2));
    backend.Execute(Command(SoundAction::Stop, 2));
    EXPECT_FALSE(backend.IsPlaying(2));
    backend.Play(Voice(3, "Sound/Fx_Coin.ogg"));
    backend.StopAll();
    EXPECT_FALSE(backend.IsPlaying(3));
}

TEST_F(SdlSoundBackendTest, AMissingFileIsReportedOnceAndStaysSilent) {
    UseDriver("dummy");
    SdlSoundBackend backend(ASSETS_DIR);
    LogCapture logs;
    backend.Play(Voice(1, "Sound/NoSuchFile.ogg"));
    // A different voice with the same file: the report is made once for the file, not once for
    // each voice.
    backend.Play(Voice(2, "Sound/NoSuchFile.ogg"));
    EXPECT_FALSE(backend.IsPlaying(1));
    EXPECT_EQ(logs.ErrorCount(), 1);
    EXPECT_TRUE(logs.Contains("SdlSoundBackend: cannot read Sound/NoSuchFile.ogg"));
}

TEST_F(SdlSoundBackendTest, WithoutAnAudioDeviceTheGameIsSilentAfterOneLine) {
    UseDriver("no-such-audio-driver");
    SdlSoundBackend backend(ASSETS_DIR);
    LogCapture logs;
    backend.Play(Voice(1, "Sound/Fx_Coin.ogg"));
    backend.Play(Voice(2, "Sound/Fx_Coin.ogg"));
    // A fade of 500 ms on a voice that never sounded, then suspend and wake: without a device they
    // must pass without a further log line.
    backend.Execute(Command(SoundAction::Stop, 1, 500));
    backend.Suspend();
    backend.Wake();
    EXPECT_TRUE(backend.DeviceMissing());
    EXPECT_FALSE(backend.IsPlaying(2));
    // Counts entries of every level, so a repeated warning would fail too. The next check compares
    // the start of the line alone, because the text in the brackets depends on SDL.
    ASSERT_EQ(logs.Entries().size(), 1u);
    EXPECT_EQ(logs.Entries()[0].line.rfind("SdlSoundBackend: no audio device (", 0), 0u);
}

}  // namespace
