/*
 * Checks which clip, sprite and colour a character shows for its weapon, species and status, and
 * that missing art is reported without stopping the game. The tests change a state on the hero or
 * a monster, let time pass where a fade or an effect needs it, and read the result from its
 * CharacterVisual.
 */
#include "characters/visual/CharacterRenderer.h"
#include "characters/visual/CharacterVisual.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "support/BoardTest.h"

namespace pelrook {
namespace {

using enum AnimationState;
using testing::ElementsAre;
using testing::HasSubstr;

class VisualTest : public BoardTest {
protected:
    // Tests compare this pointer with the one from Shown, so loading a path again has to give the
    // same Sprite object.
    static const Sprite* Picture(const std::string& path) { return Resources::Load<Sprite>(path); }
    static const Sprite* Shown(const Character& character) { return character.Visual().Renderer().GetShown().Picture; }
};

TEST_F(VisualTest, AWeaponOrASpeciesMayHaveItsOwnClips) {
    Wield(WeaponRow("weaponGloves"));
    EXPECT_EQ(TheHero->Visual().CurrentAnim(), "IdleWeaponGloves");
    EXPECT_EQ(TheHero->GetDowncastAnimId(), DowncastWeaponGlovesIntro);
    TheHero->PlayAnim(AnimationState::Run);
    // This state brings no clip of its own here, so the running clip stays on.
    TheHero->PlayAnim(JumpPeakReached);
    EXPECT_EQ(TheHero->Visual().CurrentAnim(), "Run");

    Wield(WeaponRow("weaponKunai", AttackType::Ranged));
    TheHero->SetElectrocuted(1);
    // The idle of an electrocuted hero is a stun clip, chosen by attack type and weapon together.
    TheHero->PlayIdleAnim();
    EXPECT_EQ(TheHero->Visual().CurrentAnim(), "StunRangedWeaponKunai");

    const Monster& snowman = Spawn(MonsterRow("snowman"), 1, 1);
    EXPECT_EQ(snowman.GetJumpAnimation(), JumpSnowman);
    EXPECT_EQ(snowman.GetDamageAnimId(nullptr, AttackType::Melee), DamagedSnowman);
    // The snowman has its own jump and damage clips, but casts with the common one.
    EXPECT_EQ(snowman.GetCastingAnimId(), Casting);
}

TEST_F(VisualTest, AHeroHoldsItsBreathUnderWaterAndKeepsItsLikenessInStone) {
    CharacterVisual& visual = TheHero->Visual();
    visual.UpdateUnderwater(true);
    EXPECT_EQ(Shown(*TheHero), Picture("Characters/heroTheobald/IdleApnea"));

    TheHero->SetPetrifiedTurn(1);
    visual.ApplySkin(CharacterVisual::GetSkinPath(CharacterVisual::PetrifiedSkinId));
    TheHero->PlayIdleAnim();
    EXPECT_EQ(Shown(*TheHero), Picture("Characters/heroTheobald/Petrified"));
    // A hit while petrified changes the picture to the cracked one, not to a damage clip.
    TheHero->TakeDamage({.Damage = 1});
    EXPECT_EQ(Shown(*TheHero), Picture("Characters/heroTheobald/PetrifiedCracked"));

    Settle();
    TheHero->Unpetrify();
    RunFor(0.7f);
    // The hero is still under water, so leaving the stone leads back to the held breath and not to
    // the plain idle.
    EXPECT_EQ(Shown(*TheHero), Picture("Characters/heroTheobald/IdleApnea"));
    EXPECT_EQ(TheHero->Pivot().LocalScale(), Vec2(1));
}

TEST_F(VisualTest, AMissingSkinWeaponOrBarIsReportedAndTheCharacterGoesOn) {
    Wield(WeaponRow("weaponUnheardOf"));
    Resources::AddTemplate(IStatusBar::TemplatePath, "<Node/>");
    // Drops the warnings so far, so that the list below holds just those from the new hero
    // onwards.
    TakeWarnings();
    ReplaceHero("heroNobody");
    EXPECT_EQ(TheHero->TakeDamage({.Damage = 1}), 1);
    Settle();
    EXPECT_THAT(TakeWarnings(), ElementsAre("Can't find SKIN Characters/heroNobodySkin", HasSubstr("no template"),
                                            HasSubstr("no status bar")));
}

TEST_F(VisualTest, ANewColourEndsAFadeAndFadingOutTakesTheBarAlong) {
    CharacterVisual& visual = TheHero->Visual();
    visual.SetColor(Color::Black, 0.5f);
    // 15 frames are a quarter of a second, half of the fade, so red has gone from 1 to 0.5.
    Step(15);
    EXPECT_NEAR(visual.GetColor().R, 0.5f, 0.01f);
    visual.SetColor(Color::White);
    // Long enough for the old fade to have reached black, had the new colour not ended it.
    Step(30);
    EXPECT_EQ(visual.GetColor(), Color::White);

    visual.FadeOut(0.1f);
    RunFor(0.15f);
    EXPECT_EQ(visual.GetColor().A, 0);
    EXPECT_EQ(TheHero->StatusBar()->GetNode().Get<CanvasGroup>()->Alpha(), 0);
}

}  // namespace
}  // namespace pelrook
