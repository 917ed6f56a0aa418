/*
 * Turns play, stop, pause and volume requests into calls on mixer channels. Play opens the device
 * when needed, gets the decoded file from a cache, starts it on a free channel and records which
 * playing id that channel carries. Later requests name playing ids, so they first go through
 * ChannelOf to reach a channel. Nothing is told when a sound ends: its records stay until its
 * channel is used again or StopAll clears them. Volumes and the suspended flag are kept even while
 * the device is closed, and take effect once it opens.
 */
#include "platform/sdl/SdlSoundBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "engine/util/SharedLibrary.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 32;
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// SDL2_mixer and the decoders it brings are opened with the first sound, not by the loader
// before the game's first frame (a window on the unseen display plays none).
struct Mixer {
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_FadeOutChannel) FadeOutChannel = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_MasterVolume) MasterVolume = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;

    // True when the library is open with every function; it stays open for the process.
    bool Open(std::string& why) {
        // Being a function-local static, the library is loaded on the first call and shared by
        // every later one.
        static SharedLibrary library(kMixerLibrary);
        auto Find = [](auto& function, const char* name) { return library.Find(function, name); };
        const bool found =
            Find(AllocateChannels, "Mix_AllocateChannels") && Find(CloseAudio, "Mix_CloseAudio") &&
            Find(FadeOutChannel, "Mix_FadeOutChannel") && Find(FreeChunk, "Mix_FreeChunk") &&
            Find(HaltChannel, "Mix_HaltChannel") && Find(LoadWAV, "Mix_LoadWAV") &&
            Find(MasterVolume, "Mix_MasterVolume") && Find(OpenAudio, "Mix_OpenAudio") && Find(Pause, "Mix_Pause") &&
            Find(PlayChannel, "Mix_PlayChannel") && Find(Playing, "Mix_Playing") && Find(Resume, "Mix_Resume") &&
            Find(Volume, "Mix_Volume");
        if (!found) why = library.Error();
        return found;
    }
};

// One table for all backends; its pointers are null until Mixer::Open has filled them, hence the
// state checks ahead of the calls.
Mixer mix;

// Maps a gain of 0 to 1 onto the mixer's 0 to 128, rounded: 0.3 gives 38.4 and so 38, while 1.5 is
// clamped and gives 128.
int MixerVolume(float gain) { return int(std::lround(engine::Mathf::Clamp01(gain) * MIX_MAX_VOLUME)); }
}  // namespace

// Inside the initialiser root means the parameter, so the test looks at the argument, not at the
// member being built.
SdlSoundBackend::SdlSoundBackend(std::string root) : root(root.empty() ? Resources::AssetsRoot() : std::move(root)) {}

SdlSoundBackend::~SdlSoundBackend() {
    // In the other states there is nothing to undo, since Open backs out of its own partial steps.
    if (state != State::Open) return;
    // Channels stop before their chunks are freed, as the mixer reads from those while playing.
    mix.HaltChannel(-1);
    for (auto& [file, chunk] : chunks) mix.FreeChunk(chunk);
    mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundBackend::Open() {
    // Only a closed backend tries; after a failure the state stays Missing, so later sounds
    // neither retry nor log again.
    if (state != State::Closed) return state == State::Open;
    std::string why;
    if (!mix.Open(why)) {
        Log::Warning("SdlSoundBackend: no sound library (" + why + "); the game is silent");
        state = State::Missing;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("SdlSoundBackend: no audio device (") + SDL_GetError() + "); the game is silent");
        state = State::Missing;
        return false;
    }
    if (mix.OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("SdlSoundBackend: no audio device (") + Mix_GetError() + "); the game is silent");
        // The audio subsystem did start, so it is shut down here; the error text was read before
        // this could change it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state = State::Missing;
        return false;
    }
    mix.AllocateChannels(kChannels);
    // Picks up a volume set while the device was still closed.
    mix.MasterVolume(MixerVolume(outputVolume));
    state = State::Open;
    return true;
}

// Loads each file once and keeps it until the destructor. Failures are remembered too, so a bad
// file costs one read and one log line. Needs an open mixer, because it calls LoadWAV unguarded.
Mix_Chunk* SdlSoundBackend::Chunk(const std::string& file) {
    auto it = chunks.find(file);
    if (it != chunks.end()) return it->second;
    if (unreadable.count(file)) return nullptr;
    Mix_Chunk* chunk = mix.LoadWAV((root + "/" + file).c_str());
    if (!chunk) {
        Log::Error("SdlSoundBackend: cannot read " + file + " (" + Mix_GetError() + "); it stays silent");
        unreadable.insert(file);
        return nullptr;
    }
    chunks[file] = chunk;
    return chunk;
}

// Drops the records of the voice a channel carried before, so that its id cannot reach the sound
// now starting there.
void SdlSoundBackend::Forget(int channel) {
    auto it = channelVoices.find(channel);
    if (it == channelVoices.end()) return;
    voices.erase(it->second);
    paused.erase(it->second);
    channelVoices.erase(it);
}

int SdlSoundBackend::ChannelOf(uint32_t playingID) const {
    auto it = voices.find(playingID);
    if (it == voices.end()) return -1;
    auto owner = channelVoices.find(it->second.channel);
    // The id counts only while the channel still names it as its latest voice. A sound that has
    // ended may still pass this test.
    return owner != channelVoices.end() && owner->second == playingID ? it->second.channel : -1;
}

void SdlSoundBackend::ApplyVolume(uint32_t playingID) {
    const int channel = ChannelOf(playingID);
    if (channel < 0) return;
    const Voice& voice = voices.at(playingID);
    auto bus = busGains.find(voice.bus);
    // The product is clamped, not its factors: a volume of 2 on a bus at 0.5 gives the full 128. A
    // bus without an entry counts as 1.
    mix.Volume(channel, MixerVolume(voice.volume * (bus == busGains.end() ? 1.0f : bus->second)));
}

void SdlSoundBackend::Play(const SoundVoice& voice) {
    if (voice.sound.empty() || !Open()) return;  // an event without a sound is silence
    Mix_Chunk* chunk = Chunk(voice.sound);
    if (!chunk) return;
    // The first -1 asks for any free channel; the loop count is -1 for endless and 0 for a single
    // pass.
    const int channel = mix.PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this one is not heard
    Forget(channel);
    // emplace leaves an existing entry alone, so a gain from SetBusVolume wins over the one the
    // voice brings.
    busGains.emplace(voice.bus, voice.busGain);
    voices[voice.playingID] = Voice{channel, voice.bus, voice.volume};
    channelVoices[channel] = voice.playingID;
    ApplyVolume(voice.playingID);
    // A sound started during suspension waits, silent, until Wake resumes it.
    if (suspended) mix.Pause(channel);
}

void SdlSoundBackend::Execute(const SoundCommand& command) {
    if (state != State::Open) return;
    for (uint32_t id : command.playingIDs) {
        const int channel = ChannelOf(id);
        if (channel < 0) continue;
        switch (command.action) {
            case SoundAction::Stop:  // the mixer fades linearly whatever the curve
                if (command.transitionMs > 0) mix.FadeOutChannel(channel, command.transitionMs);
                else mix.HaltChannel(channel);
                paused.erase(id);
                break;
            case SoundAction::Pause:
                mix.Pause(channel);
                paused.insert(id);
                break;
            case SoundAction::Resume:
                paused.erase(id);
                // While suspended, leaving the paused set is enough: Wake will then let this voice
                // run.
                if (!suspended) mix.Resume(channel);
                break;
        }
    }
}

// Bus gains and loaded chunks survive, so the next Play needs no new read of a known file.
void SdlSoundBackend::StopAll() {
    if (state != State::Open) return;
    mix.HaltChannel(-1);
    voices.clear();
    channelVoices.clear();
    paused.clear();
}

void SdlSoundBackend::SetBusVolume(const std::string& bus, float gain) {
    busGains[bus] = gain;
    if (state != State::Open) return;
    for (const auto& [id, voice] : voices)
        if (voice.bus == bus) ApplyVolume(id);
}

void SdlSoundBackend::SetOutputVolume(float volume) {
    outputVolume = volume;
    if (state == State::Open) mix.MasterVolume(MixerVolume(volume));
}

void SdlSoundBackend::Suspend() {
    suspended = true;
    if (state == State::Open) mix.Pause(-1);
}

void SdlSoundBackend::Wake() {
    suspended = false;
    if (state != State::Open) return;
    // This resumes every channel, including those the game had paused, so the loop below has to
    // follow it.
    mix.Resume(-1);
    for (uint32_t id : paused) {  // voices paused by the game stay paused
        const int channel = ChannelOf(id);
        if (channel >= 0) mix.Pause(channel);
    }
}

bool SdlSoundBackend::IsPlaying(uint32_t playingID) const {
    if (state != State::Open) return false;
    const int channel = ChannelOf(playingID);
    // The mixer also counts a paused channel as playing, and one that is fading out until the fade
    // ends.
    return channel >= 0 && mix.Playing(channel) != 0;
}

}  // namespace engine
