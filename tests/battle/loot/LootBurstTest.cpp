#include "battle/loot/LootDropManager.h"
#include "player/rewards/Rewards.h"
#include "support/BattleTest.h"

namespace pelrook {
namespace {

class LootBurstTest : public BattleTest {
protected:
    void Drop(const char* lootId, int amount) {
        Game().GetLootDropManager().DropReward(std::make_shared<RewardLoot>(LootProfile{lootId, amount}), 3,
                                               Vec3(1, 1, 0));
    }

    FakeLootBar& Bar(const char* name) { return *Scenes::Find(name)->Get<FakeLootBar>(); }
};

// Each picture flies to its counter, which learns of each and then of the last; the level keeps the whole amount.
TEST_F(LootBurstTest, CurrencyFliesToItsCounterAndIsGatheredOnArrival) {
    StartArena();
    Drop("lootRuby", 5);
    EXPECT_EQ(State().GetLootAmount("lootRuby"), 0);
    ASSERT_TRUE(RunUntil([&] { return State().GetLootAmount("lootRuby") == 5; }, 5));
    EXPECT_EQ(Bar("Ruby").Arrived.Take(), "3 3 3 all");
    EXPECT_THAT(TakeWarnings(), testing::Not(testing::Contains(testing::HasSubstr("no target"))));
}

// A scene without the counter's target, or a currency with no picture, loses nothing: it is gathered at once.
TEST_F(LootBurstTest, CurrencyWithNowhereToFlyIsGatheredAtOnce) {
    StartArena();
    Scenes::FindByTag("LootRubyTargetInGame")->Destroy();
    Step();
    Drop("lootRuby", 2);
    EXPECT_EQ(State().GetLootAmount("lootRuby"), 2);
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("no target")));
    EXPECT_EQ(Bar("Ruby").Arrived.Take(), "2 2 all");
}

}  // namespace
}  // namespace pelrook
