// The HUD in a real fight: its quests, turns, combos, weapons, pause, tutorials and intro. Set PELROOK_TEST_PICTURES to
// a folder to keep its pictures at 9:16 and 9:21.
#include <cstdlib>

#include "app/App.h"
#include "battle/MiniMapState.h"
#include "battle/turns/GameStateMessage.h"
#include "characters/weapons/WeaponShapes.h"
#include "common/events/MenuEvents.h"
#include "effects/world/WorldRenderer.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputHandler.h"
#include "engine/ui/Slider.h"
#include "player/account/PlayerSettingsManager.h"
#include "player/account/PlayerTutorialManager.h"
#include "player/heroes/BoostManager.h"
#include "player/heroes/WeaponData.h"
#include "player/quests/Quest.h"
#include "player/worlds/PlayerLevelManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "support/BattleTest.h"
#include "ui/battle/UIBattleTutorials.h"
#include "ui/battle/UIGameBoostSelector.h"
#include "ui/battle/UIGameHUD.h"
#include "ui/battle/UIGameWeaponSelector.h"
#include "ui/battle/UIMenuGameOverContinue.h"
#include "ui/battle/UIMenuPausePanel.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"

namespace pelrook {
namespace {

// Puts the battle's template and the real HUD into one scene. The HUD is switched on from the
// start, and its canvas carries the main canvas's tag and uses the scene's camera.
constexpr const char* HudScene = R"(
<Node>
  <Camera name="Camera"/>
  <GlobalLight name="GlobalLight"/>
  <Use template="Battle" name="Battle"/>
  <Canvas name="MainCanvas" tag="MainAppCanvas" SortingOrder="80">
    <CanvasScaler/>
    <CanvasSettings Camera="Camera"/>
    <Use template="UI/BattleHud" active="true"/>
  </Canvas>
</Node>)";

// Runs a real fight under the real HUD. A case starts an arena, acts through queued input or by
// raising the controller's events, and reads the HUD's nodes afterwards. What the game says in
// between is collected in Messages, and taking the notes empties them for the next step.
class HudTest : public BattleTest {
protected:
    // The window size is shared by the whole program, and Draw changes it, so the size found when
    // the fixture was made is put back for the cases that follow.
    ~HudTest() override { Screen::SetWindowSize(_formerSize); }

    // As the home screen starts a stage, with the HUD in the place of the screens that only take notes.
    void StartHudLevel(const std::string& worldId, int levelIndex, const std::vector<std::string>& weapons) {
        // The weapons and the hero go into the player's data before the scene is loaded, so the
        // battle and its bar find them from the start. A world that already has a hero keeps it,
        // which matters when one case starts two levels.
        Equip(weapons);
        PlayerWorldManager& worlds = GetPlayer().WorldManager();
        if (!worlds.HasHero(worldId)) worlds.SetHero(worldId, HeroConfigs::DefaultHeroId);
        Resources::AddTemplate("Scenes/TestHud", HudScene);
        Scenes::Load("TestHud");
        Step();
        _controller = Scenes::FindComponent<GameController>();
        _controller->Init(GetPlayer(), App::Instance().FXManager());
        // Seeded after the load and Init, so the fight's random numbers begin at the same point
        // however many those two have used.
        Random::Seed(Seed);
        const auto level = GetPlayer().LevelManager().GetLevelByIndex(*worlds.GetWorldData(worldId), levelIndex);
        // The order from here on is that of a real start: the world manager learns of the level,
        // the controller receives it and is marked ready, the game is prepared, and it starts one
        // frame later.
        worlds.OnGameReadyToStart(*level);
        _controller->SetLevel(level);
        _controller->SetReadyToStart();
        _controller->GetWorldRenderer().ShowTarget();
        _controller->PrepareGame();
        Step();
        _controller->StartGame();
        _hud = Scenes::FindComponent<UIGameHUD>();
        // Subscribed after StartGame, so whatever the start itself sends goes unnoted. A selection
        // is told apart by whether the weapon changed: "selected:new" if it did, "selected" if
        // not.
        _controller->Events().GameStateMessageEvent.Subscribe(&_listener, [this](const GameStateMessage& message) {
            if (message.Is<WeaponSelected>()) {
                Messages.Note(static_cast<const WeaponSelected&>(message).IsNewWeapon ? "selected:new" : "selected");
            }
            if (message.Is<WeaponConfirmed>()) Messages.Note("confirmed");
        });
        _controller->Events().GamePausedEvent.Subscribe(&_listener, [this] { Messages.Note("paused"); });
        _controller->Events().GameResumedEvent.Subscribe(&_listener, [this] { Messages.Note("resumed"); });
    }

    // The level sheet must be replaced before the level starts, because the level is read from it.
    // The helper returns at the hero's turn, when a tap strikes.
    void StartArenaWithHud(const Arena& arena, const std::vector<std::string>& weapons = {"weaponSword"}) {
        OwnSheets[ConfigType::Level] = ArenaSheet(arena);
        StartHudLevel(arena.WorldId, arena.LevelIndex, weapons);
        RunToHeroTurn();
    }

    // This is the state in which the attack area turns and waits for the tap. The wait gives up
    // after 120 s of game time and names the state it is stuck in.
    void RunToHeroTurn() {
        ASSERT_TRUE(RunUntil([this] { return _controller->FSM().IsIn<GameStateRotating>(); }, 120))
            << "Stuck in " << _controller->FSM().CurrentStateName();
    }

    // Of a control found by name, the press and release that a finger makes at its centre.
    void TapNamed(const std::string& name) { TapNode(FindNamed(name), name); }

    // The tap takes the way of a real finger: the node's centre becomes pixels, and the press and
    // release are handled in one frame. Whatever lies over the centre catches the tap, so the node
    // must be in place and in the open. The name serves the failure message only.
    void TapNode(const Ref<Node>& node, const std::string& name = "a node") {
        ASSERT_TRUE(node) << name;
        const Vec2 world = Vec2(node->WorldRect().Center());
        const Vec2 pixels = Camera::WorldToScreen(world);
        Input::Queue(Input::PointerDown{pixels});
        Input::Queue(Input::PointerUp{pixels});
        Step();
    }

    // Skips a root whose match is inactive and goes on to the next one, so an empty answer also
    // means "hidden". Under one root only the node that FindDescendant picks is looked at, so a
    // name used twice there needs a narrower search, as the skip popup's buttons do.
    static Ref<Node> FindNamed(const std::string& name) {
        for (const auto& root : Scenes::Roots()) {
            if (Ref<Node> found = root->FindDescendant(name); found && found->IsActive()) return found;
        }
        return {};
    }

    // Looks below the HUD alone and does not ask whether the node is active, so it also serves for
    // texts that should be hidden.
    Ref<Text> TextNamed(const std::string& name) const { return _hud->GetNode().FindDescendant(name)->Get<Text>(); }

    void PressEscape() {
        Input::Queue(Input::KeyDown{Key::Escape});
        Step();
    }

    // The two frames let the layout follow the new size before anything is drawn. The picture is
    // rendered whether or not a folder is set, so drawing is exercised on every run; the folder
    // only decides whether it is saved.
    void Draw(Vec2 size, const std::string& name) {
        Screen::SetWindowSize(size);
        Step(2);
        // Rendering needs a current graphics context, so this one has to exist before the capture
        // and live until it is done.
        const OffscreenContext context;
        const Bitmap picture = Renderer().Capture();
        if (const char* folder = std::getenv("PELROOK_TEST_PICTURES")) {
            picture.Save(std::filesystem::path(folder) / fmt::format("{}-{}x{}.png", name, size.x, size.y));
        }
    }

    static std::string ArenaSheet(const Arena& arena);

    Journal Messages;
    // The owner under which the fixture's subscriptions are made, as the events ask for one
    // besides the callback.
    Tracked _listener;
    Ref<GameController> _controller;
    Ref<UIGameHUD> _hud;

private:
    const Vec2 _formerSize = Screen::WindowSize();
};

// Writes the same rules into all 50 levels, five worlds of ten, so the arena's rules hold
// whichever world and stage it names. Row 0 becomes world 1, level 1, and row 49 becomes world 5,
// level 10. The easy and hard waves share one round count. The bar separates the columns, so no
// value may contain it.
std::string HudTest::ArenaSheet(const Arena& arena) {
    std::string header =
        "World|Level|TurnCount|SpawnLayerMin|SpawnLayerMax|RoundCountBetweenWaveEasy|"
        "RoundCountBetweenWaveHard|MaxEasyMonster|MaxHardMonster|MainQuests|SecondaryQuests|EasyWave1";
    const std::string row =
        fmt::format("{0}|2|2|{1}|{1}|{2}|{3}|{4}|{5}|{6}", arena.TurnCount, arena.RoundCountBetweenWaves,
                    arena.MaxEasyMonster, arena.MaxHardMonster, arena.MainQuests, arena.SecondaryQuest, arena.EasyWave);
    std::vector<std::string> lines{header};
    for (int i = 0; i < 50; ++i) lines.push_back(fmt::format("{}|{}|{}", i / 10 + 1, i % 10 + 1, row));
    return FullSheet(ConfigType::Level, lines);
}

// Each hit after the first adds 100%, up to 1000%: 3 hits give 200%, while 12 would give 1100% and
// are held at 1000%. The cheer goes on rising after the bonus has stopped.
TEST(HudWordsTest, ComboShowsItsHitsTheirBonusAndACheer) {
    struct Case {
        int Hits;
        const char* Details;
        const char* Name;
    };
    for (const Case& each :
         {Case{2, "+100% Damage", "OK!"}, Case{3, "+200% Damage", "Not Bad!"}, Case{12, "+1000% Damage", "Yeah!"},
          Case{16, "+1000% Damage", "Excellent!"}, Case{30, "+1000% Damage", "Unbelievable!"}}) {
        EXPECT_EQ(UIGameHUD::ComboDetails(each.Hits), each.Details) << each.Hits;
        EXPECT_EQ(UIGameHUD::ComboName(each.Hits), each.Name) << each.Hits;
    }
    EXPECT_EQ(UIGameHUD::ComboText(3), "<color=#F9C544>HIT<size=+30><color=#EB5B33>×3");
}

// Red stays full while the green grows with the turns left: 2 of 5 turns give 2 / 5 = 0.4. From
// five turns on the colour is white and must not go past it, hence the look at 9.
TEST(HudWordsTest, TurnsLeftGoFromRedToWhite) {
    EXPECT_EQ(UIGameHUD::RemainingTurnColor(0), (Color{1, 0, 0, 1}));
    const Color two = UIGameHUD::RemainingTurnColor(2);
    EXPECT_FLOAT_EQ(two.G, 0.4f);
    EXPECT_FLOAT_EQ(two.R, 1);
    EXPECT_EQ(UIGameHUD::RemainingTurnColor(5), Color::White);
    EXPECT_EQ(UIGameHUD::RemainingTurnColor(9), Color::White);
    // The pause screen counts the turn being played, so none left still reads as victory in 1.
    EXPECT_EQ(UIMenuPausePanel::RemainingTurnText(0), "Victory in <size=+20> 1 </size> turns");
}

TEST(HudWordsTest, HighlightsBecomeColours) {
    EXPECT_EQ(FormatTutorialMessage(UIMenuInGameTutorialIntroPopup::GetMessage(TutorialType::InGameBoss)),
              "<color=#ec5c34>Bosses</color> and some monsters <color=#ec5c34>block attacks</color> if you don't do "
              "<color=#ec5c34>hits</color> big enough.");
    EXPECT_EQ(UIMenuInGameTutorialIntroPopup::GetTitle(TutorialType::GameOver), "");
}

TEST_F(HudTest, ComboTextsFollowTheHitsAndHideAtZero) {
    StartArenaWithHud({});
    const Ref<Text> combo = TextNamed("ComboText");
    const Ref<Text> name = TextNamed("ComboNameText");
    // A single hit shows the counter but earns no cheer, so the two texts are switched separately.
    // The event works at once, with no frame in between.
    _controller->Events().ComboUpdatedEvent.Raise(1);
    EXPECT_TRUE(combo->IsEnabled());
    EXPECT_FALSE(name->IsEnabled());
    _controller->Events().ComboUpdatedEvent.Raise(3);
    EXPECT_TRUE(name->IsEnabled());
    EXPECT_EQ(name->GetText(), "Not Bad!");
    EXPECT_EQ(TextNamed("ComboDetailsText")->GetText(), "+200% Damage");
    _controller->Events().ComboUpdatedEvent.Raise(0);
    EXPECT_FALSE(combo->IsEnabled());
    EXPECT_FALSE(name->IsEnabled());
}

// Only the touch zone lies under a tap on the board, and the area stops in the frame that brings the tap.
TEST_F(HudTest, ATapOnTheBoardReachesTheTouchZoneAloneAndStrikesAtOnce) {
    StartArenaWithHud({.EasyWave = "Triangle/mushroom/3/2"});
    // The points are in canvas units from the middle of the screen, so they are divided down to
    // world units before the camera turns them into pixels. They are spread over the board, with
    // monsters on it, to show that no picture there catches the ray.
    for (const Vec2 canvas : {Vec2(0, -200), Vec2(-300, 300), Vec2(350, -450), Vec2(0, 650)}) {
        const std::vector<Ref<Graphic>> hits = RayCast(Camera::WorldToScreen(canvas / CanvasUnitsPerWorldUnit));
        ASSERT_EQ(hits.size(), 1u) << canvas.x << " " << canvas.y << ": " << hits.front()->GetNode().Path();
        EXPECT_EQ(hits.front()->GetNode().Tag, BattleTags::TouchZone);
    }
    const Node& area = _controller->GetWeaponShapes().Current().GetNode();
    Tap({0, -200});
    EXPECT_FALSE(_controller->FSM().IsIn<GameStateRotating>());
    // The angle is read after the frame that handled the tap. If the area stopped a frame late,
    // the three further frames would turn it away from this value.
    const float stoppedAt = area.LocalRotation();
    Step(3);
    EXPECT_FLOAT_EQ(area.LocalRotation(), stoppedAt);
    // The strike must also play out and hand the turn back, not merely leave the turning state.
    RunToHeroTurn();
}

TEST_F(HudTest, ATapOnTheHudDoesNotStrike) {
    StartArenaWithHud({});
    TapNamed("PauseButton");
    // The pause opens while the hero's turn stays as it was, and "confirmed" is missing from the
    // notes: the button kept the tap from the touch zone below.
    EXPECT_TRUE(_controller->FSM().IsIn<GameStateRotating>());
    EXPECT_EQ(Messages.Take(), "paused");
}

// The back key takes back what it opened one screen at a time: under the abandon popup the pause screen is still open,
// and it must not be stacked again.
TEST_F(HudTest, TheBackKeyPausesAndThenClosesTheQuitQuestionAndThePauseOneAtATime) {
    StartArenaWithHud({});
    PressEscape();
    ASSERT_TRUE(RunUntil([this] { return UIMenuStack::Instance().Peek() == &_hud->PausePanel(); }));
    EXPECT_EQ(Messages.Take(), "paused");
    // The waits of 0.4 s give a screen time to finish opening or closing before the next key or
    // tap.
    RunFor(0.4f);
    TapNamed("Quit");
    ASSERT_TRUE(RunUntil([] { return bool(UIMenuStack::Instance().Peek()->GetNode().Get<UIAbandonGamePopup>()); }));
    RunFor(0.4f);
    PressEscape();
    ASSERT_TRUE(RunUntil([this] { return UIMenuStack::Instance().Peek() == &_hud->PausePanel(); }));
    RunFor(0.4f);
    // The pause screen is in the stack just once, and no note was taken since the first: going
    // back from the question neither paused again nor resumed.
    EXPECT_EQ(UIMenuStack::Instance().Count(), 1);
    EXPECT_EQ(Messages.Take(), "");

    PressEscape();
    ASSERT_TRUE(RunUntil([] { return UIMenuStack::Instance().Count() == 0; }));
    EXPECT_EQ(Messages.Take(), "resumed");
    RunFor(0.4f);
    // Once the stack is empty, the same key starts the round anew and pauses again.
    PressEscape();
    EXPECT_EQ(Messages.Take(), "paused");
}

TEST_F(HudTest, AbandoningSendsTheMapBackOneStageInAWorldNotCompleted) {
    StartArenaWithHud({.LevelIndex = 4});
    // The flag tells whether the world is completed. Leaving stage index 4 sends the map to 3 if
    // it is not and leaves it at 4 if it is; the stage last played is 4 in the first case as well.
    const MiniMapState state = UIAbandonGamePopup::AbandonState(_controller->State(), 4, false);
    EXPECT_EQ(state.NextLevelIndex, 3);
    EXPECT_EQ(state.LastLevelPlayedIndex, 4);
    EXPECT_FALSE(state.CanReceiveToken);
    EXPECT_EQ(state.KingTokenAmount, GetPlayer().WorldManager().GetKingTokenAmount());
    EXPECT_EQ(UIAbandonGamePopup::AbandonState(_controller->State(), 4, true).NextLevelIndex, 4);

    PressEscape();
    ASSERT_TRUE(RunUntil([this] { return UIMenuStack::Instance().Peek() == &_hud->PausePanel(); }));
    TapNamed("Quit");
    ASSERT_TRUE(RunUntil([] { return bool(FindNamed("Cancel")); }));
    // The popup is reached through the parent of its Cancel button, and its message is read from
    // there.
    const Ref<Node> popup = FindNamed("Cancel")->Parent();
    EXPECT_THAT(popup->FindDescendant("Message")->Get<Text>()->GetText(),
                testing::HasSubstr("you will be sent to the previous level!"));
}

TEST_F(HudTest, WeaponsSwitchOnPressAndStrikeWhenPressedAgain) {
    StartArenaWithHud({}, {"weaponSword", "weaponHammer"});
    UIGameWeaponSelector& bar = _hud->WeaponSelector();
    // The bar slides in, and its pivot reaches 0 when it is in place. A tap before that would aim
    // at a button still on its way.
    ASSERT_TRUE(RunUntil([&] { return bar.GetNode().Pivot().y == 0; }, 1));
    Messages.Take();
    TapNamed("WeaponButton1");
    EXPECT_EQ(Messages.Take(), "selected:new");
    EXPECT_EQ(_controller->GetHero().GetCurrentWeapon(), bar.Buttons()[1]->GetWeapon());
    RunFor(0.3f);
    // After 0.3 s the chosen button's background has grown to 1.25 and the former one is back at
    // 1.
    EXPECT_FLOAT_EQ(bar.Buttons()[1]->GetNode().FindChild("Background")->LocalScale().x, 1.25f);
    EXPECT_FLOAT_EQ(bar.Buttons()[0]->GetNode().FindChild("Background")->LocalScale().x, 1);

    // Pressing the weapon already in hand strikes only if the player's setting allows it. Switched
    // off, the press leaves no note at all, not even a selection.
    GetPlayer().SettingsManager().SetAttackWithButtonEnabled(false);
    TapNamed("WeaponButton1");
    EXPECT_EQ(Messages.Take(), "");
    GetPlayer().SettingsManager().SetAttackWithButtonEnabled(true);
    TapNamed("WeaponButton1");
    EXPECT_EQ(Messages.Take(), "confirmed");
}

// A list shorter than the bar leaves the other slots empty, and an emptied slot selects nothing any more.
TEST_F(HudTest, MissingAndEmptiedWeaponsAreEmptySlots) {
    StartArenaWithHud({}, {"weaponSword", "weaponHammer"});
    UIGameWeaponSelector& bar = _hud->WeaponSelector();
    WeaponData* sword = bar.Buttons()[0]->GetWeapon();
    bar.UpdateWeapons({sword});
    // Slot 1 held the hammer and must be cleared, while slot 2 was empty from the beginning. Both
    // have to end up the same.
    EXPECT_TRUE(bar.Buttons()[1]->Empty());
    EXPECT_TRUE(bar.Buttons()[2]->Empty());
    Messages.Take();
    TapNamed("WeaponButton1");
    EXPECT_EQ(Messages.Take(), "");
    EXPECT_EQ(_controller->GetHero().GetCurrentWeapon(), sword);
}

TEST_F(HudTest, ALevelWithOneMainQuestAndNoBonusHidesTheirBoxes) {
    StartArenaWithHud({.MainQuests = "mushroom/99", .SecondaryQuest = ""});
    EXPECT_TRUE(FindNamed("MainQuest1"));
    EXPECT_FALSE(FindNamed("MainQuest2"));
    EXPECT_FALSE(FindNamed("SecondaryQuest"));
}

// The quests' highlight, a red made for paper, would sink into the plum panel; the HUD's boxes pick it out in their
// own.
TEST_F(HudTest, TheQuestWordsKeepTheirHighlightInAColourThatReadsOnThePanel) {
    StartArenaWithHud({.MainQuests = "mushroom/9"});
    const std::string words = FindNamed("MainQuest1")->FindDescendant("Name")->Get<Text>()->GetText();
    // The text is read with its markup, since the colour tag around the 9 is what matters. The
    // second check makes sure that the paper's colour was replaced and not merely joined by the
    // new one.
    EXPECT_THAT(words, testing::HasSubstr("<color=#ff8fa3>9</color>"));
    EXPECT_THAT(words, testing::Not(testing::HasSubstr(Quest::SpecialColor)));
}

TEST_F(HudTest, TheLastTurnBannerHoldsTheRoundForASecondAndAHalf) {
    StartArenaWithHud({});
    // With no banner started, the animation already counts as over, so a round that has none is
    // not held up.
    EXPECT_TRUE(_hud->IsLevelLastTurnAnimOver());
    _hud->StartLastTurnAnim();
    RunFor(1.4f);
    EXPECT_FALSE(_hud->IsLevelLastTurnAnimOver());
    RunFor(0.2f);
    EXPECT_TRUE(_hud->IsLevelLastTurnAnimOver());
    EXPECT_FALSE(TextNamed("LevelStateText")->IsEnabled());
}

TEST_F(HudTest, TwoRubyDropsSlideTheCounterInOnceAndOutTwoSecondsAfterTheFirst) {
    StartArenaWithHud({});
    const Ref<Node> counter = _hud->GetNode().FindDescendant("RubyBarIngame");
    const float parked = counter->AnchoredPosition().x;
    _controller->Events().LootDropEvent.Raise(Vec3(0), "lootRuby");
    RunFor(1);
    const float shown = counter->AnchoredPosition().x;
    EXPECT_GT(shown, parked + 100);
    _controller->Events().LootDropEvent.Raise(Vec3(0), "lootRuby");
    RunFor(1.4f);
    // This is 1 + 1.4 = 2.4 s after the first drop. Had the second drop started the two seconds
    // again, the counter would stay until 3 s and still be in view.
    EXPECT_FLOAT_EQ(counter->AnchoredPosition().x, parked);
}

// The quests tutorial turns its pages one press at a time, NEXT to OK, and leaves when it is done.
TEST_F(HudTest, TheQuestsTutorialTurnsItsPagesAndGoes) {
    StartArenaWithHud({});
    bool ended = false;
    _controller->Events().GameStateMessageEvent.Subscribe(
        &_listener, [&](const GameStateMessage& message) { ended |= message.Is<TutorialEnded>(); });
    _hud->ShowTutorial(TutorialType::InGameQuests);
    // The tutorial counts as completed as soon as it is shown, before any page is turned.
    EXPECT_TRUE(GetPlayer().TutorialManager().IsTutorialCompleted(TutorialType::InGameQuests));
    std::vector<std::string> labels;
    // The limit of ten pages keeps a tutorial that never ends from looping for ever; five are
    // expected.
    for (int page = 0; page < 10 && !ended; ++page) {
        ASSERT_TRUE(RunUntil([] { return FindNamed("TutorialNext") && UIMenuStack::Instance().Count() == 1; }, 2));
        RunFor(0.3f);
        labels.push_back(FindNamed("TutorialNext")->FindChild("Label")->Get<Text>()->GetText());
        // Two taps in a row must turn a single page. If the second one counted too, a page would
        // be missing from the labels below.
        TapNamed("TutorialNext");
        TapNamed("TutorialNext");
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"NEXT", "NEXT", "NEXT", "NEXT", "OK"}));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(RunUntil([] { return !FindNamed("BGMask"); }, 2));
}

// The banner is in place after 0.25 s, leaves from 1.75 s to 2 s, and the HUD is in a quarter of a second later.
TEST_F(HudTest, ABossBannerCrossesTheScreenBeforeTheHudComesIn) {
    StartArenaWithHud({});
    int moves = 0;
    App::Instance().GetMenuEvents().BossBannerMovedEvent.Subscribe(&_listener, [&] { ++moves; });
    const Ref<Node> banner = _hud->GetNode().FindDescendant("BossBattleBox");
    const Ref<Node> topBar = _hud->GetNode().FindDescendant("LevelTopBar");
    // The places at rest are read before PrepareTransition, which moves the parts away for their
    // entrance.
    const float restX = banner->AnchoredPosition().x;
    const float restY = topBar->AnchoredPosition().y;
    _hud->PrepareTransition();
    _hud->GetNode().FindDescendant("IntroPanel")->Get<UIGameIntroPanel>()->StartAnim(true);
    RunFor(0.3f);
    EXPECT_NEAR(banner->AnchoredPosition().x, restX, 1);
    RunFor(1.8f);
    EXPECT_LT(banner->AnchoredPosition().x, restX - 1000);
    // At 0.3 + 1.8 = 2.1 s the banner has left to the side, but the top bar is still on its way
    // down; at 2.4 s, past 2 + 0.25, it rests exactly where it was.
    EXPECT_GT(topBar->AnchoredPosition().y, restY + 1);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(topBar->AnchoredPosition().y, restY);
    // The event is raised twice, for the way in and for the way out.
    EXPECT_EQ(moves, 2);
}

// Brings up the weapon bar, a combo and the ruby counter together, so that one picture shows many
// of the HUD's parts. With no folder set it still checks that both shapes of the screen can be
// drawn.
TEST_F(HudTest, Pictures) {
    StartArenaWithHud({.MainQuests = "mushroom/10,woodlog/3", .EasyWave = "Triangle/mushroom/3/2"},
                      {"weaponSword", "weaponHammer", "weaponBow"});
    _hud->ShowWeaponsMenu();
    _controller->Events().ComboUpdatedEvent.Raise(3);
    _controller->Events().LootDropEvent.Raise(Vec3(0), "lootRuby");
    RunFor(0.5f);
    Draw({1080, 1920}, "hud");
    Draw({1080, 2520}, "hud");
}

// A boost rides on the weapon in hand and follows the selection; a second one takes its place; a used one goes.
TEST_F(HudTest, BoostsRideOnTheWeaponInHandAndGoWhenUsed) {
    BoostManager& boosts = GetPlayer().GetBoostManager();
    // The boosts are in the player's slots before the fight starts, so the HUD's slots are filled
    // when it comes up.
    boosts.AddBoost(0, "lootBoostDoubleShape");
    boosts.AddBoost(1, "lootBoostAttackBonus");
    StartArenaWithHud({}, {"weaponSword", "weaponHammer", "weaponBow"});
    UIGameWeaponSelector& bar = _hud->WeaponSelector();
    UIGameBoostSelector& slots = bar.BoostSelector();
    const auto& weapons = bar.Buttons();
    ASSERT_TRUE(RunUntil([&] { return bar.GetNode().Pivot().y == 0; }, 1));
    TapNamed("WeaponButton2");
    slots.OnBoostClicked(slots.Boosts()[0]);
    // A weapon button remembers the slot of the boost riding on it, and -1 stands for none. Boost
    // 0 joins weapon 2, as that one is in hand, and moves to weapon 0 when the selection does.
    EXPECT_EQ(weapons[2]->BoostSlotIndex, 0);
    TapNamed("WeaponButton0");
    EXPECT_EQ(weapons[0]->BoostSlotIndex, 0);
    EXPECT_EQ(weapons[2]->BoostSlotIndex, -1);
    EXPECT_TRUE(slots.Boosts()[0]->IsEquipped());

    slots.OnBoostClicked(slots.Boosts()[1]);
    // Weapon 0 stays in hand, and its boost changes from slot 0 to slot 1. The buttons, the slots
    // and the player's data must all tell of the same change.
    EXPECT_EQ(weapons[0]->BoostSlotIndex, 1);
    EXPECT_FALSE(slots.Boosts()[0]->IsEquipped());
    EXPECT_EQ(boosts.GetEquippedSlotIndex("lootBoostAttackBonus"), 1);
    EXPECT_EQ(boosts.GetEquippedSlotIndex("lootBoostDoubleShape"), -1);

    // Using up the boost through the player's data alone must empty the slot and free the weapon,
    // with no call to the HUD.
    boosts.ConsumeBoost(1);
    EXPECT_TRUE(slots.Boosts()[1]->IsEmpty());
    EXPECT_EQ(weapons[0]->BoostSlotIndex, -1);
}

// The arrow of slot 1 shows until that weapon is pressed, and then the arrow of slot 2 at the next turn.
TEST_F(HudTest, TheWeaponArrowsPointAtTheOtherWeaponsOneAfterTheOther) {
    StartArenaWithHud({}, {"weaponSword", "weaponHammer", "weaponBow"});
    // The arrows are shown and hidden by their opacity, so the nodes can be found either way and
    // the alpha tells which one is in sight.
    const auto alpha = [this](const char* arrow) {
        return _hud->GetNode().FindDescendant(arrow)->FindChild("Arrow")->Get<Image>()->Alpha();
    };
    EXPECT_EQ(alpha("TutorialArrow1"), 1);
    EXPECT_EQ(alpha("TutorialArrow2"), 0);
    RunFor(0.3f);
    TapNamed("WeaponButton1");
    EXPECT_EQ(alpha("TutorialArrow1"), 0);
    EXPECT_TRUE(GetPlayer().TutorialManager().IsTutorialCompleted(TutorialType::WeaponSelection1));
    // Hiding the weapons and showing them again stands for the change of turns, on which the next
    // arrow appears.
    _hud->HideWeapons(true);
    _hud->ShowWeaponsMenu();
    EXPECT_EQ(alpha("TutorialArrow2"), 1);
}

TEST_F(HudTest, TheSpecialPowerBarFillsOutOfSight) {
    StartArenaWithHud({});
    const Ref<Node> bar = _hud->GetNode().FindDescendant("SpecialPowerBar");
    EXPECT_FALSE(bar->IsActiveSelf());
    // The bar's node is inactive, yet its text and slider must follow the points. With 10 points
    // it is full: the slider is at 1 and the text says that the power is ready.
    _controller->State().SetSpecialPowerCurrentPoints(5);
    RunFor(0.5f);
    _controller->State().SetSpecialPowerCurrentPoints(10);
    RunFor(0.5f);
    EXPECT_EQ(bar->FindChild("ProgressText")->Get<Text>()->GetText(), UISpecialPowerBar::ReadyText);
    EXPECT_FLOAT_EQ(bar->FindChild("Progress")->Get<Slider>()->Value(), 1);
}

// Skipping asks first; confirmed, even twice, it closes the level as a win.
TEST_F(HudTest, TheSkipButtonEndsTheLevelOnceConfirmed) {
    StartArenaWithHud({.MainQuests = "mushroom/1"});
    // The quests are forced to completion first, because the state settles the level by them; the
    // HUD's box must then show its check, an empty amount and a full bar.
    for (const auto& quest : _controller->State().MainQuests()) quest->ForceComplete();
    _controller->State().MaybeSetLevelCompleted();
    const Ref<Node> questBox = FindNamed("MainQuest1");
    EXPECT_TRUE(questBox->FindDescendant("Check")->IsActive());
    EXPECT_EQ(questBox->FindDescendant("Amount")->Get<Text>()->GetText(), "");
    EXPECT_FLOAT_EQ(questBox->FindDescendant("Bar")->Get<Slider>()->Value(), 1);
    _hud->ShowSkipButton();
    RunFor(0.3f);
    // Both the HUD and the popup have a SkipButton, so the popup's own is looked for below the
    // popup itself. The answer is null while no popup exists, which lets the callers wait for it.
    const auto popupButton = [](const char* name) {
        const auto popup = Scenes::FindComponent<UIMainQuestCompletedPopup>();
        return popup ? popup->GetNode().FindDescendant(name) : nullptr;
    };
    TapNamed("SkipButton");
    ASSERT_TRUE(RunUntil([&] { return bool(popupButton("Close")); }, 1));
    RunFor(0.3f);
    // Closing the popup is a refusal, so the level must still be running half a second later, and
    // the button must be able to ask again.
    TapNode(popupButton("Close"));
    RunFor(0.5f);
    EXPECT_FALSE(_controller->State().HasGameEnded);
    TapNamed("SkipButton");
    RunFor(0.5f);
    const Ref<Node> confirm = popupButton("SkipButton");
    // The second tap falls on a popup that has already been confirmed and must change nothing: the
    // level is over and counts as won.
    TapNode(confirm);
    TapNode(confirm);
    EXPECT_TRUE(_controller->State().HasGameEnded);
    EXPECT_TRUE(_controller->State().IsLevelWin());
}

TEST_F(HudTest, TheDebugTextShowsTheLevelsTuningOnlyForDevelopers) {
    StartArenaWithHud({});
    EXPECT_FALSE(FindNamed("DebugHUD"));
    // The flag is static and is read while the level starts, hence the second start with it on. It
    // is put back right after, before any check can end the case, so that it does not leak into
    // others.
    DebugHUD::ShowDebugHUD = true;
    StartArenaWithHud({});
    DebugHUD::ShowDebugHUD = false;
    const Ref<Node> label = FindNamed("DebugHUD");
    ASSERT_TRUE(label);
    // The sheet gives 2 for both spawn layers, and the text shows them as 3.
    EXPECT_THAT(label->Get<Text>()->GetText(),
                testing::HasSubstr("Max (easy) monster: 6\nMax (hard) monster: 6\nLayer Min: 3\nLayer Max: 3"));
}

// Only for looking at: each screen of the HUD at 9:16 and 9:21.
TEST_F(HudTest, ScreensPictures) {
    if (!std::getenv("PELROOK_TEST_PICTURES")) GTEST_SKIP() << "Set PELROOK_TEST_PICTURES to see them";
    StartArenaWithHud({}, {"weaponSword", "weaponHammer", "weaponBow"});
    // Takes one state of the screen in both shapes. The name is the same for both, as Draw adds
    // the size to the file's name.
    const auto both = [this](const std::string& name) {
        Draw({1080, 1920}, name);
        Draw({1080, 2520}, name);
    };
    _hud->ShowSkipButton();
    _hud->StartLastTurnAnim();
    RunFor(0.4f);
    both("hud-lastturn-skip");
    // With the 0.4 s before, 1.9 s have passed, so the last-turn banner of 1.5 s is gone before
    // the intro begins.
    RunFor(1.5f);

    _hud->PrepareTransition();
    _hud->GetNode().FindDescendant("IntroPanel")->Get<UIGameIntroPanel>()->StartAnim(true);
    RunFor(0.7f);
    both("hud-boss");
    // Together with the 0.7 s before the picture this makes 2.7 s, enough for the boss banner to
    // leave and the HUD to come back.
    RunFor(2);

    PressEscape();
    RunFor(0.5f);
    both("hud-pause");
    TapNamed("Quit");
    RunFor(0.5f);
    both("hud-abandon");
    TapNamed("Cancel");
    RunFor(0.5f);
    TapNamed("Resume");
    RunFor(0.5f);

    _hud->ShowTutorial(TutorialType::InGameBoss);
    RunFor(0.5f);
    both("hud-tutorial-boss");
    TapNamed("TutorialNext");
    RunFor(0.5f);
    _hud->ShowTutorial(TutorialType::InGameQuests);
    // One round for each of the tutorial's five pages. The last tap presses OK and closes it, and
    // the second after the loop clears the screen for the victory banner.
    for (int page = 0; page < 5; ++page) {
        RunFor(0.5f);
        both(fmt::format("hud-tutorial-quests{}", page + 1));
        TapNamed("TutorialNext");
    }
    RunFor(1);
    _hud->ShowVictoryBanner();
    RunFor(0.5f);
    both("hud-victory");
}

}  // namespace
}  // namespace pelrook
