/*
 * Opens the briefing shown before a stage over a small set of made-up monster and level rows, then
 * clicks its tiles and buttons as a player would. Open prepares the player, the weapons, the hero
 * and a canvas before it builds the panel, and the tests start from there. The panel's two
 * callbacks write "play" and "close" to Journal, so a test can tell which of them ran and in what
 * order. What the panel shows is read back by node path, and sprites by comparing them with loaded
 * ones.
 */
#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "engine/input/Input.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "player/worlds/PlayerWorldManager.h"
#include "support/BattleTest.h"
#include "ui/battle/UIPreFightPanel.h"
#include "ui/framework/UIGameButton.h"
#include "ui/meta/home/MetaScreens.h"
#include "ui/meta/weapons/UIWeaponsPanel.h"
#include "ui/meta/weapons/UIWeaponsPanelBox.h"

namespace pelrook {
namespace {

// A stage of w01 with a mob, a guard whose shield comes up every fourth round, a shooter, a boss and a monster that the
// sheets lack; the sword has as many monsters strong against it as weak, the bow only strong ones.
class PreFightPanelTest : public BattleTest {
protected:
    PreFightPanelTest() {
        // Both sheets are set in the constructor, ahead of the first GetPlayer call in Open. The
        // two weapon columns decide the marks on the weapon tiles: the sword has rock strong
        // against it and snake weak, a tie, while the bow has both strong against it.
        OwnSheets[ConfigType::Monster] =
            FullSheet(ConfigType::Monster,
                      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the header row, split for its length.
                      {"Id|Name|Category|MonsterType|Mob|HP|Damage|AttackType|ProtectionType|ProtectionParamInt1|"
                       "WeakAgainstWeaponIds|StrongAgainstWeaponIds|SkillDescription",
                       "mushroom|Mushroom|Mob|Normal|TRUE|1|1|Melee|None|0|||",
                       "acorn|Acorn|ToughBalanced|Normal|FALSE|10|2|Melee|None|0|||",
                       "woodlog|Woodlog|ToughBalanced|Normal|FALSE|20|2|Melee|None|0|||",
                       "rock|Rock|ToughBalanced|Normal|FALSE|30|4|Melee|Block|4||weaponSword,weaponBow|Guards itself.",
                       "snake|Snake|ToughBalanced|Normal|FALSE|20|3|Ranged|None|0|weaponSword|weaponBow|",
                       "wolf|Wolf|Boss|Boss|FALSE|240|8|Melee|Combos|1|||"});
        // World 2, Level 1 is the row that Open reaches as world "w01", level 0. Acorn and woodlog
        // appear in the quests but in no wave, and noSuchMonster has no row in the sheet above.
        OwnSheets[ConfigType::Level] =
            FullSheet(ConfigType::Level,
                      {"World|Level|TurnCount|SpawnLayerMin|SpawnLayerMax|MaxEasyMonster|MaxHardMonster|MainQuests|"
                       "SecondaryQuests|EasyWave1|HardWave1",
                       "2|1|20|2|2|6|6|mushroom/8,acorn/3|woodlog/2|Triangle/mushroom/3/1,Random/rock/1/5|"
                       "Random/snake/1/5,Random/noSuchMonster/1/5,Random/wolf/1/5"});
    }

    // The order matters: the hero is set before the panel exists, and the scene must be loaded
    // before its canvas can be found by tag. Pass withHero as false to leave the world without a
    // hero, or another worldId to ask for a stage that the sheets do not hold.
    void Open(bool withHero = true, const std::string& worldId = "w01") {
        GetPlayer();
        Equip({"weaponSword", "weaponBow"});
        if (withHero) GetPlayer().WorldManager().SetHero(worldId, HeroConfigs::DefaultHeroId);
        Resources::AddTemplate("Scenes/TestBriefing",
                               "<Node><Camera name='Camera'/><Canvas name='Canvas' tag='MainAppCanvas'>"
                               "<CanvasScaler/></Canvas></Node>");
        Scenes::Load("TestBriefing");
        Step();
        _panel = Instantiate<UIPreFightPanel>(UIPreFightPanel::Template, Scenes::FindByTag("MainAppCanvas"));
        // The callbacks capture the fixture and are tied to the panel as their owner. Level 0 is
        // the first stage, counted from zero.
        _panel->Init(worldId, 0, {_panel.Get(), [this] { Journal.Note("play"); }},
                     {_panel.Get(), [this] { Journal.Note("close"); }});
        _panel->Show();
        // Lets the panel finish opening before a test clicks or reads anything.
        Step(20);
    }

    Node& Find(const std::string& path) const { return *_panel->GetNode().FindDescendant(path); }
    std::string TextOf(const std::string& path) const { return Find(path).Get<Text>()->PlainText(); }
    std::vector<Ref<Node>> Tiles(const std::string& grid) const { return Find(grid).Children(); }
    // Names a sprite by comparing its pointer with those loaded from known paths, which relies on
    // Load giving back the same object for the same path. A test that expects another sprite must
    // add its path to the list, or it will get "?".
    static std::string SpriteOf(const Node& node, const std::string& child) {
        const Sprite* sprite = node.FindDescendant(child)->Get<Image>()->GetSprite();
        for (const char* path : {"Monsters/rock", "Monsters/snake", "Monsters/wolf", "UI/monster_boss_bg",
                                 "UI/monster_bg", "UI/weapon_button_bg01", "UI/weapon_button_bg03"}) {
            if (sprite == Resources::Load<Sprite>(path)) return path;
        }
        return "?";
    }

    // The type needs its namespace here because the member takes the same name, which would
    // otherwise change what Journal means inside the class.
    pelrook::Journal Journal;
    Ref<UIPreFightPanel> _panel;
};

TEST_F(PreFightPanelTest, ShowsTheQuestsTheNotableMonstersAndHowTheWeaponsFareAgainstThem) {
    Open();
    // The title counts from one, so level 0 reads as stage 1.
    EXPECT_EQ(TextOf("Ribbon/Title"), "Stage  1");
    EXPECT_EQ(TextOf("MainQuest/Objective1/Amount"), "\u00d78");
    EXPECT_EQ(TextOf("MainQuest/Objective2/Amount"), "\u00d73");
    EXPECT_EQ(TextOf("SecondaryQuest/Objective1/Amount"), "\u00d72");
    EXPECT_EQ(TextOf("MainQuest/RewardTitle"), "Reward");
    // The expected amount is asked of the player's world manager instead of being written out, so
    // the check follows whatever the reward rules yield.
    EXPECT_EQ(TextOf("MainQuest/Reward/Amount"),
              std::to_string(GetPlayer().WorldManager().GetMainQuestKingTokenRewardAmount("w01", 0)));
    EXPECT_FALSE(Find("MainQuest/Completed").IsActive());

    // The mob has no tile, and the monster without a row is left out with a word in the log.
    std::vector<std::string> monsters;
    for (const Ref<Node>& tile : Tiles("Monsters")) {
        monsters.push_back(SpriteOf(*tile, "Icon") + " on " + SpriteOf(*tile, "Background"));
    }
    // Tiles follow the waves, easy before hard: rock from the first, then snake and wolf. Acorn
    // and woodlog get none, as the quests alone name them, and the wolf's boss type gives it the
    // other background.
    EXPECT_THAT(monsters, testing::ElementsAre("Monsters/rock on UI/monster_bg", "Monsters/snake on UI/monster_bg",
                                               "Monsters/wolf on UI/monster_boss_bg"));
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("noSuchMonster")));

    const auto weapons = Tiles("Weapons");
    // Stops the test here if the count is off, since the lines below index both tiles.
    ASSERT_EQ(weapons.size(), 2u);
    // One monster strong against the sword and one weak cancel out, so the tile keeps the neutral
    // background and shows neither mark.
    EXPECT_EQ(SpriteOf(*weapons[0], "Background"), "UI/weapon_button_bg01");
    EXPECT_FALSE(weapons[0]->FindDescendant("Good")->IsActive());
    EXPECT_FALSE(weapons[0]->FindDescendant("Bad")->IsActive());
    // Rock and snake are both strong against the bow and nothing is weak to it, so it is marked
    // bad.
    EXPECT_EQ(SpriteOf(*weapons[1], "Background"), "UI/weapon_button_bg03");
    EXPECT_TRUE(weapons[1]->FindDescendant("Bad")->IsActive());
    EXPECT_FALSE(weapons[1]->FindDescendant("Good")->IsActive());
}

TEST_F(PreFightPanelTest, AGuardsDetailsCountThreeHitsWhateverItsPeriod) {
    Open();
    // Tile 0 is the rock, the first monster of the waves that earns a tile.
    Tiles("Monsters")[0]->Get<UIGameButton>()->ClickEvent.Raise();
    Step(20);
    EXPECT_TRUE(Find("MonsterDetails").IsActive());
    EXPECT_EQ(TextOf("MonsterDetails/Ribbon/Title"), "ROCK");
    // The rock's row gives 4 as its protection parameter, yet the details say 3: for Block that
    // number is the period in rounds and does not set the hits.
    EXPECT_EQ(TextOf("MonsterDetails/Portrait/Shield/Hits"), "3");
    EXPECT_EQ(TextOf("MonsterDetails/Protection/Text"), "Blocks attack under 3 hits.");
    EXPECT_EQ(TextOf("MonsterDetails/Skill/Text"), "Guards itself.");
    EXPECT_FALSE(Find("MonsterDetails/Attacks/Attack2").IsActiveSelf());

    const MonsterConfig& wolf = *App::Instance().Configs().Monsters.Get("wolf");
    // For the wolf's Combos protection a parameter of 1 gives two hits, and the description uses
    // the same number. Both functions are static, so no popup has to be opened for the wolf.
    EXPECT_EQ(UIMonsterDetailsPopup::GetShieldHits(wolf), 2);
    EXPECT_EQ(UIMonsterDetailsPopup::GetProtectionDescription(wolf), "Blocks attack under 2 hits.");
}

TEST_F(PreFightPanelTest, AWeaponTileOpensTheWeaponsPageMarkedForTheStage) {
    Open();
    // Tile 1 is the bow, equipped second in Open.
    Tiles("Weapons")[1]->Get<UIGameButton>()->ClickEvent.Raise();
    Step(20);
    const Ref<UIMenu> screen = MetaScreens::Find(MetaScreens::Weapons);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->GetNode().IsActive());
    // The cast is unchecked and relies on the screen registered under Weapons being a
    // UIWeaponsPanel. The asserts before and after guard the dereferences of the screen and the
    // box.
    const Ref<UIWeaponsPanelBox> bow = static_cast<UIWeaponsPanel&>(*screen).GetWeaponBox("weaponBow");
    ASSERT_TRUE(bow);
    // The page repeats the verdict of the briefing's tile, so the stage's monsters must have
    // reached it along with the click.
    EXPECT_TRUE(bow->IsBadIconVisible());
    EXPECT_FALSE(bow->IsGoodIconVisible());
}

TEST_F(PreFightPanelTest, TheBackKeyClosesTheDetailsAndThenTheBriefing) {
    Open();
    Tiles("Monsters")[1]->Get<UIGameButton>()->ClickEvent.Raise();
    Step(20);
    // The key is only queued, so it takes effect during the steps that follow, which also give the
    // closing popup or panel time to finish.
    const auto back = [this] {
        Input::Queue(Input::KeyDown{Key::Escape});
        Step(20);
    };
    back();
    EXPECT_FALSE(Find("MonsterDetails").IsActive());
    // The first press is used up by the details popup; the close callback must not have run yet.
    EXPECT_EQ(Journal.Take(), "");
    back();
    EXPECT_EQ(Journal.Take(), "close");
}

TEST_F(PreFightPanelTest, PlayNeedsAHeroInTheWorld) {
    Open(false);
    std::string overlay;
    // Subscribed before the click, because the text is checked right after Raise with no step
    // between. The handler writes to a local by reference, so the event may be raised only while
    // this body runs.
    App::Instance().GetMenuEvents().TextOverlayRequestedEvent.Subscribe(
        &App::Instance(), [&](const std::string& text, Vec3, bool) { overlay = text; });
    Find("Play").Get<UIGameButton>()->ClickEvent.Raise();
    EXPECT_EQ(overlay, "You must select a Hero first");
    EXPECT_EQ(Journal.Take(), "");

    // The hero is set while the panel stays open, and the next click succeeds, so Play looks the
    // hero up at the click and not when the panel opens.
    GetPlayer().WorldManager().SetHero("w01", HeroConfigs::DefaultHeroId);
    Find("Play").Get<UIGameButton>()->ClickEvent.Raise();
    Find("Close").Get<UIGameButton>()->ClickEvent.Raise();
    // Take joins the entries with a blank in the order they were written. The refused first click
    // left nothing behind.
    EXPECT_EQ(Journal.Take(), "play close");
}

TEST_F(PreFightPanelTest, AStageThatTheTablesLackGetsAnEmptyBriefingThatStillCloses) {
    // Open also sets the hero for w02, so Play is not held back by the missing-hero check and the
    // test sees the effect of the missing stage alone.
    Open(true, "w02");
    EXPECT_THAT(TakeWarnings(), testing::Contains("Can't find level 0 of world w02"));
    EXPECT_THAT(Tiles("Monsters"), testing::IsEmpty());
    // Without level data there are no tiles to show, but both buttons must still reach their
    // callbacks, or the player would be stuck in the briefing.
    Find("Play").Get<UIGameButton>()->ClickEvent.Raise();
    Find("Close").Get<UIGameButton>()->ClickEvent.Raise();
    EXPECT_EQ(Journal.Take(), "play close");
}

}  // namespace
}  // namespace pelrook
