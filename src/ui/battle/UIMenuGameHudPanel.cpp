/*
 * Points four loot counters at one game state, so that they all follow the same battle.
 */
#include "ui/battle/UIMenuGameHudPanel.h"

#include "common/utils/ScreenAdaptation.h"
#include "data/LootConfigs.h"
#include "engine/scene/Fields.h"
#include "ui/battle/UILootBar.h"

namespace pelrook {

PELROOK_COMPONENT(UIMenuGameHudPanel);
PELROOK_COMPONENT(UILevelTopBar);

void UIMenuGameHudPanel::OnCreate() {
    SafeAreaContainer::InitUnder(GetNode());
}

// Both ruby bars listen for the same loot: a pickup moves _rubyBar first, and _rubyBarIngame once
// its particles have arrived.
void UIMenuGameHudPanel::Init(GameState& gameState) {
    _coinsBar->Init(LootConfigs::LOOT_COIN, gameState, false);
    _rubyBarIngame->Init(LootConfigs::LOOT_RUBY, gameState, false);
    _ktBar->Init(LootConfigs::LOOT_KING_TOKEN, gameState, false);
    _rubyBar->Init(LootConfigs::LOOT_RUBY, gameState, true);
}

void UIMenuGameHudPanel::Describe(Fields& fields) {
    fields.Child(_coinsBar, "CoinsBar");
    fields.Child(_rubyBarIngame, "RubyBarIngame");
    fields.Child(_rubyBar, "RubyBar");
    fields.Child(_ktBar, "KTBar");
}

}  // namespace pelrook
