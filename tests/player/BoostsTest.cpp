/*
 * Tests the three boost slots of a player: filling, consuming, equipping, resetting and saving
 * them. Each step reaches the manager through Boosts(), whose first call subscribes two listeners
 * that write to a shared journal, "+id@slot" for an added boost and "-id@slot" for a consumed one.
 * Refused calls leave no entry there and are checked through the warnings. A slot's mark as
 * equipped is kept apart from its content, and much of what is tested follows from that.
 */
#include "engine/core/Strings.h"
#include "player/heroes/BoostManager.h"
#include "support/Journal.h"
#include "support/PlayerTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* Bonus = "lootBoostAttackBonus";
constexpr const char* Double = "lootBoostDoubleAttack";
constexpr const char* Shape = "lootBoostDoubleShape";

class BoostsTest : public PlayerTest {
protected:
    Journal Heard;

    BoostManager& Boosts() {
        BoostManager& boosts = GetPlayer().GetBoostManager();
        // Subscribes on the first call only, since the tests call Boosts() for nearly each step
        // and an event should be noted once.
        if (!_isListening) {
            _isListening = true;
            boosts.Events.BoostAddedEvent.Subscribe(
                &boosts, [this](const std::string& id, int slot) { Heard.Note(fmt::format("+{}@{}", id, slot)); });
            boosts.Events.BoostConsumedEvent.Subscribe(
                &boosts, [this](const std::string& id, int slot) { Heard.Note(fmt::format("-{}@{}", id, slot)); });
        }
        return boosts;
    }

private:
    bool _isListening = false;
};

TEST_F(BoostsTest, AnEquippedSlotKeepsItsBoostAndItsMarkOutlastsTheBoost) {
    Boosts().AddBoost(0, Bonus);
    Boosts().AddBoost(1, Double);
    Boosts().AddBoost(1, Shape);
    Boosts().AddBoost(2, Bonus);
    EXPECT_EQ(Boosts().GetEquippedSlotIndex(Bonus), -1);
    Boosts().Equip(2);
    Boosts().AddBoost(2, Double);
    EXPECT_EQ(Boosts().GetEquippedSlotIndex(Bonus), 2);
    Boosts().Equip(0);
    // Slots 0 and 2 both hold the bonus and are both marked now; the lower one is reported.
    EXPECT_EQ(Boosts().GetEquippedSlotIndex(Bonus), 0);

    Boosts().ConsumeBoost(0);
    EXPECT_EQ(Boosts().GetEquippedSlotIndex(Bonus), 2);
    // Slot 0 is empty but still marked, so this try is refused, and the same call goes through
    // after Unequip(0). Hence one "+" for the shape at slot 0 and two warnings, the other being
    // for slot 2.
    Boosts().AddBoost(0, Shape);
    Boosts().Unequip(0);
    Boosts().AddBoost(0, Shape);
    EXPECT_THAT(Boosts().GetBoosts(), ElementsAre(Shape, Shape, Bonus));
    EXPECT_EQ(Heard.Take(), fmt::format("+{0}@0 +{1}@1 +{2}@1 +{0}@2 -{0}@0 +{2}@0", Bonus, Double, Shape));
    EXPECT_THAT(TakeWarnings(), ElementsAre("AddBoost failed. Trying to replace an equipped boost",
                                            "AddBoost failed. Trying to replace an equipped boost"));

    // Falling back a stage empties the slots and leaves the marks.
    Boosts().ResetAllBoost();
    EXPECT_THAT(Boosts().GetBoosts(), ElementsAre("", "", ""));
    Boosts().AddBoost(2, Double);
    EXPECT_EQ(Heard.Take(), "");
}

TEST_F(BoostsTest, SlotsThatDoNotExistOrHoldNothingAreRefused) {
    for (const int slot : {-1, 3}) {
        Boosts().AddBoost(slot, Bonus);
        Boosts().ConsumeBoost(slot);
        Boosts().Equip(slot);
        Boosts().Unequip(slot);
    }
    // Slot 1 exists but is empty, which has a warning of its own.
    Boosts().ConsumeBoost(1);
    EXPECT_EQ(Heard.Take(), "");
    EXPECT_THAT(Boosts().GetBoosts(), ElementsAre("", "", ""));
    EXPECT_THAT(TakeWarnings(),
                ElementsAre("Invalid boost index", "Invalid boost index", "Can't equip boost. Invalid index = -1",
                            "Can't un-equip boost. Invalid index = -1", "Invalid boost index", "Invalid boost index",
                            "Can't equip boost. Invalid index = 3", "Can't un-equip boost. Invalid index = 3",
                            "Player is consuming an invalid boost at index 1"));
}

TEST_F(BoostsTest, TheSlotsAreSavedAndTheMarksAreNot) {
    Boosts().AddBoost(1, Shape);
    Boosts().Equip(1);
    Restart();
    EXPECT_THAT(Boosts().GetBoosts(), ElementsAre("", Shape, ""));
    EXPECT_EQ(Boosts().GetEquippedSlotIndex(Shape), -1);

    // A saved inventory of another length still has three slots.
    const std::string saved = GetPlayer().ToJson();
    const std::string slots = R"("BoostsInventory":[)";
    // Cuts just after the opening bracket and resumes at the first closing one, so only the list's
    // content is replaced; this works because no id contains a bracket. Slot 2 must be usable
    // whether the list was too long or too short.
    const size_t start = saved.find(slots) + slots.size();
    for (const std::string list : {R"("a","b","c","d")", R"("a")"}) {
        StartFrom(saved.substr(0, start) + list + saved.substr(saved.find(']', start)));
        Boosts().AddBoost(2, Double);
        EXPECT_EQ(Boosts().GetBoosts().at(0), "a");
        EXPECT_EQ(Boosts().GetBoosts().at(2), Double);
        EXPECT_THAT(TakeWarnings(), IsEmpty());
    }
}

}  // namespace
}  // namespace pelrook
