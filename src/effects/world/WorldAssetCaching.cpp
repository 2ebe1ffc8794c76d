/*
 * Loads the effects and monsters listed for a world and hands their sprites to the renderer ahead
 * of use. The common effects go first, before the world is looked up, so an unknown world id still
 * gets them. An effect or monster that fails to load is logged and skipped.
 */
#include "effects/world/WorldAssetCaching.h"

#include "data/WorldAssets.h"
#include "effects/FX.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace pelrook::WorldAssetCaching {
namespace {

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
    // A missing skin ends the work before any sprite is read. For the id "Bat" the skin is
    // "Characters/BatSkin" and the sprites come from "Characters/Bat".
    if (!Resources::Load<Node>(folder + "Skin")) return Log::Warning("Failed to preload monster: {}", id);
    std::ranges::for_each(Resources::LoadAll<Sprite>(folder), Renderer::Preload);
}

}  // namespace

void PreloadAssets(std::string_view worldId) {
    std::ranges::for_each(WorldAssets::Common(), PreloadEffect);
    const WorldAssets* world = WorldAssets::Of(worldId);
    if (!world) {
        return Log::Warning("WorldAssetCaching is missing asset preloading for world id = {}", worldId);
    }
    std::ranges::for_each(world->Monsters, PreloadMonster);
    std::ranges::for_each(world->Effects, PreloadEffect);
}

}  // namespace pelrook::WorldAssetCaching
