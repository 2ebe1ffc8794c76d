// The audio device. It only follows the voices, and tells the game nothing.
#pragma once

#include <future>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"

namespace pelrook {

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

        // 0 until the clip has been decoded.
        unsigned Source = 0;
    };

    // These two return false once the channel is free.
    bool Follow(Channel& channel);
    bool BeginIfDecoded(Channel& channel);

    // Unless it is decoded or on its way, or its file has yet to arrive.
    void StartDecoding(const AudioClip& clip);

    std::vector<Channel> _channels;

    // Each clip is decoded once, on a thread of its own. The buffer of an unreadable one is 0, and that of one whose
    // file has yet to arrive is not valid.
    std::unordered_map<const AudioClip*, std::shared_future<unsigned>> _buffers;
};

}  // namespace pelrook
