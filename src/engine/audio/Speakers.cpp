#include "engine/audio/Speakers.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <array>
#include <chrono>
#include <mutex>
#include <span>

#include "engine/core/Log.h"
#include "engine/platform/Threads.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

constexpr float LoudestVolume = 8;

// Without threads, the decoding that a frame does. One block is always decoded.
constexpr std::chrono::milliseconds DecodingInAFrame(4);

// Without threads, a sound longer than this is played as it is decoded, from its first piece of this length on. It is
// decoded before the sounds that wait while it has less than StreamLead ahead of its playing, and after them else.
[[maybe_unused]] constexpr int StreamedFromSeconds = 4;
[[maybe_unused]] constexpr size_t FirstPieceMilliseconds = 500;
constexpr double StreamLead = 1;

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

// The samples of a sound as the browser plays them, filled a block at a time, for a buffer. The browser's OpenAL would
// take them whole and convert them one by one in script, which for a tune takes many frames' time at once.
EM_JS(int, BeginSamples, (int channels, int frames, int rate), {
    if (!Module.pelrookSamples) Module.pelrookSamples = {made : 0, filling : new Map()};
    const samples = Module.pelrookSamples;
    samples.filling.set(++samples.made,
                        {audio : AL.currentCtx.audioCtx.createBuffer(channels, frames, rate), filled : 0});
    return samples.made;
});
EM_JS(void, AddSamples, (int samples, const float* left, const float* right, int frames), {
    const entry = Module.pelrookSamples.filling.get(samples);
    const count = Math.min(frames, entry.audio.length - entry.filled);
    const starts = [ left >> 2, right >> 2 ];
    for (let channel = 0; channel < entry.audio.numberOfChannels; ++channel) {
        entry.audio.copyToChannel(HEAPF32.subarray(starts[channel], starts[channel] + count), channel, entry.filled);
    }
    entry.filled += count;
});
EM_JS(void, FinishSamples, (int samples, ALuint buffer), {
    const entry = Module.pelrookSamples.filling.get(samples);
    Module.pelrookSamples.filling.delete(samples);
    let audio = entry.filled ? entry.audio : null;
    if (audio && entry.filled < audio.length) {
        audio = AL.currentCtx.audioCtx.createBuffer(entry.audio.numberOfChannels, entry.filled, entry.audio.sampleRate);
        for (let channel = 0; channel < audio.numberOfChannels; ++channel) {
            audio.copyToChannel(entry.audio.getChannelData(channel).subarray(0, entry.filled), channel);
        }
    }
    const filled = AL.buffers[buffer];
    filled.audioBuf = audio;
    filled.channels = entry.audio.numberOfChannels;
    filled.length = entry.filled;
    filled.bytesPerSample = 4;
    filled.frequency = entry.audio.sampleRate;
});
EM_JS(void, DropSamples, (int samples), { Module.pelrookSamples.filling.delete(samples); });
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

// A tune that is still being decoded does not loop yet: it would come round to its start at the end of what is queued.
void ApplyLevels(const Voice& voice, ALuint source, bool isStreamComing) {
    alSourcei(source, AL_LOOPING, voice.Loop && !isStreamComing);
    alSourcef(source, AL_PITCH, std::max(voice.Pitch, 0.0f));
    alSourcef(source, AL_GAIN, std::max(voice.Volume, 0.0f));
}

}  // namespace

class SoundDecoding {
public:
    explicit SoundDecoding(const std::string& file) : _sound(OpenSoundFile(file, _format), &sf_close) {
        if (_format.channels > 2) _sound.reset();
#ifdef __EMSCRIPTEN__
        _isStreaming = _sound && _format.frames > sf_count_t{_format.samplerate} * StreamedFromSeconds;
#endif
    }

#ifdef __EMSCRIPTEN__
    ~SoundDecoding() {
        if (_samples) DropSamples(_samples);
    }
    SoundDecoding(const SoundDecoding&) = delete;
    SoundDecoding& operator=(const SoundDecoding&) = delete;
#endif

    // Decodes a block of samples, and makes the buffer after the last; false once there is nothing left to do.
    bool Step() {
        if (!_sound) return false;
        float block[4096];
        if (const sf_count_t count = sf_read_float(_sound.get(), block, std::size(block))) {
            Keep(std::span(block, count));
            return true;
        }
        _sound.reset();
        alGenBuffers(1, &_buffer);
        MakeBuffer();
        return false;
    }

    bool IsDone() const {
        return !_sound;
    }

    // A tune is played as it is decoded, in pieces each twice as long as the last, queued one after the other: it
    // starts once its first piece is in, and the few joins between its pieces are scheduled back to back.
    bool IsStreaming() const {
        return _isStreaming;
    }

    // The pieces of a tune made so far, in order; once it is done, they are all of it.
    const std::vector<ALuint>& Pieces() const {
        return _pieces;
    }

    // How far ahead of a playing at this position the decoded samples reach.
    double SecondsAhead(double position) const {
        return static_cast<double>(_decodedFrames) / std::max(_format.samplerate, 1) - position;
    }

    // 0 for a sound that cannot be read; only once done.
    const ALuint& Buffer() const {
        return _buffer;
    }

private:
    // Compressed sound can peak above full scale, where a conversion to integers would wrap round.
    static float Clamped(float sample) {
        return std::clamp(sample, -1.0f, 1.0f);
    }

#ifdef __EMSCRIPTEN__
    void Keep(std::span<const float> block) {
        for (auto& channel : _block) channel.clear();
        for (size_t sample = 0; sample < block.size(); ++sample) {
            _block[sample % _format.channels].push_back(Clamped(block[sample]));
        }
        // A block can straddle two pieces of a tune.
        for (size_t done = 0; done < _block[0].size();) {
            if (!_samples && !BeginPiece()) break;
            // More samples than the file said it has are left out.
            const size_t count = std::min(_block[0].size() - done, _pieceFrames - _pieceFilled);
            if (!count) break;
            AddSamples(_samples, _block[0].data() + done, _block[1].data() + done, static_cast<int>(count));
            done += count;
            _pieceFilled += count;
            _decodedFrames += count;
            if (IsStreaming() && _pieceFilled == _pieceFrames) FinishPiece();
        }
    }

    // In the first step, which is one of those that the frames have time for, and for a tune at each of its pieces.
    bool BeginPiece() {
        const auto frames = static_cast<size_t>(std::max<sf_count_t>(_format.frames, 1));
        if (_decodedFrames >= frames) return false;
        _pieceFrames = frames - _decodedFrames;
        if (IsStreaming()) {
            const auto rate = static_cast<size_t>(_format.samplerate);
            _pieceFrames =
                std::min(_pieceFrames, std::max<size_t>(rate * FirstPieceMilliseconds / 1000, 1) << _pieces.size());
        }
        _pieceFilled = 0;
        _samples = BeginSamples(_format.channels, static_cast<int>(_pieceFrames), _format.samplerate);
        return true;
    }

    void FinishPiece() {
        ALuint piece = 0;
        alGenBuffers(1, &piece);
        FinishSamples(std::exchange(_samples, 0), piece);
        _pieces.push_back(piece);
    }

    void MakeBuffer() {
        if (IsStreaming()) {
            if (_samples && _pieceFilled) FinishPiece();
            // The buffer says whether there is any of it, as for a sound played whole.
            alDeleteBuffers(1, &_buffer);
            _buffer = _pieces.empty() ? 0 : _pieces.front();
        } else if (_samples) {
            FinishSamples(std::exchange(_samples, 0), _buffer);
        }
        _block = {};
    }

    // The samples that the browser is being given, and a block of each channel on its way there.
    int _samples = 0;
    size_t _pieceFrames = 0;
    size_t _pieceFilled = 0;
    std::array<std::vector<float>, 2> _block;
#else
    void Keep(std::span<const float> block) {
        std::ranges::transform(block, std::back_inserter(_samples),
                               [](float sample) { return static_cast<int16_t>(Clamped(sample) * INT16_MAX); });
    }

    void MakeBuffer() {
        alBufferData(_buffer, _format.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, _samples.data(),
                     static_cast<ALsizei>(_samples.size() * sizeof(int16_t)), _format.samplerate);
        _samples = {};
    }

    std::vector<int16_t> _samples;
#endif

    SF_INFO _format{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> _sound;
    ALuint _buffer = 0;
    bool _isStreaming = false;
    std::vector<ALuint> _pieces;
    size_t _decodedFrames = 0;
};

namespace {

ALuint Decode(const std::string& file) {
    SoundDecoding decoding(file);
    while (decoding.Step()) {
    }
    return decoding.Buffer();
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
    for (const auto& [clip, sound] : _sounds) {
        if (sound.OnThread.valid()) alDeleteBuffers(1, &sound.OnThread.get());
        if (sound.InFrames && sound.InFrames->IsStreaming()) {
            const std::vector<ALuint>& pieces = sound.InFrames->Pieces();
            alDeleteBuffers(static_cast<ALsizei>(pieces.size()), pieces.data());
        } else if (sound.InFrames) {
            alDeleteBuffers(1, &sound.InFrames->Buffer());
        }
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
    if (!Threads::AreAvailable) DecodeInFrames();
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

    const bool isStreamComing = QueuePieces(channel);
    ALint state = AL_STOPPED;
    alGetSourcei(channel.Source, AL_SOURCE_STATE, &state);
    // A tune whose playing has caught up with its decoding stops for good, as a source that runs out of pieces does,
    // however many are queued after: it begins again where its voice has got to, once that much is decoded.
    if (state == AL_STOPPED && isStreamComing) {
        alDeleteSources(1, &channel.Source);
        channel.Source = 0;
        channel.Queued = 0;
        channel.StartPosition = static_cast<float>(voice.Position);
        return true;
    }
    if (!voice.IsOver()) ApplyLevels(voice, channel.Source, isStreamComing);
    if (voice.HasJumped) alSourcef(channel.Source, AL_SEC_OFFSET, static_cast<float>(voice.Position));
    voice.HasJumped = false;
    const bool isPaused = voice.State == Voice::Phase::Paused;
    if (isPaused && state == AL_PLAYING) alSourcePause(channel.Source);
    if (!isPaused && state == AL_PAUSED) alSourcePlay(channel.Source);
    return state != AL_STOPPED || isStreamComing;
}

const SoundDecoding* Speakers::Stream(const AudioClip& clip) {
    const Sound& sound = _sounds[&clip];
    const bool isStream = sound.InFrames && sound.InFrames->IsStreaming();
    // One that came to nothing is reported as a sound played whole is.
    return isStream && !(sound.InFrames->IsDone() && !sound.InFrames->Buffer()) ? sound.InFrames.get() : nullptr;
}

bool Speakers::QueuePieces(Channel& channel) {
    const SoundDecoding* stream = Stream(*channel.Followed->Clip);
    if (!stream) return false;
    const std::vector<ALuint>& pieces = stream->Pieces();
    if (channel.Queued < pieces.size()) {
        alSourceQueueBuffers(channel.Source, static_cast<ALsizei>(pieces.size() - channel.Queued),
                             pieces.data() + channel.Queued);
        channel.Queued = pieces.size();
    }
    return !stream->IsDone();
}

void Speakers::StartDecoding(const AudioClip& clip) {
    Sound& sound = _sounds[&clip];
    if (IsDecoding(clip) || !Resources::HasArrived(clip.File)) return;
    if (Threads::AreAvailable) {
        sound.OnThread = std::async(std::launch::async, Decode, clip.File);
    } else {
        sound.InFrames = std::make_shared<SoundDecoding>(clip.File);
    }
}

bool Speakers::IsDecoding(const AudioClip& clip) {
    const Sound& sound = _sounds[&clip];
    return sound.OnThread.valid() || sound.InFrames;
}

bool Speakers::BeginIfDecoded(Channel& channel) {
    const Voice& voice = *channel.Followed;
    // A clip whose file has yet to arrive starts when it has, where the voice has got to by then; a voice that has
    // ended meanwhile is not heard.
    if (!IsDecoding(*voice.Clip)) {
        StartDecoding(*voice.Clip);
        channel.StartPosition = static_cast<float>(voice.Position);
        return IsDecoding(*voice.Clip) || !voice.IsOver();
    }
    const SoundDecoding* stream = Stream(*voice.Clip);
    const std::optional<ALuint> buffer = stream ? std::optional<ALuint>(0) : Decoded(voice.Clip);
    if (stream ? !IsReadyToStream(*stream, channel.StartPosition) : !buffer) return true;
    if (!stream && !*buffer) {
        Log::Error("Cannot read the sound {}", voice.Clip->File);
        return false;
    }
    // Decoding in the frames can take longer than the sound: one that would be heard after its end by the clock is
    // not heard, as its moment has passed.
    if (!Threads::AreAvailable && voice.IsOver()) return false;
    alGenSources(1, &channel.Source);
    if (stream) {
        QueuePieces(channel);
    } else {
        alSourcei(channel.Source, AL_BUFFER, static_cast<ALint>(*buffer));
    }
    alSourcef(channel.Source, AL_MAX_GAIN, LoudestVolume);
    alSourcef(channel.Source, AL_SEC_OFFSET, channel.StartPosition);
    ApplyLevels(voice, channel.Source, stream && !stream->IsDone());
    alSourcePlay(channel.Source);
    return true;
}

// Once its first piece is in, and the place where its voice begins.
bool Speakers::IsReadyToStream(const SoundDecoding& stream, float position) {
    return !stream.Pieces().empty() && (stream.IsDone() || stream.SecondsAhead(position) > 0);
}

std::optional<ALuint> Speakers::Decoded(const AudioClip* clip) {
    const Sound& sound = _sounds[clip];
    if (sound.InFrames) return sound.InFrames->IsDone() ? std::optional(sound.InFrames->Buffer()) : std::nullopt;
    if (sound.OnThread.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return std::nullopt;
    return sound.OnThread.get();
}

void Speakers::DecodeInFrames() {
    const auto end = std::chrono::steady_clock::now() + DecodingInAFrame;
    do {
        const AudioClip* next = NextToDecode();
        if (!next) return;
        _sounds[next].InFrames->Step();
    } while (std::chrono::steady_clock::now() < end);
}

// A tune that is being heard and is little ahead of its playing comes first. Then the clips that voices wait for,
// the shortest first (a tie goes to the first path), and then the rest of the tunes being heard.
const AudioClip* Speakers::NextToDecode() {
    const AudioClip* next = nullptr;
    for (const Channel& channel : _channels) {
        const AudioClip* clip = channel.Followed->Clip;
        const Sound& sound = _sounds[clip];
        if (!sound.InFrames || sound.InFrames->IsDone()) continue;
        if (channel.Source) {
            if (sound.InFrames->SecondsAhead(channel.Followed->Position) < StreamLead) return clip;
            continue;
        }
        if (!next || std::pair(clip->Seconds, clip->Path) < std::pair(next->Seconds, next->Path)) next = clip;
    }
    if (next) return next;
    for (const Channel& channel : _channels) {
        const Sound& sound = _sounds[channel.Followed->Clip];
        if (sound.InFrames && !sound.InFrames->IsDone()) return channel.Followed->Clip;
    }
    return nullptr;
}

}  // namespace pelrook
