#include "battle/RulesTest.h"
#include "battle/loot/LootDropManager.h"
#include "player/events/GameEvents.h"
#include "player/rewards/Rewards.h"

namespace pelrook {
namespace {

class LootItemsTest : public RulesTest {
protected:
    void DropHeart(int healing) {
        Game().GetLootDropManager().DropReward(std::make_shared<RewardLife>(healing, 1), 1, Vec3(1, 1, 0));
    }

    const std::vector<Ref<LootDrop>>& Items() const { return Game().GetLootDropManager().Items(); }
};

// However often it is asked to, a heart heals once and is gone.
TEST_F(LootItemsTest, AHeartIsCollectedOnceAndHeals) {
    StartArena();
    GetHero().TakeDamage({.Damage = 8, .Type = AttackType::Underwater, .IgnorePushBack = true});
    int pickups = 0;
    Game().Events().LootPickupEvent.Subscribe(&Game(), [&](const std::string&, const auto&) { ++pickups; });
    DropHeart(5);
    ASSERT_EQ(Items().size(), 1u);
    const Ref<LootDrop> heart = Items().front();

    heart->ForceCollect();
    heart->ForceCollect();
    EXPECT_TRUE(Items().empty());
    RunFor(0.2f);
    heart->ForceCollect();
    RunFor(1);
    EXPECT_EQ(pickups, 1);
    EXPECT_EQ(GetHero().HP(), GetHero().HPMax() - 3);
    EXPECT_FALSE(heart);
}

// It lies through three round starts, blinking in the last of them, and shrinks away at the fourth.
TEST_F(LootItemsTest, AHeartLeftLyingExpiresAtTheFourthRoundStart) {
    StartArena();
    DropHeart(5);
    RunFor(1);
    const Ref<LootDrop> heart = Items().front();
    for (int round = 1; round <= 3; ++round) Game().Events().RoundStartedEvent.Raise(round);
    RunFor(1);
    EXPECT_TRUE(heart);
    EXPECT_EQ(Items().size(), 1u);
    Game().Events().RoundStartedEvent.Raise(4);
    EXPECT_TRUE(Items().empty());
    RunFor(1);
    EXPECT_FALSE(heart);
    EXPECT_EQ(GetHero().HP(), GetHero().HPMax());
}

}  // namespace
}  // namespace pelrook
