#include "effects/world/WorldAssetCaching.h"

#include "effects/FX.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace pelrook::WorldAssetCaching {
namespace {

using Names = std::vector<std::string>;

struct WorldAssets {
    std::string WorldId;
    Names Monsters;
    Names Effects;
};

// clang-format off
const Names CommonEffects = {
    "FXHitImpact", "FXHitImpactCritical", "FXStars", "FXCoinsSparkling", "FXCoinsSparklingCollect",
    "FXStatusPassiveSkill", "FXStatusWeak", "FXStatusMiss", "FXStatusCritical", "FXStatusBlock", "FXImpactGlowing",
    "FXProjectileLandWeaponBow", "FXProjectileLandWeaponKunai",
};
// clang-format on

const WorldAssets Worlds[] = {
    {"worldVillage", {"mushroom"}, {}},
    {"w00", {"mushroom", "woodlog", "acorn", "strawberry", "dragon"}, {"FXFlames"}},
    {"w01",
     {"skeleton", "snake", "ghost", "spider", "eye"},
     {"TrailRendererLine", "FXAttackSpider", "FXAttackWolf", "FXPetrifyRay", "FXPetrifyTarget"}},
    {"w02",
     {"fishman", "leech", "mushroomToxic", "salamander", "frog"},
     {"FXAttackSalamander", "FXHealing", "FXDiveSplash", "FXToxicGaz", "FXUnderwater"}},
    {"w03", {"sheep", "rock", "yeti", "dragonice", "snowman"}, {"FXIce", "FXSnowball"}},
    {"w04", {"starfish", "crabomb", "squid", "eel", "seashell", "babySeashell", "mermaid"}, {}},
};

void PreloadEffect(const std::string& name) {
    const Node* effect = FX::Load(name);
    if (!effect) return Log::Warning("Failed to preload game fx: {}", name);
    for (const auto& renderer : effect->GetAllInChildren<SpriteRenderer>()) Renderer::Preload(renderer->GetSprite());
    for (const auto& emitter : effect->GetAllInChildren<ParticleEmitter>()) {
        std::ranges::for_each(emitter->Settings.Sprites, Renderer::Preload);
    }
}

void PreloadMonster(const std::string& id) {
    const std::string folder = "Characters/" + id;
    if (!Resources::Load<Node>(folder + "Skin")) return Log::Warning("Failed to preload monster: {}", id);
    std::ranges::for_each(Resources::LoadAll<Sprite>(folder), Renderer::Preload);
}

}  // namespace

void PreloadAssets(std::string_view worldId) {
    std::ranges::for_each(CommonEffects, PreloadEffect);
    const auto world = std::ranges::find(Worlds, worldId, &WorldAssets::WorldId);
    if (world == std::end(Worlds)) {
        return Log::Warning("WorldAssetCaching is missing asset preloading for world id = {}", worldId);
    }
    std::ranges::for_each(world->Monsters, PreloadMonster);
    std::ranges::for_each(world->Effects, PreloadEffect);
}

}  // namespace pelrook::WorldAssetCaching
