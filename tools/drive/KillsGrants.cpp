#include "drive/KillsGrants.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"
#include "data/ShopProductCatalog.h"
#include "drive/Driver.h"
#include "drive/Script.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "player/Player.h"
#include "player/account/PlayerStatsManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "services/local/LineFile.h"

namespace pelrook {
namespace {

using nlohmann::json;

// The first code of the sheet; each round enters the one after the codes already used.
constexpr int FirstCode = 1001;

constexpr float MostSecondsToSettle = 10;

std::filesystem::path OwedFile() {
    return Files::DataFolder() / "purchases-owed.txt";
}

// A card's flags of being new or seen change without a save, and are nothing that the player was given.
json CardHoldings(const json& cards) {
    json kept = json::array();
    for (const json& card : cards) kept.push_back({card.value("Id", ""), card.value("lvl", 0), card.value("xp", 0)});
    return kept;
}

// A loot that the wallet was only asked about holds none, and is not written.
json LootHoldings(const json& loots) {
    json kept = json::object();
    for (const auto& [id, loot] : loots.items()) {
        if (loot.value("q", 0) != 0) kept[id] = loot.value("q", 0);
    }
    return kept;
}

void Play(Driver& driver, const std::string& script) {
    std::istringstream lines(script);
    RunScript(driver, lines, "grants");
}

// Turns and closes the cards of the reveals that are up, until none has come for a while.
void CloseReveals(Driver& driver, float patience = 1.5f) {
    constexpr float Step = 0.25f;
    for (float quiet = 0; quiet < patience; quiet += Step) {
        if (driver.CanTap("Tap")) {
            driver.Tap("Tap");
            quiet = 0;
        }
        driver.Wait(Step);
    }
}

int Rubies() {
    return App::Instance().GetPlayer().LootManager().GetLoot(LootConfigs::LOOT_RUBY).Amount();
}

// The shop's chests: the free one of the day, and a medium one for 100 rubies when they are there.
void OpenChests(Driver& driver) {
    if (driver.IsVisible(Target::Text("FREE"))) {
        Play(driver, "tap \"FREE\"\nuntil \"DAILY CHEST - World 1\" 2\ntap 540 1351\n");
        CloseReveals(driver);
    }
    if (Rubies() >= 100) {
        Play(driver, "tap \"100\"\nuntil \"MEDIUM CHEST - World 1\" 2\ntap Open\n");
        CloseReveals(driver);
        Play(driver, "tap Close\nwait 0.5\n");
    }
}

void BuyRubies(Driver& driver) {
    Play(driver,
         "drag 540 1500 540 1000\nwait 1\ntap \"$2.00\"\nwait 0.05\ntap 195 603\nuntil \"No money is charged.\" 3\n"
         "tap 717 1287\n");
    CloseReveals(driver);
    Play(driver, "drag 540 600 540 1700\nwait 1\n");
}

void EnterCode(Driver& driver) {
    // The shop stands over the settings' button.
    if (driver.CanTap("Close")) Play(driver, "tap Close\nwait 0.5\n");
    const size_t used = PlayerProfile::Parse(App::Instance().GetPlayer().ToJson())->RemoteRewards.RedeemedCode.size();
    Play(driver, fmt::format("tap Settings\nuntil \"PROMO CODE\" 2\ntap PromoCode\nuntil \"Enter your code:\" 2\n"
                             "wait 0.6\ntap Input\ntype {}\ntap Confirm\n",
                             FirstCode + used));
    CloseReveals(driver, 4);
    Play(driver, "tap Close\nwait 1\n");
}

// The King's donation, quadrupled for rubies when it can be, whose tokens then complete steps of the King Tokens'
// track, each paying a chest.
void ClaimDonation(Driver& driver) {
    Play(driver, "tap IdleChest\nwait 1\n");
    if (!driver.IsVisible(Target::Text("KING'S DONATION - World 1"))) return;
    if (driver.CanTap("BoostRubies")) Play(driver, "tap BoostRubies\nwait 0.5\n");
    Play(driver, "tap Claim\n");
    CloseReveals(driver, 5);
}

}  // namespace

std::string Holdings(std::string_view profileJson) {
    const json profile = json::parse(profileJson, nullptr, false);
    if (!profile.is_object()) return "unreadable";
    const json worlds = profile.value("Worlds", json::object());
    json shop = profile.value("Shop", json::object());
    shop.erase("dlvd");
    return json{{"Loots", LootHoldings(profile.value("Loots", json::object()).value("Loots", json::object()))},
                {"Cards", CardHoldings(profile.value("Cards", json::object()).value("Cards", json::array()))},
                {"Chests", profile.value("Chests", json::object())},
                {"KingTokens", {worlds.value("ktcs", json::array()), worlds.value("cri", 0)}},
                {"Codes", profile.value("rew", json::object())},
                {"Shop", shop}}
        .dump();
}

std::string PromoSheet(int codes) {
    std::string sheet = "PlayerId\tPromoCode\tLootId\tAmount\n";
    for (int code = 0; code < codes; ++code) sheet += fmt::format("\t{}\tlootRuby\t10\n", FirstCode + code);
    return sheet;
}

void KeepCounting(int killAt, std::function<void()> onKill, std::function<void(int price)> onOwed) {
    Files::SetKeeper([killAt, onKill = std::move(onKill), onOwed = std::move(onOwed), changes = 0,
                      owed = LineFile::Read(OwedFile()).value_or(LineFile::Lines())](
                         const std::function<void(bool)>& answer) mutable {
        LineFile::Lines now = LineFile::Read(OwedFile()).value_or(owed);
        for (const std::string& line : now) {
            if (std::ranges::find(owed, line) != owed.end()) continue;
            const ShopProductConfig* config = ShopProductCatalog::GetInAppConfig(line.substr(0, line.find(' ')));
            onOwed(config ? static_cast<int>(std::lround(config->CashValue)) : 0);
        }
        owed = std::move(now);
        if (++changes == killAt) onKill();
        answer(true);
    });
}

int PaidOnceSettled(Driver& driver) {
    if (!driver.WaitUntil([] { return LineFile::Read(OwedFile()).value_or(LineFile::Lines{""}).empty(); },
                          MostSecondsToSettle)) {
        throw DriveError("The store still owes purchases that it announced at the start");
    }
    return static_cast<int>(std::lround(App::Instance().GetPlayer().StatsManager().GetMoneySpent()));
}

void WatchReveals(Driver& driver) {
    driver.WatchFrames([wasShown = false](const Driver::StepTime&) mutable -> Piece {
        const bool isShown = !Sight::Find("HiddenCard").empty();
        if (isShown && !wasShown && App::HasPlayer()) {
            const std::string shown = Holdings(App::Instance().GetPlayer().ToJson());
            const std::string stored = Holdings(Preferences::GetString(App::ProfileVersion));
            if (shown != stored) {
                throw DriveError(fmt::format(
                    "A reveal shows what the stored save does not hold, which a kill now would lose or roll again:\n"
                    "shown  {}\nstored {}",
                    shown, stored));
            }
        }
        wasShown = isShown;
        return {};
    });
}

void PlayGrantRounds(Driver& driver) {
    for (;;) {
        // The King Tokens' chests that the last round's donation completed may still be coming.
        Play(driver, "until Play 15\n");
        CloseReveals(driver, 3);
        Play(driver, "tap Shop\nwait 1\n");
        OpenChests(driver);
        BuyRubies(driver);
        EnterCode(driver);
        ClaimDonation(driver);
        Play(driver, "skip-time 1d\nwait 2\n");
    }
}

}  // namespace pelrook
