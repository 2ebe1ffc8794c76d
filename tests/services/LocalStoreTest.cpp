/*
 * Plays purchases through the local store's sheet and checks the ruby balance after kills,
 * refusals, double taps and repeated announcements. Each Start ends the running game as a kill
 * does and boots the same data folder, so a purchase that was cut short has to be completed from
 * what was stored. The fault setting decides how the store answers.
 */
#include "app/App.h"
#include "common/events/AppEvents.h"
#include "engine/platform/Files.h"
#include "player/shop/InAppManager.h"
#include "services/ServicesTest.h"
#include "support/Journal.h"
#include "ui/meta/services/UINotEnoughLootPopup.h"

namespace pelrook {
namespace {

class LocalStoreTest : public ServicesTest {
protected:
    static constexpr int PackRubies = 160;

    LocalStoreTest() { Start(); }

    void OpenSheet() {
        InAppManager::Instance().BuyProduct("com.kavro.pelrook.rubies1a");
        Game->Wait(0.3f);
        // A failed assertion leaves only this method, and the calling test goes on.
        ASSERT_TRUE(Game->IsVisible(Target::Text("No money is charged.")));
    }
};

TEST_F(LocalStoreTest, AConfirmedPurchaseArrivesExactlyOnceWheneverTheGameIsKilled) {
    int rubies = Balance("lootRuby");
    for (const char* fault : {"None", "Stall"}) {
        // Eight purchases in all, killed from right after the tap to 30 frames later, so that the
        // kill falls before, during and after the grant.
        for (const int frames : {0, 1, 2, 30}) {
            SCOPED_TRACE(fmt::format("{}, killed after {} frames", fault, frames));
            OpenSheet();
            // Set once the sheet is open, so the fault meets the purchase and not the opening.
            Set("Faults.Store", fault);
            Game->Tap("Buy");
            Game->Step(frames);
            // Lifted before the restart, or the next boot would meet the fault as well.
            Set("Faults.Store", "None");
            Start();
            // The expected balance is a running total, 160 more for each pass and 1280 after
            // eight, so a late second payment shows in the pass after it.
            EXPECT_EQ(Balance("lootRuby"), rubies += PackRubies);
        }
    }
    // One more start with nothing bought: the last purchase must not be paid again.
    Start();
    EXPECT_EQ(Balance("lootRuby"), rubies);
}

// A kill after the grant's save and before the store has cleared what it owes leaves the purchase to be announced
// again, and the next start knows it by its transaction.
TEST_F(LocalStoreTest, APurchaseAnnouncedAgainAfterItsGrantWasSavedIsNotPaidTwice) {
    const int rubies = Balance("lootRuby");
    OpenSheet();
    const std::filesystem::path owed = Files::DataFolder() / "purchases-owed.txt";
    Set("Faults.Store", "Stall");
    Game->Tap("Buy");
    Game->Step(2);
    const std::string owing = Files::Read(owed).value_or("");
    ASSERT_THAT(owing, testing::StartsWith("com.kavro.pelrook.rubies1a "));
    Set("Faults.Store", "None");
    Start();
    ASSERT_EQ(Balance("lootRuby"), rubies + PackRubies);
    ASSERT_EQ(Files::Read(owed), "");
    // Puts back the record that the store had cleared, which is the state such a kill leaves.
    ASSERT_TRUE(Files::Write(owed, owing));
    Start();
    EXPECT_EQ(Balance("lootRuby"), rubies + PackRubies);
    EXPECT_EQ(Files::Read(owed), "");
    EXPECT_THAT(GetPlayer().ToJson(), testing::Not(testing::HasSubstr("dlvd")));
}

TEST_F(LocalStoreTest, ARefusalGivesNothingAndLeavesTheStoreOpenAndADoubleTapBuysOnce) {
    const int rubies = Balance("lootRuby");
    Journal journal;
    App::Instance().Events().InAppPurchaseFailedEvent.Subscribe(
        nullptr, [&](const std::string& text) { journal.Note(text.substr(0, text.find('\n'))); });
    const auto answer = [&](const char* first, const char* second) {
        OpenSheet();
        Game->Tap(first);
        Game->Tap(second);
        Game->Wait(0.5f);
        return journal.Take();
    };
    // The second tap must find nothing left to buy, so one outcome is noted. A successful purchase
    // notes nothing, as only failures are subscribed to.
    EXPECT_EQ(answer("Cancel", "Buy"), "Purchase cancelled.");
    Set("Faults.Store", "Fail");
    EXPECT_EQ(answer("Buy", "Buy"), "Payment has been declined.");
    Set("Faults.Store", "None");
    EXPECT_EQ(answer("Buy", "Buy"), "");
    EXPECT_EQ(Balance("lootRuby"), rubies + PackRubies);
}

TEST_F(LocalStoreTest, TheMissingLootPopupContinuesOnlyThroughItsShopButton) {
    Journal journal;
    for (const char* button : {"Close", "Shop"}) {
        UINotEnoughLootPopup::Create("lootRuby", {nullptr, journal.Noting(button)})->Show();
        Game->Until(Target::Text("Want more Rubies? Visit the shop!"), 1);
        Game->Tap(button);
        Game->Wait(1);
    }
    // Both popups got a callback, so a single note proves that Close did not run its own.
    EXPECT_EQ(journal.Take(), "Shop");
}

}  // namespace
}  // namespace pelrook
