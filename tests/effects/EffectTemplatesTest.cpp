/*
 * Loads the game's shipped effects, projectiles and world skins by name and checks that they exist
 * and behave as their users need. Effects fall into three groups: those that remove themselves,
 * those cut off by a timer, and those that stay until their owner removes them. An effect must be
 * listed in the test for its group, as the lists are written out by hand. The shooters are instead
 * gathered from the game's tables, so a new ranged weapon is covered without a change here.
 */
#include <set>

#include "data/GameConfigs.h"
#include "effects/FX.h"
#include "effects/world/WorldSkin.h"
#include "engine/core/Strings.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"
#include "support/PlayerTest.h"

namespace pelrook {
namespace {

class EffectTemplatesTest : public EngineTest {};

TEST_F(EffectTemplatesTest, ThoseLeftToThemselvesShowSomethingAndEnd) {
    // This one is loaded from the root, while the names below get the GameFX folder in front.
    std::vector<std::string> paths{"FXSmokePuff"};
    for (const std::string& name :
         Words("FXReviveShockwave FXRubyDrop FXKingTokenDrop FXPickupDiamond FXImpactGlowing FXResurrectionLight "
               "FXHitLightAir FXFlareMobileCustom FXMiniUnlock ToonConfettiBlastPastel ToonConfettiDirectionalPastel "
               "FXDiveRipple FXHealingUI FXHeroLevelUp FXWeaponLevelUp")) {
        paths.push_back("GameFX/" + name);
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Ref<Node> effect = Instantiate(path);
        ASSERT_TRUE(effect);
        // A moment to emit, as a new effect has no particles before its first frames.
        RunFor(0.1f);
        EXPECT_GT(effect->GetInChildren<ParticleEmitter>()->ParticleCount(), 0);
        // The reference turns false once its node is destroyed, so this waits up to 4 seconds for
        // the effect to remove itself.
        EXPECT_TRUE(RunUntil([&] { return !effect; }, 4));
    }
}

TEST_F(EffectTemplatesTest, ThoseOnATimerAreOverBeforeItCutsThemOff) {
    // The seconds are those after which the timer cuts the effects of that group.
    const std::pair<float, std::string> groups[] = {
        {0.2f, "FXHitImpact FXHitImpactCritical"},
        {0.25f, "FXAttackSpider FXAttackWolf FXAttackSalamander FXAttackEel FXAttackYeti"},
        {0.5f, "FXSnowball FXToxicGaz FXStars"},
        {1,
         "FXBlueFlame FXBlueFlameBig FXPetrifyRay FXPetrifyTarget FXHealing FXDiveSplash FXIce FXInkSmoke FXFlames "
         "FXBombExplosion FXBrokenRock FXBarrelExplosion FXBarrelExplosionParticle"},
        {2, "FXStatusMiss FXStatusCritical FXStatusWeak FXStatusPassiveSkill FXStatusBlock"},
    };
    for (const auto& [seconds, names] : groups) {
        for (const std::string& name : Words(names)) {
            const Ref<Node> effect = Instantiate(FX::Load(name));
            ASSERT_TRUE(effect) << name;
            // Two frames of grace for the last step: FXSnowball is examined at half a second plus
            // two frames.
            RunFor(seconds + 2 * FrameSeconds);
            // Looks at each emitter in the tree, as one child that still plays would be cut off in
            // plain view.
            for (const auto& emitter : effect->GetAllInChildren<ParticleEmitter>()) {
                EXPECT_FALSE(emitter->IsPlaying()) << emitter->GetNode().Path();
            }
            // These do not remove themselves, so without this they would pile up in the scene
            // through the loop.
            effect->Destroy();
        }
    }
}

TEST_F(EffectTemplatesTest, ThoseThatTheirOwnerRemovesStay) {
    for (const std::string& name :
         Words("FXUnderwater FXStun FXCoinsSparkling FXStarsLoop TrailRendererLine FXExplosionLight")) {
        const Ref<Node> effect = Instantiate(FX::Load(name));
        // Long enough for an effect that ends by itself to have gone; only the node's survival is
        // checked, not its particles.
        RunFor(3);
        EXPECT_TRUE(effect) << name;
    }
}

using ShippedShooters = PlayerTest;

// A ranged weapon throws its own projectile, and so does a ranged monster that has no weapon and no attack of its own.
TEST_F(ShippedShooters, EachHasAProjectileAndALanding) {
    // A set, since several monsters may share a weapon, and a weapon found in the first loop may
    // turn up again in the second.
    std::set<std::string> shooters;
    for (const WeaponConfig* weapon : Tables().Weapons.GetConfigs()) {
        if (weapon->AttackType == AttackType::Ranged) shooters.insert(weapon->Id);
    }
    for (const MonsterConfig* monster : Tables().Monsters.GetConfigs()) {
        if (monster->AttackType != AttackType::Ranged) continue;
        // A monster whose kind sets its own attack phase does not use the common projectile, so it
        // needs neither of the two nodes.
        if (monster->Kind().AttackPhase != MonsterAttackPhase::ByAttackType) continue;
        // The projectile is filed under the weapon when there is one, otherwise under the monster
        // itself.
        shooters.insert(monster->WeaponId.empty() ? monster->Id : monster->WeaponId);
    }
    // Keeps the loop below from passing on an empty or nearly empty set, should the tables fail to
    // load or the filters match too little.
    EXPECT_GE(shooters.size(), 10u);
    for (const std::string& id : shooters) {
        EXPECT_TRUE(Resources::Load<Node>("Weapons/" + id + "/DefaultTrails")) << id;
        EXPECT_TRUE(FX::Load("FXProjectileLand" + id)) << id;
    }
}

TEST_F(EffectTemplatesTest, EveryWorldHasACompleteSkinAndAnAmbiance) {
    for (const std::string& id : Words("w00 w01 w02 w03 w04")) {
        // Names the world in each failure below, which otherwise would not tell which of the five
        // lacks something.
        SCOPED_TRACE(id);
        const WorldSkin* skin = WorldSkin::Load(id);
        // Ends the test at the first world without a skin, because the lines below read through
        // the pointer.
        ASSERT_TRUE(skin);
        EXPECT_THAT((std::vector{skin->Background, skin->OverlayTop, skin->OverlayBottom, skin->GroundTarget,
                                 skin->BackgroundUISprite, skin->WorldPathUISprite, skin->BannerSprite,
                                 skin->IllustrationSprite}),
                    testing::Each(testing::NotNull()));
        EXPECT_TRUE(skin->NextWorldPreviewIcon && !skin->FXs.empty() && !skin->UIFXs.empty());
        EXPECT_TRUE(Resources::Load<Node>("FXAmbiance" + id));
    }
}

}  // namespace
}  // namespace pelrook
