#include "engine/audio/Speakers.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/Threads.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

constexpr float LoudestVolume = 8;

#ifdef __EMSCRIPTEN__
// The browser's OpenAL has no limiter, and gives its pause under names of its own.
constexpr ALCint ContextAttributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
extern "C" void emscripten_alcDevicePauseSOFT(ALCdevice* device);
extern "C" void emscripten_alcDeviceResumeSOFT(ALCdevice* device);
void PauseDevice(ALCdevice* device) {
    emscripten_alcDevicePauseSOFT(device);
}
void ResumeDevice(ALCdevice* device) {
    emscripten_alcDeviceResumeSOFT(device);
}
#else
// The limiter keeps a heap of loud effects from clipping; nothing is placed in space, so headphones need no filter.
constexpr ALCint ContextAttributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE, 0};
void PauseDevice(ALCdevice* device) {
    alcDevicePauseSOFT(device);
}
void ResumeDevice(ALCdevice* device) {
    alcDeviceResumeSOFT(device);
}
#endif

SNDFILE* OpenSoundFile(const std::string& file, SF_INFO& format) {
    // Opening writes to globals of the library.
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);
    return sf_open(file.c_str(), SFM_READ, &format);
}

ALuint Decode(const std::string& file) {
    SF_INFO format{};
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> sound(OpenSoundFile(file, format), &sf_close);
    if (!sound || format.channels > 2) return 0;

    // Compressed sound can peak above full scale, where the library's own conversion to integers would wrap round.
    std::vector<int16_t> samples;
    float block[4096];
    while (const sf_count_t count = sf_read_float(sound.get(), block, std::size(block))) {
        std::transform(block, block + count, std::back_inserter(samples),
                       [](float sample) { return static_cast<int16_t>(std::clamp(sample, -1.0f, 1.0f) * INT16_MAX); });
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), format.samplerate);
    return buffer;
}

void ApplyLevels(const Voice& voice, ALuint source) {
    alSourcei(source, AL_LOOPING, voice.Loop);
    alSourcef(source, AL_PITCH, std::max(voice.Pitch, 0.0f));
    alSourcef(source, AL_GAIN, std::max(voice.Volume, 0.0f));
}

}  // namespace

std::unique_ptr<Speakers> Speakers::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, ContextAttributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    alcMakeContextCurrent(context);
    return std::unique_ptr<Speakers>(new Speakers);
}

Speakers::~Speakers() {
    for (const Channel& channel : _channels) {
        if (channel.Source) alDeleteSources(1, &channel.Source);
    }
    for (const auto& [clip, buffer] : _buffers) {
        if (buffer.valid()) alDeleteBuffers(1, &buffer.get());
    }
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = alcGetContextsDevice(context);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void Speakers::Add(const std::shared_ptr<Voice>& voice) {
    if (_channels.size() >= VoiceLimit && !voice->Loop) return;
    _channels.push_back({voice, static_cast<float>(voice->Position)});
    StartDecoding(*voice->Clip);
}

void Speakers::Update() {
    for (auto channel = _channels.begin(); channel != _channels.end();) {
        if (Follow(*channel)) {
            ++channel;
        } else {
            if (channel->Source) alDeleteSources(1, &channel->Source);
            channel = _channels.erase(channel);
        }
    }
}

void Speakers::SetPaused(bool paused) {
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    paused ? PauseDevice(device) : ResumeDevice(device);
}

bool Speakers::Follow(Channel& channel) {
    // A voice that has finished by the clock is left to ring out, since the device runs a little behind.
    Voice& voice = *channel.Followed;
    if (voice.State == Voice::Phase::Stopped) return false;
    if (!channel.Source) return voice.State == Voice::Phase::Paused || BeginIfDecoded(channel);

    ALint state = AL_STOPPED;
    alGetSourcei(channel.Source, AL_SOURCE_STATE, &state);
    if (!voice.IsOver()) ApplyLevels(voice, channel.Source);
    if (voice.HasJumped) alSourcef(channel.Source, AL_SEC_OFFSET, static_cast<float>(voice.Position));
    voice.HasJumped = false;
    const bool isPaused = voice.State == Voice::Phase::Paused;
    if (isPaused && state == AL_PLAYING) alSourcePause(channel.Source);
    if (!isPaused && state == AL_PAUSED) alSourcePlay(channel.Source);
    return state != AL_STOPPED;
}

void Speakers::StartDecoding(const AudioClip& clip) {
    auto& buffer = _buffers[&clip];
    if (!buffer.valid() && Resources::HasArrived(clip.File)) buffer = std::async(Threads::Launch, Decode, clip.File);
}

bool Speakers::BeginIfDecoded(Channel& channel) {
    const Voice& voice = *channel.Followed;
    const auto& buffer = _buffers[voice.Clip];
    // A clip whose file has yet to arrive starts when it has, where the voice has got to by then; a voice that has
    // ended meanwhile is not heard.
    if (!buffer.valid()) {
        StartDecoding(*voice.Clip);
        channel.StartPosition = static_cast<float>(voice.Position);
        return buffer.valid() || !voice.IsOver();
    }
    // Work deferred for want of threads is done here, by get.
    if (buffer.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return true;
    if (!buffer.get()) {
        Log::Error("Cannot read the sound {}", voice.Clip->File);
        return false;
    }
    alGenSources(1, &channel.Source);
    alSourcei(channel.Source, AL_BUFFER, static_cast<ALint>(buffer.get()));
    alSourcef(channel.Source, AL_MAX_GAIN, LoudestVolume);
    alSourcef(channel.Source, AL_SEC_OFFSET, channel.StartPosition);
    ApplyLevels(voice, channel.Source);
    alSourcePlay(channel.Source);
    return true;
}

}  // namespace pelrook
