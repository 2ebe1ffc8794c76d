// Small fights in the real scene: the hero's weapons and the monsters' tricks, with the times and numbers of their
// blows.
#include "battle/GameStats.h"
#include "characters/objects/ExplosiveBarrelEntity.h"
#include "characters/objects/MapObjectsManager.h"
#include "characters/visual/CharacterVisual.h"
#include "characters/weapons/WeaponShapes.h"
#include "engine/core/Clock.h"
#include "player/events/GameEvents.h"
#include "player/heroes/BoostManager.h"
#include "support/BattleTest.h"
#include "support/BoardTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

// Notes when its node stood highest.
class HighestPoint : public Component {
public:
    // Starts at ground level, so a node that never rises above 0 leaves both fields at 0.
    float Height = 0;
    float Time = 0;

    // Equal heights return early, so Time is the first frame at the top even if the node hangs
    // there for a while.
    void OnLateUpdate() override {
        if (GetNode().LocalPosition().y <= Height) return;
        Height = GetNode().LocalPosition().y;
        Time = static_cast<float>(Clock::GameTime());
    }
};

// Notes when its character began an attack.
class AttackStart : public Component {
public:
    // Negative means not yet begun, since a game time of 0 is a valid start.
    float Time = -1;

    // The first frame with an attacking phase counts; later phases leave the time alone.
    void OnLateUpdate() override {
        if (Time < 0 && GetNode().Get<Character>()->AttackingPhase()) Time = static_cast<float>(Clock::GameTime());
    }
};

// Plays whole turns with small tables of its own, so that the expected numbers can be worked out
// from the rows below. The tables are filled in the constructor, before a test calls StartArena.
// WatchBlows must be called before the turn that is to be recorded; it fills Blows and BlowTimes
// side by side, so the same index means the same blow.
class AttacksInPlayTest : public BattleTest {
protected:
    AttacksInPlayTest() {
        // The mushroom has 100 HP and no attack, which makes it a plain target whose loss can be
        // read from its HP. Most attackers have 500 HP. The clumsy squid differs from the squid in
        // its MissRate of 1, and the crabomb carries its blast in AttackType2 and Damage2.
        OwnSheets[ConfigType::Monster] = FullSheet(
            ConfigType::Monster,
            {
                // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the header row, split for its length.
                "Id|MonsterType|HP|Damage|AttackType|AttackEachRoundCount|AttackAttemptCountMax|MovePatternForward|"
                "MovePatternBackward|LifeDurationRoundCount|AttackType2|Damage2|MissRate|AttackAreaType|SpellType|"
                "CastSpellEachRoundCount|CastSpellParamInt1|ProtectionType|ProtectionParamInt1",
                "mushroom|Normal|100|0|None|0|1|||0|None|0|0|None|None|0|0|None|0",
                "acorn|Normal|1|0|None|0|1|||0|None|0|0|None|None|0|0|None|0",
                "eel|Normal|500|6|ChargeThrough|1|1|||0|None|0|0|None|None|0|0|None|0",
                "squid|Normal|500|4|Melee|1|1|||0|None|0|0|None|None|0|0|None|0",
                "clumsySquid|Normal|500|4|Melee|1|1|||0|None|0|1|None|None|0|0|None|0",
                "crabomb|Normal|5|0|None|0|1|||0|Explosion|7|0|None|None|0|0|None|0",
                "leech|Normal|500|6|Melee|1|1|Center|Back|0|None|0|0|None|None|0|0|None|0",
                "iceFire|Normal|1|3|Melee|1|1|||0|None|0|0|None|None|0|0|None|0",
                "eye|Normal|500|1|Ranged|1|1|||0|None|0|0|None|None|0|0|None|0",
                "dragon|Normal|500|5|Area|1|1|||0|None|0|0|Firebreath|None|0|0|None|0",
                "mermaid|Boss|500|0|None|0|1|||0|None|0|0|None|AttackAll|1|3|None|0",
                "kingPhantom|Boss|500|0|None|0|1|||0|None|0|0|None|None|0|0|CombosTeleport|1",
            });
        // All four weapons deal 10 and push nobody, so a combo reads as 10, 20, 30, and a target
        // that changes its cell was moved by something else.
        OwnSheets[ConfigType::Weapon] = FullSheet(
            ConfigType::Weapon,
            {"Id|Damage|WorldId|WeaponType|RangeType|PushDirection|Rarity",
             "weaponSword|10|w00|Melee|Short|None|Common", "weaponKunai|10|w00|Ranged|Long|None|Common",
             "weaponBombs|10|w00|Bomb|Medium|None|Common", "weaponChestNuts|10|w00|Chestnuts|Short|None|Common"});
        OwnSheets[ConfigType::Hero] = FullSheet(
            ConfigType::Hero, {"Id|Enabled|Name|Hp|WorldId|Rarity", "heroTheobald|TRUE|Theobald|100|w00|Common"});
    }

    // Notes every blow that lands, with its time.
    void WatchBlows() {
        // A blow is noted as column@damage:attacker, for example "1@10:heroTheobald". The hero
        // stands on no cell and shows as "-". The column is read when the event is raised, so a
        // target that has just moved appears under its new one.
        Game().GetCharacterEvents().DamagedEvent.Subscribe(&Game(), [this](const DamageReport& report) {
            const Cell* cell = report.Defender.CurrentCell();
            Blows.Note(fmt::format("{}@{}:{}", cell ? std::to_string(cell->Column) : "-", report.Damage,
                                   report.Attacker ? report.Attacker->Id() : "none"));
            BlowTimes.push_back(static_cast<float>(Clock::GameTime()));
        });
    }

    // Equip takes the slot number, so the boost has to be put into slot 0 first.
    void EquipBoost(const std::string& boostId) {
        BoostManager& boosts = GetPlayer().GetBoostManager();
        boosts.AddBoost(0, boostId);
        boosts.Equip(0);
    }

    // One gap fewer than there are times: 1.0, 1.15 and 1.3 give 0.15 and 0.15. With no time or a
    // single one the result is empty.
    static std::vector<float> Gaps(const std::vector<float>& times) {
        std::vector<float> gaps;
        for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
        return gaps;
    }

    // Gives the barrel 0.2 seconds on the board before the test goes on. The returned reference
    // turns false once the barrel is gone, which is how tests see that it went off.
    Ref<ExplosiveBarrelEntity> DropBarrel(ExplosiveBarrelPattern pattern, int layer, int column) {
        const ExplosiveBarrelData data{{.Id = ToString(pattern), .Pattern = pattern}};
        auto barrel = Game().MapObjects().SpawnExplosiveBarrel(data, CellAt(layer, column), 0);
        RunFor(0.2f);
        return barrel;
    }

    Journal Blows;
    std::vector<float> BlowTimes;
};

TEST_F(AttacksInPlayTest, AComboStrikesTheWeakestFirstAndEachBlowHarder) {
    StartArena();
    WatchBlows();
    const auto strong = Spawn("mushroom", 0, 0), weak = Spawn("mushroom", 0, 1), middle = Spawn("mushroom", 0, 2);
    // The order of HP differs from the order of columns, so the expected 1, 2, 0 can come from the
    // HP alone. The strongest is struck last, by the third step of the combo: 90 - 30 = 60.
    strong->SetHP(90);
    weak->SetHP(50);
    middle->SetHP(70);
    PlayTurn();
    EXPECT_EQ(Blows.Take(), "1@10:heroTheobald 2@20:heroTheobald 0@30:heroTheobald");
    EXPECT_EQ(strong->HP(), 60);
}

TEST_F(AttacksInPlayTest, TheDoubleAttackBoostStrikesEachTargetTwiceInARow) {
    StartArena();
    EquipBoost("lootBoostDoubleAttack");
    WatchBlows();
    // Both live long enough to take two blows. Column 1 goes from 50 to 20; column 0 goes from 60
    // to 30 and is still standing for the fourth blow of 40. The combo keeps rising across the
    // change of target.
    Spawn("mushroom", 0, 0)->SetHP(60);
    Spawn("mushroom", 0, 1)->SetHP(50);
    PlayTurn();
    EXPECT_EQ(Blows.Take(), "1@10:heroTheobald 1@20:heroTheobald 0@30:heroTheobald 0@40:heroTheobald");
}

// Both areas cover it, so it is listed twice: the first blow makes it flee, and the second follows it and finds it.
TEST_F(AttacksInPlayTest, APhantomUnderBothAreasFleesTheFirstBlowAndTakesTheSecond) {
    StartArena();
    EquipBoost("lootBoostDoubleShape");
    WatchBlows();
    const auto phantom = Spawn("kingPhantom", 1, 6);
    // The shape is remembered by its address, to tell the second aim from the first.
    const WeaponShape* first = &Game().GetWeaponShapes().Current();
    StrikeAt(*phantom);
    // Both conditions are needed: the game also rotates during the first aim, and a new shape
    // alone does not mean that the player may strike again.
    ASSERT_TRUE(RunUntil([&] { return &Game().GetWeaponShapes().Current() != first && IsIn<GameStateRotating>(); }));
    StrikeAt(*phantom);
    RunToNextChoice();

    // The flight itself raises no damage event. The one entry is the second blow, which deals 0
    // and finds the phantom in column 18, twelve columns on from 6.
    EXPECT_EQ(Blows.Take(), "18@0:heroTheobald");
    EXPECT_EQ(phantom->CurrentCell(), &CellAt(1, 18));
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

TEST_F(AttacksInPlayTest, KunaiFlyFromTheTopOfOneJumpAndTheHeroComesDownWhereItRose) {
    StartArena({}, {"weaponKunai"});
    WatchBlows();
    for (int column = 0; column < 3; ++column) Spawn("mushroom", 4, column);
    Node& jumpingPivot = GetHero().Visual().JumpingPivot();
    // Added before the turn, so that it sees the whole jump.
    const HighestPoint& jump = *jumpingPivot.Add<HighestPoint>();
    PlayTurn();

    EXPECT_EQ(Blows.Take(), "0@10:heroTheobald 1@20:heroTheobald 2@30:heroTheobald");
    ASSERT_EQ(BlowTimes.size(), 3u);
    EXPECT_NEAR(jump.Height, 0.4f, 0.01f);
    // Both times are taken once a frame, so each may be off by a frame. Hence the tolerance of
    // two.
    EXPECT_NEAR(BlowTimes[0] - jump.Time, 0.1f, 2 * FrameSeconds);
    EXPECT_THAT(Gaps(BlowTimes), Pointwise(FloatNear(2 * FrameSeconds), {0.15f, 0.15f}));
    // The jump moves the pivot and not the hero's own position, so both are checked.
    EXPECT_EQ(jumpingPivot.LocalPosition().y, 0);
    EXPECT_EQ(GetHero().GetPositionXY(), Vec2(0));
}

TEST_F(AttacksInPlayTest, ASecondVolleyOfKunaiSparesTheDeadAndLandsOnTheGround) {
    StartArena({}, {"weaponKunai"});
    EquipBoost("lootBoostDoubleAttack");
    WatchBlows();
    // An acorn has 1 HP, so the first volley kills all three and the second has nobody to hit. The
    // hero must still come down from its jump.
    for (int column = 0; column < 3; ++column) Spawn("acorn", 4, column);
    PlayTurn();

    EXPECT_EQ(Blows.Take(), "0@10:heroTheobald 1@20:heroTheobald 2@30:heroTheobald");
    // Three kills for three acorns: the boost does not count anyone twice.
    EXPECT_EQ(Game().Stats().GetMonsterKill("acorn"), 3);
    EXPECT_EQ(GetHero().Visual().JumpingPivot().LocalPosition().y, 0);
    TakeWarnings();
}

TEST_F(AttacksInPlayTest, BombsFallOneAfterTheOtherWhileTheHeroStaysPut) {
    StartArena({}, {"weaponBombs"});
    std::vector<float> landings;
    Game().Events().BombDropEvent.Subscribe(&Game(),
                                            [&] { landings.push_back(static_cast<float>(Clock::GameTime())); });
    // The attack begins some time after StrikeAt, so the landings are measured from the phase
    // itself and not from the call.
    const AttackStart& start = *GetHero().GetNode().Add<AttackStart>();
    StrikeAt(0);
    RunToNextChoice();

    for (float& landing : landings) landing -= start.Time;
    // The bombs land 0.42 seconds apart: 0.22, 0.64, 1.06.
    EXPECT_THAT(landings, Pointwise(FloatNear(2 * FrameSeconds), {0.22f, 0.64f, 1.06f}));
    EXPECT_EQ(GetHero().GetPositionXY(), Vec2(0));
}

TEST_F(AttacksInPlayTest, AnEelHitsEachOnItsLineOnceAndTheHeroOnItsWayToTheFarSide) {
    StartArena();
    WatchBlows();
    const auto eel = Spawn("eel", 3, 2);
    Spawn("mushroom", 1, 2);
    Spawn("mushroom", 2, 14);
    // Makes the eel strike in the coming monsters' turn; WasteTurn lets the hero's turn go by
    // without a blow.
    eel->SetWaitingToAttack();
    WasteTurn();

    // The order is the path: the near mushroom, the hero in the middle, then column 14, which is 2
    // + 12. The eel ends in its own ring on that side, and each is hit once.
    EXPECT_EQ(Blows.Take(), "2@6:eel -@6:eel 14@6:eel");
    EXPECT_EQ(eel->CurrentCell(), &CellAt(3, 14));
    EXPECT_TRUE(GetHero().IsElectrocuted());
}

TEST_F(AttacksInPlayTest, TheSquidsInkBlindsOnlyWhenItHurtsAndOtherwiseWashesOff) {
    StartArena();
    // The colour is kept from before any ink, since a miss has to bring back exactly this one.
    const Color before = GetHero().Visual().GetColor();
    const auto clumsy = Spawn("clumsySquid", 3, 2);
    clumsy->SetWaitingToAttack();
    WasteTurn();
    EXPECT_FALSE(GetHero().IsBlind());
    EXPECT_EQ(GetHero().Visual().GetColor(), before);

    // Removed so that the squid that hits is the only one to attack in the next turn.
    clumsy->InstantKill();
    Spawn("squid", 3, 6)->SetWaitingToAttack();
    WasteTurn();
    EXPECT_TRUE(GetHero().IsBlind());
    EXPECT_EQ(GetHero().Visual().GetColor(), Color::Black);
}

TEST_F(AttacksInPlayTest, AVerticalBarrelBlastsItsColumnAndTheAttackEnds) {
    StartArena();
    WatchBlows();
    const auto inColumn = Spawn("mushroom", 3, 5), aside = Spawn("mushroom", 3, 6);
    const auto barrel = DropBarrel(ExplosiveBarrelPattern::Vertical, 1, 5);
    // A column is 360 / 24 = 15 degrees wide, so the middle of column 5 is at 5 * 15 + 7.5 = 82.5.
    StrikeAt(82.5f);
    RunToNextChoice();

    EXPECT_EQ(Blows.Take(), "5@10:heroTheobald");
    // The blast pushes its victim one ring outwards, from 3 to 4. The sword of this table has no
    // push of its own.
    EXPECT_EQ(inColumn->CurrentCell(), &CellAt(4, 5));
    EXPECT_EQ(aside->HP(), 100);
    EXPECT_FALSE(barrel);
}

TEST_F(AttacksInPlayTest, BarrelsWhoseFootprintsOverlapGoOffOneAfterTheOther) {
    StartArena();
    WatchBlows();
    // Three columns from the first barrel and one from the second, so a blow on it shows that the
    // second went off as well. The sword is aimed at the first.
    Spawn("mushroom", 3, 8);
    DropBarrel(ExplosiveBarrelPattern::Around9, 2, 5);
    const auto second = DropBarrel(ExplosiveBarrelPattern::Around9, 2, 7);
    StrikeAt(82.5f);
    RunToNextChoice();

    EXPECT_EQ(Blows.Take(), "8@10:heroTheobald");
    EXPECT_FALSE(second);
}

TEST_F(AttacksInPlayTest, AKilledBombMonsterBlowsUpInTheMonstersTurnAndSparesAHeroOutOfReach) {
    StartArena();
    const auto crab = Spawn("crabomb", 1, 3), neighbour = Spawn("mushroom", 1, 4), far = Spawn("mushroom", 1, 9);
    // Without the push the crab stays in column 3, next to its neighbour, and the reach of the
    // blast can be told from the columns.
    crab->TakeDamage({.Attacker = GetHero(), .Damage = 10, .IgnorePushBack = true});
    RunFor(Character::DamagedAnimDuration + 0.1f);
    // The hit of 10 would have killed its 5 HP. It is left with 1 and becomes a bomb instead.
    EXPECT_EQ(crab->HP(), 1);
    EXPECT_TRUE(crab->IsBombMode());

    WasteTurn();
    RunFor(0.5f);
    // Passes if the crab is destroyed and also if it merely stands on no cell any more.
    EXPECT_FALSE(crab && crab->CurrentCell());
    // The blast deals the Damage2 of the row: 100 - 7 = 93. The mushroom six columns from the crab
    // and the hero lose nothing.
    EXPECT_EQ(neighbour->HP(), 93);
    EXPECT_EQ(far->HP(), 100);
    EXPECT_EQ(GetHero().HP(), 100);
}

TEST_F(AttacksInPlayTest, AComboThatBreaksABombsShellCannotKillItASecondTimeAndItStillGoesOff) {
    StartArena();
    const auto crab = Spawn("crabomb", 1, 3), neighbour = Spawn("mushroom", 1, 4);
    crab->TakeDamage({.Attacker = GetHero(), .Damage = 10, .IgnorePushBack = true});
    RunFor(Character::DamagedAnimDuration + 0.1f);
    ASSERT_TRUE(crab->IsBombMode());

    GetHero().SetComboCount(2);
    // The hit is reported in full although no HP is lost, for a bomb stays at 1 until it blows up.
    EXPECT_EQ(crab->TakeDamage({.Attacker = GetHero(), .Damage = 10, .IgnorePushBack = true}), 10);
    EXPECT_EQ(crab->HP(), 1);
    EXPECT_EQ(crab->CurrentCell(), &CellAt(1, 3));
    // The kill is counted when the shell breaks, and a second deadly hit must not count it again.
    EXPECT_EQ(Game().Stats().GetMonsterKill("crabomb"), 1);

    GetHero().SetComboCount(0);
    WasteTurn();
    RunFor(0.5f);
    EXPECT_FALSE(crab && crab->CurrentCell());
    EXPECT_EQ(neighbour->HP(), 93);
}

TEST_F(AttacksInPlayTest, ChestnutsLieSideBySideFromTheFirstPivotWhereverTheOthersPoint) {
    StartArena({}, {"weaponChestNuts"});
    StrikeAt(90);
    RunToNextChoice();

    // A map keeps its keys in order, so begin is the inner ring and rbegin the outer one.
    std::map<int, std::vector<int>> columnsByRing;
    Game().Grid().ForEachCell([&](const Cell& cell) {
        if (cell.ContainsTraps()) columnsByRing[cell.Layer].push_back(cell.Column);
    });
    // Also guards the lines below, which read the first and the last entry.
    ASSERT_EQ(columnsByRing.size(), 2u);
    EXPECT_EQ(columnsByRing.begin()->first + 1, columnsByRing.rbegin()->first);
    // Two columns for each patch, and away from the seam between columns 23 and 0, so that they come in order.
    const std::vector<int>& inner = columnsByRing.begin()->second;
    EXPECT_EQ(columnsByRing.rbegin()->second, inner);
    EXPECT_GE(inner.size(), 4u);
    // Holds when the columns have no hole: 5, 6, 7, 8 give 8 - 5 + 1 = 4, the number of entries.
    EXPECT_EQ(inner.back() - inner.front() + 1, static_cast<int>(inner.size()));
}

TEST_F(AttacksInPlayTest, ALeechHealsByWhatItBitAnIceFlameFreezesAndDiesAndAnEyePetrifiesWithoutHarm) {
    StartArena();
    Journal statuses;
    Game().GetCharacterEvents().CharacterStatusChangedEvent.Subscribe(
        &Game(), [&](Character& character, CharacterStatusType status, bool enabled) {
            // Notes only what befalls the hero, and not the end of a status.
            if (character.IsHero() && enabled) statuses.Note(ToString(status));
        });
    const auto leech = Spawn("leech", 0, 3);
    // Below its maximum of 500, so that there is room to heal.
    leech->SetHP(400);
    leech->SetWaitingToAttack();
    WasteTurn();
    EXPECT_EQ(GetHero().HP(), 94);
    // It gains the 6 that the hero lost, then goes back to the cell it came from.
    EXPECT_EQ(leech->HP(), 406);
    EXPECT_EQ(leech->CurrentCell(), &CellAt(0, 3));

    leech->InstantKill();
    const auto iceFire = Spawn("iceFire", 0, 9);
    iceFire->SetWaitingToAttack();
    WasteTurn();
    // The bite of 3 leaves 94 - 3 = 91, and the flame is spent by its own attack.
    EXPECT_EQ(GetHero().HP(), 91);
    EXPECT_FALSE(iceFire && iceFire->CurrentCell());

    Spawn("eye", 3, 15)->SetWaitingToAttack();
    WasteTurn();
    // The row gives the eye a damage of 1, yet petrifying takes nothing.
    EXPECT_EQ(GetHero().HP(), 91);
    EXPECT_EQ(statuses.Take(), "Frozen Petrified");
}

TEST_F(AttacksInPlayTest, ABombAimedAtTheOuterRingIsNotThrownAndTheOthersFallInTheirTurn) {
    StartArena({}, {"weaponBombs"});
    const Ref<Node> pivot = Game().GetWeaponShapes().Current().GetNode().FindDescendant("Pivots/ExtraPivot1");
    // An inactive pivot would throw no bomb anyway, and moving it would prove nothing.
    ASSERT_TRUE(pivot && pivot->IsActiveSelf());
    // Keeps the direction of the pivot and sets its distance from the centre to 3.3, too far out
    // for a bomb to find a valid cell.
    pivot->SetLocalPosition(Vec3(glm::normalize(Vec2(pivot->LocalPosition())) * 3.3f, 0));
    std::vector<float> landings;
    Game().Events().BombDropEvent.Subscribe(&Game(),
                                            [&] { landings.push_back(static_cast<float>(Clock::GameTime())); });
    const AttackStart& start = *GetHero().GetNode().Add<AttackStart>();
    StrikeAt(0);
    RunToNextChoice();

    EXPECT_THAT(TakeWarnings(), testing::Contains("Bomb has dropped on an invalid cell, which should not happen"));
    for (float& landing : landings) landing -= start.Time;
    // The same times as the first two of three bombs: the one left out makes no pause.
    EXPECT_THAT(landings, Pointwise(FloatNear(2 * FrameSeconds), {0.22f, 0.64f}));
}

TEST_F(AttacksInPlayTest, ABreathFromTheSecondRingBurnsItsWayInThroughTheHeroAndOut) {
    StartArena();
    WatchBlows();
    const auto dragon = Spawn("dragon", 1, 4);
    Spawn("mushroom", 0, 4);
    Spawn("mushroom", 0, 16);
    // One ring beyond the reach of the breath on the far side. It must not appear among the blows.
    Spawn("mushroom", 1, 16);
    dragon->SetWaitingToAttack();
    WasteTurn();

    EXPECT_EQ(Blows.Take(), "4@5:dragon -@5:dragon 16@5:dragon");
    ASSERT_EQ(BlowTimes.size(), 3u);
    // The breath needs 0.2 seconds from the near cell to the hero, and strikes the hero and the
    // cell behind it in the same frame.
    EXPECT_THAT(Gaps(BlowTimes), Pointwise(FloatNear(FrameSeconds), {0.2f, 0.0f}));
}

TEST_F(AttacksInPlayTest, ASpellThatStrikesAllHurtsEveryoneButTheCasterAndPushesNobody) {
    StartArena();
    WatchBlows();
    const auto mermaid = Spawn("mermaid", 3, 4);
    const auto first = Spawn("mushroom", 2, 8), second = Spawn("mushroom", 4, 16);
    mermaid->SetWaitingToCastSpell();
    WasteTurn();

    // The 3 is the CastSpellParamInt1 of the row, as the mermaid has no damage of its own. The
    // text also fixes the order, with the hero last.
    EXPECT_EQ(Blows.Take(), "16@3:mermaid 8@3:mermaid -@3:mermaid");
    EXPECT_EQ(first->CurrentCell(), &CellAt(2, 8));
    EXPECT_EQ(second->CurrentCell(), &CellAt(4, 16));
    EXPECT_EQ(mermaid->HP(), 500);
}

TEST_F(AttacksInPlayTest, AnEelStopsOutsideATrapOnItsWayInAndLeavesTheHeroAlone) {
    StartArena();
    WatchBlows();
    const auto eel = Spawn("eel", 3, 2);
    // Two rings inside the eel, so there is one free cell between them. The eel stops there, at
    // ring 2, and the hero beyond the trap is not reached.
    CellAt(1, 2).AddTrap(*Node::Create("Trap")->Add<IdleTrap>());
    eel->SetWaitingToAttack();
    WasteTurn();

    EXPECT_EQ(Blows.Take(), "");
    EXPECT_EQ(eel->CurrentCell(), &CellAt(2, 2));
    EXPECT_EQ(GetHero().HP(), 100);
}

TEST_F(AttacksInPlayTest, WithTheDoubleAttackBoostTheKunaiFlyAgainFromASecondJumpThatComesBackDown) {
    StartArena({}, {"weaponKunai"});
    EquipBoost("lootBoostDoubleAttack");
    WatchBlows();
    // With 100 HP all three survive both volleys. The worst off takes 30 + 60 = 90, so the second
    // volley finds its full number of targets.
    for (int column = 0; column < 3; ++column) Spawn("mushroom", 4, column);
    const HighestPoint& jump = *GetHero().Visual().JumpingPivot().Add<HighestPoint>();
    PlayTurn();

    EXPECT_EQ(Blows.Take(),
              "0@10:heroTheobald 1@20:heroTheobald 2@30:heroTheobald 0@40:heroTheobald 1@50:heroTheobald "
              "2@60:heroTheobald");
    // The height is the greatest of both jumps. A second one that started from the top of the
    // first would have gone above 0.4.
    EXPECT_NEAR(jump.Height, 0.4f, 0.01f);
    EXPECT_EQ(GetHero().Visual().JumpingPivot().LocalPosition().y, 0);
}

}  // namespace
}  // namespace pelrook
