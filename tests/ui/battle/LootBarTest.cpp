/*
 * Drives the battle HUD's loot counters through the panel template, raising loot events on a bare
 * game state and reading back the text and icon positions. An in-battle counter takes a new amount
 * from the event but shows it after it is told that the flying pieces have landed, while the
 * results-style counter reacts to the event itself. Hops are checked by sampling the icon or the
 * running tweens between short waits, so the wait lengths are part of what is tested.
 */
#include "battle/GameState.h"
#include "engine/core/Clock.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"
#include "ui/battle/UILootBar.h"
#include "ui/battle/UIMenuGameHudPanel.h"

namespace pelrook {
namespace {

// The shipped HUD panel, fed by a level's state that the test raises by hand.
class LootBarTest : public EngineTest {
protected:
    // The members are initialised before this body runs, so State already exists when Init
    // receives it. The step afterwards lets a frame pass before a test looks at the bars.
    LootBarTest() {
        Panel = Instantiate<UIMenuGameHudPanel>("UI/Battle/GameHudPanel");
        Panel->Init(*State);
        Step();
    }

    // The time scale is static and outlives the fixture, so a test that slows the clock would
    // otherwise slow the tests after it.
    ~LootBarTest() override { Clock::SetTimeScale(1); }

    // Both lookups are dereferenced unchecked, so the name must belong to a node of the panel that
    // carries a UILootBar.
    Ref<UILootBar> Bar(std::string_view name) const { return Panel->GetNode().FindDescendant(name)->Get<UILootBar>(); }

    // Returns the text untrimmed, because leading blanks are part of what the tests compare.
    static std::string Shown(const Ref<UILootBar>& bar) {
        return bar->GetNode().FindDescendant("LootAmountText")->Get<Text>()->GetText();
    }

    static Ref<Node> Icon(const Ref<UILootBar>& bar) { return bar->LootIcon(); }

    const Ref<GameState> State = Node::Create("State")->Add<GameState>();
    Ref<UIMenuGameHudPanel> Panel;
};

TEST_F(LootBarTest, AmountsKeepThePatternsBlanks) {
    const Ref<UILootBar> bar = Bar("CoinsBar");
    // Each non-zero text holds exactly two blanks: 7 keeps both in front, 1234 has one in front
    // and one between its groups, and 1234567 uses both as separators. Digits beyond that pile up
    // in the first group, as in 1234 567 890. Zero is the exception and has no blanks.
    for (const auto& [amount, text] : std::vector<std::pair<int, std::string>>{{0, "0"},
                                                                               {7, "  7"},
                                                                               {999, "  999"},
                                                                               {1234, " 1 234"},
                                                                               {999999, " 999 999"},
                                                                               {1234567, "1 234 567"},
                                                                               {1234567890, "1234 567 890"}}) {
        bar->UpdateAmount(amount);
        EXPECT_EQ(Shown(bar), text);
    }
}

TEST_F(LootBarTest, TheCountersKnowTheirLootAndTheFlyingLootFindsThemByTag) {
    EXPECT_EQ(Bar("CoinsBar")->LootId(), "lootCoin");
    EXPECT_EQ(Bar("RubyBarIngame")->LootId(), "lootRuby");
    EXPECT_EQ(Bar("KTBar")->LootId(), "lootKingToken");
    EXPECT_EQ(Bar("RubyBar")->LootId(), "lootRuby");
    EXPECT_EQ(Scenes::FindByTag("LootCoinsInGameBar")->Get<ILootBar>(), Bar("CoinsBar"));
    EXPECT_EQ(Scenes::FindByTag("LootRubyInGameBar")->Get<ILootBar>(), Bar("RubyBarIngame"));
    EXPECT_EQ(Scenes::FindByTag("LootKingTokenInGameBar")->Get<ILootBar>(), Bar("KTBar"));
    // This tag sits on the icon node itself, unlike the three above, whose nodes carry the bar.
    EXPECT_EQ(Scenes::FindByTag("LootCoinsTargetInGame"), Icon(Bar("CoinsBar")));
    EXPECT_EQ(Icon(Bar("KTBar"))->Get<Image>()->GetSprite(), Resources::Load<Sprite>("UI/lootKingToken"));
    for (const Ref<UILootBar>& bar : {Bar("CoinsBar"), Bar("RubyBar")}) EXPECT_EQ(Shown(bar), "0");
}

TEST_F(LootBarTest, AnInBattleCounterWaitsForItsLootToArriveAndCountsOnTheWallClock) {
    const Ref<UILootBar> coins = Bar("CoinsBar");
    // Slows game time to a quarter, so a count that followed it would lag behind the waits below.
    Clock::SetTimeScale(0.25f);
    State->LootUpdatedEvent.Raise("lootRuby", 5);
    State->LootUpdatedEvent.Raise("lootCoin", 30);
    RunFor(0.1f);
    // The event alone must not change the text; the bar holds the 30 back until
    // OnAllLootParticleCollected.
    EXPECT_EQ(Shown(coins), "0");

    coins->OnAllLootParticleCollected();
    RunFor(0.05f);
    // stoi skips the leading blanks, and a value below 1000 has no inner blank that would cut the
    // parse short. A value strictly between 0 and 30 shows that the number climbs instead of
    // jumping.
    const int midway = std::stoi(Shown(coins));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 30);
    RunFor(0.2f);
    EXPECT_EQ(Shown(coins), "  30");
    // The ruby event was raised too, but this bar was never told that its pieces had arrived.
    EXPECT_EQ(Shown(Bar("RubyBarIngame")), "0");

    // The next drop counts on from there.
    State->LootUpdatedEvent.Raise("lootCoin", 1250);
    // The event carries the new total and not a gain: after 30 the bar ends at 1 250, not 1 280.
    coins->OnAllLootParticleCollected();
    RunFor(0.25f);
    EXPECT_EQ(Shown(coins), " 1 250");
}

TEST_F(LootBarTest, TheCounterThatFollowsAtOnceCountsAndHopsItsIconOnce) {
    const Ref<UILootBar> rubies = Bar("RubyBar");
    rubies->GetNode().SetActive(true);
    Step();
    // Taken before the events, so that it is the icon's position without a hop.
    const Vec3 rest = Icon(rubies)->LocalPosition();
    State->LootUpdatedEvent.Raise("lootRuby", 8);
    State->LootUpdatedEvent.Raise("lootRuby", 8);
    // Samples the icon in mid-hop. A much longer wait would find it back at rest and miss the
    // movement.
    RunFor(0.09f);
    EXPECT_GT(Icon(rubies)->LocalPosition().y, rest.y + 5);
    RunFor(0.2f);
    // The same total raised twice still reads 8, not 16, and the icon is back at rest, so the
    // second event queued no further hop.
    EXPECT_EQ(Shown(rubies), "  8");
    EXPECT_EQ(Icon(rubies)->LocalPosition(), rest);
    EXPECT_EQ(Shown(Bar("RubyBarIngame")), "0");
}

TEST_F(LootBarTest, EachPieceQueuesAHopAndTheLastOfADropClearsTheQueue) {
    const Ref<UILootBar> coins = Bar("CoinsBar");
    const Ref<Node> icon = Icon(coins);
    const Vec2 rest = icon->AnchoredPosition();

    // Three of five: the hops follow one another, a frame apart.
    for (int piece = 0; piece < 3; ++piece) coins->OnLootParticleReceived(5);
    // Still hopping at 0.5 s and done by 0.6 s, so three hops in a row take roughly 0.17 to 0.2 s
    // each. Hops that overlapped would have ended well before the first check.
    RunFor(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(coins));
    RunFor(0.1f);
    EXPECT_FALSE(Tweens::IsTweening(coins));
    EXPECT_EQ(icon->AnchoredPosition(), rest);
    // Delivers the last two of the five, so that the ten below begin a new drop, and the wait lets
    // the icon settle.
    for (int piece = 3; piece < 5; ++piece) coins->OnLootParticleReceived(5);
    RunFor(0.3f);

    // Ten of ten, one a frame: the tenth leaves only the hop that runs.
    for (int piece = 0; piece < 10; ++piece) {
        coins->OnLootParticleReceived(10);
        Step();
    }
    // Ten hops played in full would need over 1.6 s, so being still this soon after the tenth
    // piece proves that the waiting ones were dropped.
    RunFor(0.1f);
    EXPECT_FALSE(Tweens::IsTweening(coins));
    EXPECT_EQ(icon->AnchoredPosition(), rest);
    EXPECT_TRUE(TakeWarnings().empty());
}

TEST_F(LootBarTest, ALineOfTheResultsShowsItsLootAndAmount) {
    const Ref<UILootItem> item = Instantiate<UILootItem>("UI/LootItem");
    item->Init("lootRuby", 12);
    // The results line prints the plain number, without the two leading blanks that a counter
    // would show for 12.
    EXPECT_EQ(item->GetNode().FindDescendant("AmountText")->Get<Text>()->GetText(), "12");
    EXPECT_EQ(item->GetNode().FindDescendant("LootImage")->Get<Image>()->GetSprite(),
              Resources::Load<Sprite>("UI/lootRuby"));
}

}  // namespace
}  // namespace pelrook
