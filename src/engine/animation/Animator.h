// Plays one clip at a time on its node and the descendants: its own clips, and those of the set that it names.
#pragma once

#include "engine/animation/AnimationSet.h"
#include "engine/animation/DrivenProperty.h"

namespace pelrook {

class Animator : public AnimationSet {
public:
    float Speed = 1;

    // From its start, and applied at once; what only the clip before it drove goes back to rest. An unknown name
    // warns and changes nothing. Asked while the animator is off, it takes the default clip's place at the next start.
    void Play(std::string_view name);

    // Puts everything back to rest.
    void Stop();

    // None for an unknown name.
    std::optional<float> ClipLength(std::string_view name) const;

    // Empty while there is none. A clip that neither loops nor leads on stays current, in its last pose.
    std::string_view CurrentName() const { return _clip ? std::string_view(_clip->Name) : std::string_view(); }

    // 1 at the clip's end, and counting on after it.
    float NormalizedTime() const;

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Apply();
    static void TakeOver(std::vector<DrivenProperty>& before, std::vector<DrivenProperty>& driven);

    std::string _defaultClip;
    const AnimationClip* _clip = nullptr;
    double _seconds = 0;
    bool _wasAskedWhileOff = false;
    bool _hasPreloaded = false;

    // Replaced and never changed, since a node that a clip activates may play another clip from its hooks.
    std::shared_ptr<std::vector<DrivenProperty>> _driven;
};

}  // namespace pelrook
