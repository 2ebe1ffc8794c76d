/*
 * Tests the way of a purchase from the store's event to the player's saved profile and back to the
 * store as a confirmation. A fake store raises the events and notes each call it receives, while
 * InAppManager holds a purchase until it has a player, grants it, has it saved and then confirms
 * it. Kill() and Restart() stand between the steps, so that the balances read afterwards come from
 * what was saved. The order of grant, save and confirmation is the point of most tests here:
 * confirming too early could lose a purchase, and granting without a record could pay it twice.
 */
#include "player/account/PlayerStatsManager.h"
#include "player/shop/InAppManager.h"
#include "player/shop/PlayerShopManager.h"
#include "support/HostileDisk.h"
#include "support/Journal.h"
#include "support/PlayerTest.h"

namespace pelrook {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const StoreProduct Rubies{"com.kavro.pelrook.rubies1a"};
const StoreProduct StarterPack{"com.kavro.pelrook.starterpack"};

struct FakeStore : IStore {
    Journal Calls;

    // False as though the game ended before the store had heard: it owes the purchase still.
    bool Clears = true;

    bool IsReady() const override { return true; }
    std::vector<StoreProduct> Products() const override { return {Rubies, StarterPack}; }
    void InitiatePurchase(const StoreProduct&) override { Calls.Note("buy"); }
    // The call is noted even when the answer is false, so the journal counts attempts and not
    // purchases that the store has cleared.
    bool ConfirmProcessed(const StoreProduct&) override {
        Calls.Note("confirm");
        return Clears;
    }
};

class StoreTest : public PlayerTest {
protected:
    // Held by the test as well as by the manager, so the journal and the Clears flag outlast a
    // Kill() and the same store can be handed to the next run.
    std::shared_ptr<FakeStore> Store = std::make_shared<FakeStore>();
    InAppManager& Purchases = InAppManager::Instance();

    StoreTest() { Purchases.SetStore(Store); }
};

TEST_F(StoreTest, APurchaseWaitsForAPlayerAndSurvivesAKill) {
    // There is no player yet, so the purchase is kept and the store hears nothing. Setting the
    // player delivers and confirms it.
    Store->PurchaseCompletedEvent.Raise(Rubies);
    EXPECT_EQ(Store->Calls.Take(), "");
    Purchases.SetPlayer(GetPlayer());
    EXPECT_EQ(Store->Calls.Take(), "confirm");
    Kill();
    EXPECT_EQ(Balance("lootRuby"), 260);
    EXPECT_EQ(GetPlayer().StatsManager().GetMoneySpent(), 2);
}

// Where the data folder is kept in the browser's storage, in its own time.
TEST_F(StoreTest, APurchaseIsConfirmedOnlyOnceItsGrantIsKept) {
    const LateKeeper keeper;
    Purchases.SetPlayer(GetPlayer());
    Store->PurchaseCompletedEvent.Raise(Rubies);
    Store->PurchaseCompletedEvent.Raise(StarterPack);
    ASSERT_EQ(keeper.Asked(), 2);
    EXPECT_EQ(Store->Calls.Take(), "");
    // Each of the two purchases waits for its own save. The failed save leaves its purchase
    // unconfirmed, so the two purchases end with a single confirmation.
    keeper.Answer(0, false);
    EXPECT_EQ(Store->Calls.Take(), "");
    keeper.Answer(1, true);
    EXPECT_EQ(Store->Calls.Take(), "confirm");
}

TEST_F(StoreTest, OnePurchaseRunsAtATimeAndAFailureIsWorded) {
    std::vector<std::string> failures;
    AppHub.InAppPurchaseFailedEvent.Subscribe(&GetPlayer(), [&](const std::string& text) { failures.push_back(text); });
    Purchases.SetPlayer(GetPlayer());
    Purchases.BuyProduct(Rubies.Id);
    // The second request is dropped while the first is still open. The failure event ends the
    // first; without it the later request for the starter pack would not reach the store either.
    Purchases.BuyProduct(StarterPack.Id);
    EXPECT_EQ(Store->Calls.Take(), "buy");
    Store->PurchaseFailedEvent.Raise(Rubies, PurchaseFailureReason::UserCancelled);
    EXPECT_THAT(failures, ElementsAre("Purchase cancelled.\n\nCode: " + GetPlayer().UID()));
    EXPECT_THAT(TakeWarnings(), IsEmpty());

    // An unknown product must not count as a running purchase, or the next line would be refused
    // and no buy noted.
    Purchases.BuyProduct("unknown");
    Purchases.BuyProduct(StarterPack.Id);
    EXPECT_EQ(Store->Calls.Take(), "buy");
    Purchases.SetStore(nullptr);
    Purchases.BuyProduct(Rubies.Id);
    EXPECT_THAT(TakeWarnings(), Contains("BuyProduct FAIL. Not initialized."));
}

// The store announces a purchase again when the game ended after its grant was saved and before the store heard of
// it; another purchase of the same product is paid.
TEST_F(StoreTest, APurchaseIsKnownByItsTransactionAndPaidOnce) {
    const auto purchase = [](const StoreProduct& product, const char* transaction) {
        return StoreProduct{.Id = product.Id, .StoreSpecificId = product.Id, .TransactionId = transaction};
    };
    Store->Clears = false;
    Purchases.SetPlayer(GetPlayer());
    // Same product, different transactions: both are paid.
    for (const char* transaction : {"1", "2"}) Store->PurchaseCompletedEvent.Raise(purchase(Rubies, transaction));
    Store->PurchaseCompletedEvent.Raise(purchase(StarterPack, "3"));
    EXPECT_EQ(Balance("lootRuby"), 1420);
    Kill();
    Store->Clears = true;
    // The manager is asked for anew after Kill() instead of through Purchases, which was bound
    // before it.
    InAppManager::Instance().SetStore(Store);
    InAppManager::Instance().SetPlayer(GetPlayer());
    for (const char* transaction : {"1", "2", "3"}) {
        Store->PurchaseCompletedEvent.Raise(purchase(transaction[0] == '3' ? StarterPack : Rubies, transaction));
    }
    EXPECT_EQ(Balance("lootRuby"), 1420);
    EXPECT_THAT(TakeWarnings(), IsEmpty());
    // Three confirmations from each run. A purchase that is already known is not paid again but
    // still has to be confirmed, or the store would go on announcing it.
    EXPECT_EQ(Store->Calls.Take(), "confirm confirm confirm confirm confirm confirm");
    // Once the store owes them no more, the profile forgets them.
    Restart();
    EXPECT_THAT(Saved().Shop.DeliveredTransactions, IsEmpty());
}

TEST_F(StoreTest, TheStarterPackIsRecordedOnce) {
    Purchases.SetPlayer(GetPlayer());
    for (const StoreProduct& product : {StarterPack, Rubies, StarterPack}) Store->PurchaseCompletedEvent.Raise(product);
    // One warning for three purchases: the repeated starter pack causes it, and the rubies between
    // do not.
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("twice")));
    Kill();
    EXPECT_THAT(Saved().Shop.NonConsumableInAppPurchased, ElementsAre(StarterPack.Id));
}

}  // namespace
}  // namespace pelrook
