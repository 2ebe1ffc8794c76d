/*
 * Builds the board's NPCs and chests, each as a component on the node of its own visual. An NPC
 * also gets hit points, a life span in rounds and a move pattern from its row, and refreshes its
 * turn label as rounds start.
 */
#include "characters/NPC.h"

#include "characters/visual/CharacterVisual.h"

namespace pelrook {

Ref<NPC> NPC::Create(const NPCConfig& config, CharacterEvents& characterEvents, const CharacterStatBoost& statsBoost,
                     GridCircle& grid) {
    const Ref<CharacterVisual> visual = CharacterVisual::Create(config.Id);
    Ref<NPC> npc = visual->GetNode().Add<NPC>();
    // The row is kept by address and must outlive the NPC. It is stored with the boost before Init
    // and SetHP, so that both are in place.
    npc->_config = &config;
    npc->_statsBoost = statsBoost;
    npc->Init(*visual, characterEvents, grid);
    npc->SetHP(npc->HPMax());
    npc->SetLifeDurationRoundCount(config.LifeDurationRoundCount);
    npc->SetMovePattern(MovePattern::FromString(config.MovePatternForward, config.MovePatternBackward));
    return npc;
}

void NPC::OnRoundStarted() {
    Character::OnRoundStarted();
    UpdateRemainingTurnText();
}

void NPC::OnDead() {
    Visual().StopFlash();
    FlyOffTheBoard();
}

void NPC::FadeOut() {
    Visual().FadeOut(0.2f);
}

Ref<Chest> Chest::Create(const ChestConfig& config, CharacterEvents& characterEvents, GridCircle& grid) {
    const Ref<CharacterVisual> visual = CharacterVisual::Create(config.AssetId(), {.HasOwnShadow = true});
    Ref<Chest> chest = visual->GetNode().Add<Chest>();
    chest->_config = &config;
    chest->Init(*visual, characterEvents, grid);
    return chest;
}

}  // namespace pelrook
