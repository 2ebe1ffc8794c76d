/*
 * Builds the status bars of a hero and of monsters, changes health or raises events, and reads the
 * result from the bar's named nodes. Monsters get their bars through SpawnWithBar, and the tests
 * then look up sliders, texts and images by name. The Events object is shared by all characters of
 * a test, so several tests also raise an event for someone else and expect the bar to stay as it
 * was. Health set on a character shows only after an event or an explicit refresh, so the order of
 * the two matters.
 */
#include "characters/CharacterEvents.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/text/FontMaterial.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputHandler.h"
#include "engine/ui/Slider.h"
#include "player/events/GameEvents.h"
#include "support/BoardTest.h"
#include "ui/battle/UIStatusBarCharacter.h"

namespace pelrook {
namespace {

// The shipped bars, on characters made as the fight makes them.
class StatusBarTest : public BoardTest {
protected:
    // Warnings from the setup are taken here, so a test that checks for none sees only those of
    // its own steps.
    StatusBarTest() {
        Resources::RemoveAddedTemplates();
        ReplaceHero(HeroConfigs::DefaultHeroId);
        TakeWarnings();
    }

    // Spawns the monster, hangs a bar on it and, if the bar has a shield, ties the shield to the
    // monster, the shared events and the row. A plain bar has no shield component, so the last
    // step is skipped for it.
    Monster& SpawnWithBar(const MonsterConfig& row, int layer = 1, int column = 6) {
        Monster& monster = Spawn(row, layer, column);
        // The Block type is asked for separately, so a guard gets the shield template even when
        // HasComboProtection() is false at the spawn.
        const bool hasShield = monster.HasComboProtection() || row.ProtectionType == ProtectionType::Block;
        const Ref<IStatusBar> bar =
            monster.CreateStatusBar(hasShield ? IStatusBarCombos::TemplatePath : IStatusBar::TemplatePath, 1.2f);
        if (const auto shield = bar->GetNode().GetInChildren<IStatusBarCombos>()) shield->Init(monster, Events, row);
        return monster;
    }

    static MonsterConfig Protected(ProtectionType type, int paramInt1) {
        MonsterConfig row = MonsterRow();
        row.ProtectionType = type;
        row.ProtectionParamInt1 = paramInt1;
        return row;
    }

    // Looks a part up by name, or by a path such as "HPSlider/Fill", below the bar. Without a type
    // it gives the node itself, otherwise the component on that node. A name that isn't found
    // gives null for a component, so a test that dereferences the result needs the name to exist.
    template <class T = Node>
    static Ref<T> Part(const Character& character, std::string_view name) {
        Ref<Node> node = character.StatusBar()->GetNode().FindDescendant(name);
        if constexpr (std::is_same_v<T, Node>) {
            return node;
        } else {
            return node ? node->Get<T>() : nullptr;
        }
    }

    // The slider holds the share of health rather than points: 1 is full, and 0.7 is what a blow
    // of 30 leaves in the test below.
    static float Shown(const Character& character, std::string_view slider) {
        return Part<Slider>(character, slider)->Value();
    }

    // The result is compared by pointer with the material of a text, which works because loading
    // the same name again gives the same object.
    static const FontMaterial* Material(const char* name) {
        return Resources::Load<FontMaterial>(std::string("Fonts & Materials/FiraSansExtraCondensed-ExtraBold SDF - ") +
                                             name);
    }
};

TEST_F(StatusBarTest, TheHeroShowsItsNumberAndLevelOnAGreenBarAndMonstersAPlainRedOne) {
    const Monster& monster = SpawnWithBar(MonsterRow());
    EXPECT_TRUE(Part(*TheHero, "HeroOnly")->IsActive());
    EXPECT_EQ(Part<Text>(*TheHero, "HPText")->GetText(), "100");
    EXPECT_EQ(Part<Text>(*TheHero, "LevelText")->GetText(), "Lv. 1");
    EXPECT_EQ(Part<Image>(*TheHero, "HPSlider/Fill")->GetSprite(), Resources::Load<Sprite>("UI/Kit/barFillGreen"));
    EXPECT_EQ(Part(*TheHero, "HPSlider2")->Size(), Vec2(150, 44));

    EXPECT_FALSE(Part(monster, "HeroOnly")->IsActive());
    EXPECT_EQ(Part<Image>(monster, "HPSlider/Fill")->GetSprite(), Resources::Load<Sprite>("UI/Kit/barFillRed"));
    EXPECT_EQ(Part(monster, "HPSlider2")->Size(), Vec2(66, 18));
    EXPECT_TRUE(TakeWarnings().empty());
}

TEST_F(StatusBarTest, ABlowShortensTheBarAtOnceAndTheTrailAfterADelay) {
    Monster& hit = SpawnWithBar(MonsterRow(), 1, 6);
    const Monster& other = SpawnWithBar(MonsterRow(), 1, 12);
    // HPSlider is the health itself and drops in the same frame. HPSlider2 is the trail behind it:
    // still at 1 after 0.3 seconds, and down at 0.7 after 0.6.
    Strike(hit, 30);
    EXPECT_FLOAT_EQ(Shown(hit, "HPSlider"), 0.7f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Shown(hit, "HPSlider2"), 1);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Shown(hit, "HPSlider2"), 0.7f);

    // Only the bar of the one that was hit moves.
    EXPECT_FLOAT_EQ(Shown(other, "HPSlider"), 1);
    EXPECT_FLOAT_EQ(Shown(other, "HPSlider2"), 1);
}

TEST_F(StatusBarTest, TheHerosNumberTurnsToTheWarningAtFiveAndTheHeartSwingsOnceForTwoQuickBlows) {
    struct Case {
        int HP;
        const char* Material;
    };
    // 6 and 5 stand on the two sides of the limit, 0 is the lowest value, and 100 comes last to
    // show that the warning is also taken back.
    for (const Case& each : {Case{6, "Button"}, Case{5, "Negative"}, Case{0, "Negative"}, Case{100, "Button"}}) {
        TheHero->SetHP(each.HP);
        // SetHP leaves the bar alone, so the refresh is called by hand.
        static_cast<UIStatusBarCharacter&>(*TheHero->StatusBar()).UpdateHP(false);
        EXPECT_EQ(Part<Text>(*TheHero, "HPText")->Material(), Material(each.Material)) << each.HP;
        EXPECT_EQ(Part<Text>(*TheHero, "HPText")->GetText(), std::to_string(each.HP));
    }

    const Ref<Node> heart = Part(*TheHero, "LifeIcon");
    // Raises only the event and takes no health, so what moves is the heart's answer to the blow.
    const auto blow = [&] { Events.DamagedEvent.Raise({nullptr, *TheHero, nullptr, 1, 0, false, AttackType::Melee}); };
    blow();
    Step(3);
    // Three frames in, the swing is under way and the scale has left 1.
    EXPECT_NE(heart->LocalScale(), Vec2(1));
    RunFor(0.1f);
    blow();
    // The second blow must not stretch the swing: 0.12 seconds after it the heart is at rest
    // again.
    RunFor(0.12f);
    EXPECT_EQ(heart->LocalScale(), Vec2(1));
}

TEST_F(StatusBarTest, HealsAndLevelUpsOfItsOwnCharacterRefreshTheNumber) {
    TheHero->SetHP(40);
    auto& bar = static_cast<UIStatusBarCharacter&>(*TheHero->StatusBar());
    // A heal of another character doesn't refresh this bar, so it keeps the old 100 although the
    // hero is at 40.
    Events.HealedEvent.Raise(SpawnWithBar(MonsterRow()), 5, false);
    EXPECT_EQ(Part<Text>(*TheHero, "HPText")->GetText(), "100");
    // The number is read from the character and not added up from the event: it becomes 40, not
    // 100 + 5.
    Events.HealedEvent.Raise(*TheHero, 5, false);
    EXPECT_EQ(Part<Text>(*TheHero, "HPText")->GetText(), "40");

    TheHero->SetHP(45);
    // The id of another card is ignored, so 40 stays until the hero's own id comes and brings 45.
    bar.OnLevelUp("weaponSword");
    EXPECT_EQ(Part<Text>(*TheHero, "HPText")->GetText(), "40");
    bar.OnLevelUp(TheHero->Id());
    EXPECT_EQ(Part<Text>(*TheHero, "HPText")->GetText(), "45");
}

TEST_F(StatusBarTest, TheGuardsMarkShowsOnlyWhileItBlocksAndABombLosesItsBar) {
    Monster& monster = SpawnWithBar(Protected(ProtectionType::Block, 2));
    const Ref<Image> mark = Part<Image>(monster, "ProtectionImage");
    EXPECT_FALSE(mark->IsEnabled());
    Events.CharacterStatusChangedEvent.Raise(monster, CharacterStatusType::Blocking, true);
    EXPECT_TRUE(mark->IsEnabled());
    // A stun of somebody else leaves the mark, while a stun of the guard itself takes it away.
    Events.CharacterStatusChangedEvent.Raise(*TheHero, CharacterStatusType::Stun, true);
    EXPECT_TRUE(mark->IsEnabled());
    Events.CharacterStatusChangedEvent.Raise(monster, CharacterStatusType::Stun, true);
    EXPECT_FALSE(mark->IsEnabled());

    Events.CharacterStatusChangedEvent.Raise(monster, CharacterStatusType::Bomb, true);
    // A frame passes before the check, so that the bar's removal is complete.
    Step();
    EXPECT_FALSE(monster.StatusBar());
    // Blows and status changes still reach a monster without a bar, and they must not log an
    // error.
    Strike(monster, 10);
    Events.CharacterStatusChangedEvent.Raise(monster, CharacterStatusType::Blocking, true);
    Step();
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(StatusBarTest, TheTurnBadgeShowsOnlyACountAboveZero) {
    Monster& monster = SpawnWithBar(MonsterRow());
    const Ref<Text> label = Part<Text>(monster, "RemainingTurnText");
    const Ref<Image> badge = Part<Image>(monster, "TurnBadge");
    monster.StatusBar()->SetRemainingTurnText(3);
    EXPECT_TRUE(label->IsEnabled() && badge->IsEnabled());
    EXPECT_EQ(label->GetText(), "3");
    // Zero hides the text and its badge together, so no "0" is left on the bar.
    monster.StatusBar()->SetRemainingTurnText(0);
    EXPECT_FALSE(label->IsEnabled() || badge->IsEnabled());
}

TEST_F(StatusBarTest, TheShieldShowsTheHitsThatTheGuardNeedsWithItsKindsPicture) {
    struct Case {
        ProtectionType Type;
        int ParamInt1;
        const char* Count;
        const char* Sprite;
    };
    // The count shown is one more than the parameter: 2 gives "3" and 4 gives "5". Block and
    // Combos share a picture, while the trap and melee kinds have their own.
    for (const Case& each : {Case{ProtectionType::Block, 2, "3", "UI/UI_ico_shield-in-game"},
                             Case{ProtectionType::Combos, 4, "5", "UI/UI_ico_shield-in-game"},
                             Case{ProtectionType::CombosTrap, 1, "2", "UI/UI_ico_shield_trap-in-game"},
                             Case{ProtectionType::CombosMelee, 2, "3", "UI/UI_ico_shield_melee-in-game"}}) {
        // The column comes from the type's value, four apart, so the monsters of the four rounds
        // don't share a place. A value of 2 gives column 11.
        const Monster& monster = SpawnWithBar(Protected(each.Type, each.ParamInt1), 2, 3 + 4 * int(each.Type));
        EXPECT_EQ(Part<Text>(monster, "ComboCount")->GetText(), each.Count) << ToString(each.Type);
        EXPECT_EQ(Part<Image>(monster, "ShieldIcon")->GetSprite(), Resources::Load<Sprite>(each.Sprite));
        EXPECT_EQ(Part<Image>(monster, "ShieldIcon")->IsEnabled(), monster.HasComboProtection());
    }
}

TEST_F(StatusBarTest, TheShieldOfAGuardThatBlocksShowsWhileItIsUp) {
    Monster& monster = SpawnWithBar(Protected(ProtectionType::Block, 2));
    // Set on the status itself rather than by raising the event by hand, so the way from the
    // status to the shield is covered too.
    monster.GetStatus().Set(CharacterStatusType::Blocking, true);
    EXPECT_TRUE(Part<Image>(monster, "ShieldIcon")->IsEnabled());
    EXPECT_TRUE(Part<Text>(monster, "ComboCount")->IsEnabled());
    monster.GetStatus().Set(CharacterStatusType::Blocking, false);
    EXPECT_FALSE(Part<Image>(monster, "ShieldIcon")->IsEnabled());
    EXPECT_FALSE(Part<Text>(monster, "ComboCount")->IsEnabled());
}

TEST_F(StatusBarTest, NoPartOfABarTakesATap) {
    const Monster& monster = SpawnWithBar(Protected(ProtectionType::Combos, 2));
    // The turn badge is switched on so that it is among the parts that must let a tap through.
    monster.StatusBar()->SetRemainingTurnText(2);
    Node::Create("Camera")->Add<Camera>();
    Step();
    for (const Character* each : std::initializer_list<const Character*>{TheHero.Get(), &monster}) {
        const Node& bar = each->StatusBar()->GetNode();
        // Offsets in world units from the bar's centre. They lean to the left because the shield
        // sits on that side.
        for (const float dx : {-0.5f, -0.3f, 0.0f, 0.3f}) {
            EXPECT_THAT(RayCast(Camera::WorldToScreen(Vec2(bar.Position()) + Vec2(dx, 0))), testing::IsEmpty());
        }
    }
}

}  // namespace
}  // namespace pelrook
