// The audio device. It only follows the voices, and tells the game nothing.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"

namespace pelrook {

// A clip on its way into a buffer of the device, a block at a time.
class SoundDecoding;

class Speakers {
public:
    // Further voices go unheard, unless they loop.
    static constexpr size_t VoiceLimit = 48;

    // Null when there is no device.
    static std::unique_ptr<Speakers> Open();

    ~Speakers();
    Speakers(const Speakers&) = delete;
    Speakers& operator=(const Speakers&) = delete;

    void Add(const std::shared_ptr<Voice>& voice);
    void Update();
    void SetPaused(bool paused);

private:
    Speakers() = default;

    struct Channel {
        std::shared_ptr<Voice> Followed;
        float StartPosition = 0;

        // 0 until the clip has been decoded, or a tune's first piece.
        unsigned Source = 0;

        // The pieces of a tune queued on the source so far.
        size_t Queued = 0;
    };

    // Each clip is decoded once: on a thread of its own where there are threads, and otherwise in the frames. The
    // buffer of an unreadable one is 0, and one whose file has yet to arrive has neither.
    struct Sound {
        std::shared_future<unsigned> OnThread;
        std::shared_ptr<SoundDecoding> InFrames;
    };

    // These two return false once the channel is free.
    bool Follow(Channel& channel);
    bool BeginIfDecoded(Channel& channel);

    // The decoding of a clip that is played as it is decoded, or null.
    const SoundDecoding* Stream(const AudioClip& clip);
    static bool IsReadyToStream(const SoundDecoding& stream, float position);

    // Queues the pieces of a tune that have been made since the last call; true while more are to come.
    bool QueuePieces(Channel& channel);

    // Unless it is decoded or on its way, or its file has yet to arrive.
    void StartDecoding(const AudioClip& clip);
    bool IsDecoding(const AudioClip& clip);

    // The buffer once the clip is decoded.
    std::optional<unsigned> Decoded(const AudioClip* clip);

    // Without threads, decodes for a few milliseconds, the shortest of the clips waiting first, so that an effect
    // comes in time and a tune a moment later.
    void DecodeInFrames();
    const AudioClip* NextToDecode();

    std::vector<Channel> _channels;
    std::unordered_map<const AudioClip*, Sound> _sounds;
};

}  // namespace pelrook
