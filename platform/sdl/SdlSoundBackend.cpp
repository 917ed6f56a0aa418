#include "platform/sdl/SdlSoundBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 32;

int MixerVolume(float gain) { return int(std::lround(engine::Mathf::Clamp01(gain) * MIX_MAX_VOLUME)); }
}  // namespace

SdlSoundBackend::SdlSoundBackend(std::string root) : root(root.empty() ? Resources::AssetsRoot() : std::move(root)) {}

SdlSoundBackend::~SdlSoundBackend() {
    if (state != State::Open) return;
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundBackend::Open() {
    if (state != State::Closed) return state == State::Open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("SdlSoundBackend: no audio device (") + SDL_GetError() + "); the game is silent");
        state = State::Missing;
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("SdlSoundBackend: no audio device (") + Mix_GetError() + "); the game is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state = State::Missing;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_MasterVolume(MixerVolume(outputVolume));
    state = State::Open;
    return true;
}

Mix_Chunk* SdlSoundBackend::Chunk(const std::string& file) {
    auto it = chunks.find(file);
    if (it != chunks.end()) return it->second;
    if (unreadable.count(file)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV((root + "/" + file).c_str());
    if (!chunk) {
        Log::Error("SdlSoundBackend: cannot read " + file + " (" + Mix_GetError() + "); it stays silent");
        unreadable.insert(file);
        return nullptr;
    }
    chunks[file] = chunk;
    return chunk;
}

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
    return owner != channelVoices.end() && owner->second == playingID ? it->second.channel : -1;
}

void SdlSoundBackend::ApplyVolume(uint32_t playingID) {
    const int channel = ChannelOf(playingID);
    if (channel < 0) return;
    const Voice& voice = voices.at(playingID);
    auto bus = busGains.find(voice.bus);
    Mix_Volume(channel, MixerVolume(voice.volume * (bus == busGains.end() ? 1.0f : bus->second)));
}

void SdlSoundBackend::Play(const SoundVoice& voice) {
    if (voice.sound.empty() || !Open()) return;  // an event without a sound is silence
    Mix_Chunk* chunk = Chunk(voice.sound);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this one is not heard
    Forget(channel);
    busGains.emplace(voice.bus, voice.busGain);
    voices[voice.playingID] = Voice{channel, voice.bus, voice.volume};
    channelVoices[channel] = voice.playingID;
    ApplyVolume(voice.playingID);
    if (suspended) Mix_Pause(channel);
}

void SdlSoundBackend::Execute(const SoundCommand& command) {
    if (state != State::Open) return;
    for (uint32_t id : command.playingIDs) {
        const int channel = ChannelOf(id);
        if (channel < 0) continue;
        switch (command.action) {
            case SoundAction::Stop:  // the mixer fades linearly whatever the curve
                if (command.transitionMs > 0) Mix_FadeOutChannel(channel, command.transitionMs);
                else Mix_HaltChannel(channel);
                paused.erase(id);
                break;
            case SoundAction::Pause:
                Mix_Pause(channel);
                paused.insert(id);
                break;
            case SoundAction::Resume:
                paused.erase(id);
                if (!suspended) Mix_Resume(channel);
                break;
        }
    }
}

void SdlSoundBackend::StopAll() {
    if (state != State::Open) return;
    Mix_HaltChannel(-1);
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
    if (state == State::Open) Mix_MasterVolume(MixerVolume(volume));
}

void SdlSoundBackend::Suspend() {
    suspended = true;
    if (state == State::Open) Mix_Pause(-1);
}

void SdlSoundBackend::Wake() {
    suspended = false;
    if (state != State::Open) return;
    Mix_Resume(-1);
    for (uint32_t id : paused) {  // voices paused by the game stay paused
        const int channel = ChannelOf(id);
        if (channel >= 0) Mix_Pause(channel);
    }
}

bool SdlSoundBackend::IsPlaying(uint32_t playingID) const {
    if (state != State::Open) return false;
    const int channel = ChannelOf(playingID);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
