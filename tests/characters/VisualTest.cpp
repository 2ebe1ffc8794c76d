#include "characters/NPC.h"
#include "characters/visual/CharacterRenderer.h"
#include "characters/visual/CharacterVisual.h"
#include "characters/visual/MovingPivot.h"
#include "characters/weapons/WeaponShape.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "support/BoardTest.h"

namespace pelrook {
namespace {

using enum AnimationState;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class VisualTest : public BoardTest {
protected:
    static const Sprite* Picture(const std::string& path) { return Resources::Load<Sprite>(path); }
    static const Sprite* Shown(const Character& character) { return character.Visual().Renderer().GetShown().Picture; }

    static Ref<Node> Part(const Character& character, const char* name) {
        return character.GetNode().FindDescendant(name);
    }

    // The names of the markers that show.
    static std::vector<std::string> Markers(const Character& character) {
        std::vector<std::string> names;
        for (const char* name : {"target_triangle", "target_weak", "target_critical", "ExclamationAnim/Bubble",
                                 "ShadowSelect", "ShadowSelectAvoid"}) {
            const auto picture = Part(character, name)->GetInChildren<SpriteRenderer>();
            if (picture->IsLive()) names.push_back(name);
        }
        return names;
    }

    void AimWith(const WeaponConfig& row) {
        WeaponShape& area = *TheHero->Visual().WeaponShape1();
        area.SetShape(Wield(row), TheHero->GetStatus());
        area.SetActive(true);
        area.Show();
        Step(3);
    }
};

TEST_F(VisualTest, AWeaponOrASpeciesMayHaveItsOwnClips) {
    Wield(WeaponRow("weaponGloves"));
    EXPECT_EQ(TheHero->Visual().CurrentAnim(), "IdleWeaponGloves");
    EXPECT_EQ(TheHero->GetDowncastAnimId(), DowncastWeaponGlovesIntro);
    TheHero->PlayAnim(AnimationState::Run);
    TheHero->PlayAnim(JumpPeakReached);
    EXPECT_EQ(TheHero->Visual().CurrentAnim(), "Run");

    Wield(WeaponRow("weaponKunai", AttackType::Ranged));
    TheHero->SetElectrocuted(1);
    TheHero->PlayIdleAnim();
    EXPECT_EQ(TheHero->Visual().CurrentAnim(), "StunRangedWeaponKunai");

    const Monster& snowman = Spawn(MonsterRow("snowman"), 1, 1);
    EXPECT_EQ(snowman.GetJumpAnimation(), JumpSnowman);
    EXPECT_EQ(snowman.GetDamageAnimId(nullptr, AttackType::Melee), DamagedSnowman);
    EXPECT_EQ(snowman.GetCastingAnimId(), Casting);
}

TEST_F(VisualTest, TheWeaponFollowsTheHandAndIsPutAwayWhereThereIsNone) {
    const auto weapon = Part(*TheHero, "Weapon")->Get<SpriteRenderer>();
    for (const AnimationState anim : {Idle, AttackMelee}) {
        TheHero->PlayAnim(anim);
        Step();
        const Sprite::Mark& hand = *Shown(*TheHero)->FindMark("hand");
        EXPECT_EQ(weapon->GetSprite(), Picture("Weapons/weaponSword/hand"));
        EXPECT_EQ(Vec2(weapon->GetNode().LocalPosition()), hand.Position / CanvasUnitsPerWorldUnit);
    }
    TheHero->PlayAnim(DeathOnFloor);
    Step();
    EXPECT_EQ(weapon->GetSprite(), nullptr);
}

TEST_F(VisualTest, AHeroHoldsItsBreathUnderWaterAndKeepsItsLikenessInStone) {
    CharacterVisual& visual = TheHero->Visual();
    visual.UpdateUnderwater(true);
    EXPECT_EQ(Shown(*TheHero), Picture("Characters/heroTheobald/IdleApnea"));

    TheHero->SetPetrifiedTurn(1);
    visual.ApplySkin(CharacterVisual::GetSkinPath(CharacterVisual::PetrifiedSkinId));
    TheHero->PlayIdleAnim();
    EXPECT_EQ(Shown(*TheHero), Picture("Characters/heroTheobald/Petrified"));
    TheHero->TakeDamage({.Damage = 1});
    EXPECT_EQ(Shown(*TheHero), Picture("Characters/heroTheobald/PetrifiedCracked"));

    Settle();
    TheHero->Unpetrify();
    RunFor(0.7f);
    EXPECT_EQ(Shown(*TheHero), Picture("Characters/heroTheobald/IdleApnea"));
    EXPECT_EQ(TheHero->Pivot().LocalScale(), Vec2(1));
}

TEST_F(VisualTest, AMissingSkinWeaponOrBarIsReportedAndTheCharacterGoesOn) {
    Wield(WeaponRow("weaponUnheardOf"));
    Resources::AddTemplate(IStatusBar::TemplatePath, "<Node/>");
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
    Step(15);
    EXPECT_NEAR(visual.GetColor().R, 0.5f, 0.01f);
    visual.SetColor(Color::White);
    Step(30);
    EXPECT_EQ(visual.GetColor(), Color::White);

    visual.FadeOut(0.1f);
    RunFor(0.15f);
    EXPECT_EQ(visual.GetColor().A, 0);
    EXPECT_EQ(TheHero->StatusBar()->GetNode().Get<CanvasGroup>()->Alpha(), 0);
}

TEST_F(VisualTest, TheSignsSayWhatTheAimWouldDoAndGiveWayToTheAnnouncement) {
    MonsterConfig row = MonsterRow();
    Monster& plain = Spawn(row, 1, 0);
    const Monster& outside = Spawn(row, 5, 12);
    row.WeakAgainstWeaponIds = {"weaponSword"};
    const Monster& weak = Spawn(row, 1, 23);
    const Ref<NPC> peasant = NPC::Create(*Configs->NPC.Get("npc01"), Events, StatBoost, Grid);
    peasant->SetTag(Character::NPCTag);
    peasant->SetPosition({0.3f, 1.3f});
    plain.SetWaitingToAttack();
    EXPECT_EQ(Part(plain, "Damage")->Get<Text>()->GetText(), "4");

    AimWith(WeaponRow());
    EXPECT_THAT(Markers(plain), ElementsAre("target_triangle", "ShadowSelect"));
    EXPECT_THAT(Markers(weak), ElementsAre("target_critical", "ShadowSelect"));
    EXPECT_THAT(Markers(*peasant), ElementsAre("target_triangle", "ShadowSelectAvoid"));
    EXPECT_THAT(Markers(outside), IsEmpty());
    EXPECT_THAT(Markers(*TheHero), IsEmpty());

    TheHero->Visual().WeaponShape1()->GetNode().SetLocalRotation(180);
    Step(3);
    EXPECT_THAT(Markers(plain), ElementsAre("ExclamationAnim/Bubble"));

    TheHero->SetBlindTurn(1);
    TheHero->Visual().WeaponShape1()->GetNode().SetLocalRotation(0);
    Step(3);
    EXPECT_THAT(Markers(plain), ElementsAre("ExclamationAnim/Bubble"));
}

}  // namespace
}  // namespace pelrook
