/*
 * Redeems promo codes against a small HTTP server on this machine that serves the code sheet as
 * plain text. The fixture starts the server on its own thread and points the settings at it before
 * a test enters codes. Enter then waits for all the answers, after which the tests look at the
 * wallet, the log and the saved list of redeemed codes.
 */
#include <httplib.h>

#include "engine/platform/Settings.h"
#include "player/rewards/PlayerRemoteRewardManager.h"
#include "support/PlayerTest.h"

namespace pelrook {
namespace {

using testing::HasSubstr;

class PromoCodesTest : public PlayerTest {
protected:
    PromoCodesTest() {
        StartFrom(R"({"UID":"me"})");
        // A row without a PlayerId is open to everyone. The last row, with an amount of 0, is
        // there to be refused in each answer.
        const std::string sheet = Sheet({"PlayerId|PromoCode|LootId|Amount", "|111|lootCoin|1", "|111|lootCoin|20",
                                         "you|222|lootCoin|4000", "me|333|lootCoin|300", "|98765|lootRuby|1",
                                         "|444|lootRuby|-100", "|555|lootGold|5", "|111|lootCoin|0"});
        _server.Get("/spreadsheets/d/promo/export",
                    [sheet](auto&, auto& response) { response.set_content(sheet, "text/plain"); });
        // One request per connection, so no idle connection holds up the stop of the server.
        _server.set_keep_alive_max_count(1);
        // The port is bound before the thread starts, because the setting needs its number.
        Settings::Set("PromoCodes.Endpoint", fmt::format("http://127.0.0.1:{}", _server.bind_to_any_port("127.0.0.1")));
        Settings::Set("PromoCodes.DocumentId", "promo");
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    // Stopping lets the thread's function return. The thread is declared after the server, so it
    // is destroyed, and joined, while the server still exists.
    ~PromoCodesTest() override { _server.stop(); }

    PlayerRemoteRewardManager& Codes() { return GetPlayer().RemoteRewardManager(); }

    // Enters the codes at once, and gives the log of their answers. Each answer begins by refusing the last row.
    std::string Enter(const std::vector<std::string>& codes) {
        // All codes go in before any answer is awaited, so a repeated code can meet its first use
        // still under way.
        for (const std::string& code : codes) Codes().ValidateCode(code);
        std::string log;
        size_t answers = 0;
        const auto isAnswered = [&] {
            // A real pause, because the server answers on another thread. Taken lines are
            // collected across polls.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            for (const std::string& line : TakeInfos()) {
                log += line;
                answers += line.ends_with("Config is not valid");
            }
            return answers == codes.size();
        };
        EXPECT_TRUE(RunUntil(isAnswered, 100));
        return log;
    }

private:
    httplib::Server _server;
    std::jthread _thread;
};

TEST_F(PromoCodesTest, ACodePaysOnceAndOnlyItsOwnPlayer) {
    Enter({"333"});
    const std::string log = Enter({"111", "111", "222"});
    // 300 for code 333 and 20 for code 111, whose later valid row counts instead of the row with
    // 1. The second 111 and the code of another player add nothing.
    EXPECT_EQ(Balance("lootCoin"), 320);
    // The log must not give away codes that were not entered.
    EXPECT_THAT(log, testing::Not(HasSubstr("98765")));
    EXPECT_THAT(Saved().RemoteRewards.RedeemedCode, testing::ElementsAre("333", "111"));
}

// A row that would take from the wallet or fill it with what the tables do not know is the sheet's mistake.
TEST_F(PromoCodesTest, ARowWithANegativeAmountOrAnUnknownLootIsRefused) {
    const int rubies = Balance("lootRuby");
    Enter({"444", "555"});
    EXPECT_EQ(Balance("lootRuby"), rubies);
    EXPECT_THAT(TakeWarnings(),
                testing::ElementsAre("The promo code 444 is refused: its amount of lootRuby is negative",
                                     "The promo code 555 is refused: its loot lootGold is unknown"));
    // A refused code is not marked as redeemed either.
    EXPECT_THAT(Saved().RemoteRewards.RedeemedCode, testing::IsEmpty());
    EXPECT_THAT(Saved().ToJson(), testing::Not(HasSubstr("lootGold")));
}

}  // namespace
}  // namespace pelrook
