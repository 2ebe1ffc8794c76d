// Which tutorials the player has been through, and which one a stage teaches.
#pragma once

#include "common/utils/CollectionUtils.h"
#include "engine/core/Ref.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {

class LevelData;

class PlayerTutorialManager : public Tracked {
public:
    explicit PlayerTutorialManager(TutorialProfiles& profile) : _profile(profile) {}

    // AddUnique keeps a tutorial that is finished twice down to one entry.
    void OnTutorialCompleted(TutorialType type) { CollectionUtils::AddUnique(_profile.TutorialSeen, type); }
    bool IsTutorialCompleted(TutorialType type) const { return CollectionUtils::Contains(_profile.TutorialSeen, type); }

    TutorialType GetInGameTutorialType(const LevelData& level) const;
    // True even when the tutorial has already been completed; a caller that cares must also ask
    // IsTutorialCompleted, as CanShowInGameQuests does.
    bool IsCandidateForInGame(const LevelData& level) const {
        return GetInGameTutorialType(level) != TutorialType::None;
    }
    bool CanShowInGameQuests(const LevelData& level, int totalRoundCount) const;

private:
    // Held by reference, so the profile must outlive this manager, and completions are written
    // straight into it.
    TutorialProfiles& _profile;
};

}  // namespace pelrook
