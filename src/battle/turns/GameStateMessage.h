// The messages by which input, screens and managers reach the current turn state, through the level's hub:
//
//   gameEvents.GameStateMessageEvent.Raise(TutorialEnded{});
#pragma once

#include <string>

namespace pelrook {

struct GameStateMessage {
    virtual ~GameStateMessage() = default;

    template <class Kind>
    bool Is() const {
        return dynamic_cast<const Kind*>(this) != nullptr;
    }
};

struct UserTapMessage : GameStateMessage {};

struct WeaponSelected : GameStateMessage {
    explicit WeaponSelected(bool isNewWeapon) : IsNewWeapon(isNewWeapon) {}

    bool IsNewWeapon;
};

// The weapon in hand was pressed again, which strikes like a tap.
struct WeaponConfirmed : GameStateMessage {};
struct HeroWeaponChange : GameStateMessage {};
struct TutorialEnded : GameStateMessage {};
struct MonsterSpawnedMessage : GameStateMessage {};

struct NPCSpawnedMessage : GameStateMessage {
    explicit NPCSpawnedMessage(std::string npcId) : NPCID(std::move(npcId)) {}

    std::string NPCID;
};

struct MapObjectSpawnedMessage : GameStateMessage {};
struct GameOverContinueAcceptedMessage : GameStateMessage {};
struct GameOverContinueDeclinedMessage : GameStateMessage {};

}  // namespace pelrook
