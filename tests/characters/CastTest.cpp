// Every character of the shipped tables must be drawn in all that it can do.
#include "characters/visual/CharacterVisual.h"
#include "engine/animation/AnimationSet.h"
#include "engine/resources/Resources.h"
#include "support/BoardTest.h"

namespace pelrook {
namespace {

using enum AnimationState;
using Clips = std::vector<AnimationState>;

// What anyone on the board may come to play.
const Clips CommonClips = {Idle,         Run,    Dodge, Damaged,     DamagedBig, Death,
                           DeathOnFloor, Frozen, Stun,  DamagedStun, Static};

// Turns animation states into the poses that their clips show, then asks a skin for a picture of
// each. A new pose in a clip is therefore demanded of all who may play that clip, without a change
// here.
class CastTest : public BoardTest {
protected:
    // Through the clips and those that they lead to.
    static std::vector<Pose> PosesOf(const Clips& clips) {
        const AnimationSet& set = *Resources::Load<AnimationSet>("Characters/Clips");
        std::vector<Pose> poses;
        for (const AnimationState state : clips) {
            // A clip may lead to another by its Then, and the walk ends at a name that has no
            // clip. The poses of the whole chain count as those of the first state.
            for (const auto* clip = set.FindClip(ToString(state)); clip; clip = set.FindClip(clip->Then)) {
                const auto show = std::ranges::find(clip->Tracks, AnimatedProperty::Show, &AnimationTrack::Property);
                // The child of a Show key must bear the name of a pose. For any other name value()
                // throws, and the test fails.
                for (const AnimationKey& key : show->Keys) poses.push_back(EnumFromName<Pose>(key.Child).value());
            }
        }
        return poses;
    }

    // A failed ASSERT leaves this function but not the test that called it, so the remaining
    // characters are still checked. Hence the id in the messages.
    static void ExpectDrawn(const std::string& id, const Clips& clips, bool isArmed = false) {
        const CharacterSkin* skin = CharacterVisual::LoadSkin(id);
        ASSERT_NE(skin, nullptr) << id;
        for (const Pose pose : PosesOf(clips)) {
            const Sprite* picture = skin->Resolve(pose);
            ASSERT_NE(picture, nullptr) << id << " " << ToString(pose);
            // Relies on Death0 to Death3 standing together in the enum.
            const bool hasFallen = pose >= Pose::Death0 && pose <= Pose::Death3;
            // An armed character needs a "hand" mark in its pictures, except in the poses where it
            // has fallen.
            EXPECT_TRUE(!isArmed || hasFallen || picture->FindMark("hand")) << id << " " << ToString(pose);
        }
    }

    static void ExpectPicture(const std::string& path) { EXPECT_NE(Resources::Load<Sprite>(path), nullptr) << path; }
};

TEST_F(CastTest, EveryAnimationStateHasAClipThatShowsAPose) {
    for (const AnimationState state : EnumValues<AnimationState>()) {
        // Invalid is a marker and has no clip.
        if (state == Invalid) continue;
        TheHero->Visual().PlayAnim(ToString(state));
        ASSERT_EQ(TheHero->Visual().CurrentAnim(), ToString(state));
        EXPECT_FALSE(PosesOf({state}).empty());
    }
    // A breath strikes when this clip is over.
    EXPECT_EQ(TheHero->Visual().GetAnimDuration("Jump"), 0.3f);
}

TEST_F(CastTest, EveryHeroHasItsPosesAndPortraits) {
    Clips clips = EnumValues<AnimationState>();
    // No hero opens, and sleep is checked apart below, since a sleeping hero needs no hand mark.
    std::erase_if(clips, [](AnimationState each) { return each == Opened || each == Sleep; });
    for (const HeroConfig* hero : Configs->Heroes.GetConfigs()) {
        ExpectDrawn(hero->Id, clips, true);
        ExpectDrawn(hero->Id, {Sleep});
        ExpectPicture("Heroes/portrait_" + hero->Id);
        ExpectPicture("UI/UI_" + hero->Id);
    }
    // This skin stands in for a hero, so it must have the same poses, but it holds no weapon.
    ExpectDrawn(CharacterVisual::PetrifiedSkinId, clips);
}

TEST_F(CastTest, EveryMonsterHasItsPosesAndIcons) {
    for (const MonsterConfig* row : Configs->Monsters.GetConfigs()) {
        // The monster is spawned because the object, and not its row, knows which animations it
        // uses to jump, attack, cast and flinch.
        const Monster& monster = Spawn(*row, 3, 0);
        Clips clips = CommonClips;
        clips.insert(clips.end(),
                     {monster.GetJumpAnimation(), monster.GetAttackAnimation(), monster.GetCastingAnimId(),
                      monster.GetDamageAnimId(nullptr, AttackType::Melee), monster.GetIdleAnimId(), Explosive});
        // Opening and sleeping are asked of chests alone.
        if (row->IsChest()) clips.insert(clips.end(), {Opened, Sleep});
        ExpectDrawn(row->Id, clips, monster.HasWeapon());

        ExpectPicture("Monsters/" + row->Id);
        // A monster may have a second kind of attack with its own icon. None stands for no attack
        // and needs no picture.
        for (const AttackType type : {row->AttackType, row->AttackType2}) {
            if (type != AttackType::None) ExpectPicture("UI/ico_monster_attack_in-game_" + ToString(type));
        }
    }
    ExpectPicture("UI/ico_monster_attack_in-game_spell");
    ExpectDrawn(CharacterVisual::UnderwaterSkinId, CommonClips);
}

TEST_F(CastTest, EveryBystanderHasItsPosesAndIcon) {
    for (const NPCConfig* row : Configs->NPC.GetConfigs()) {
        ExpectDrawn(row->Id, CommonClips);
        // Bystanders keep their icons in the same folder as the monsters.
        ExpectPicture("Monsters/" + row->Id);
    }
}

}  // namespace
}  // namespace pelrook
