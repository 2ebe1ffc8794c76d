/*
 * Fetches the sheet of promo codes and pays out the row that fits both the code and the player.
 * ValidateCode starts the download and returns; the answer arrives in OnCodeValidationDone, which
 * walks the rows, records the code in the profile, grants the loot through the reward manager and
 * raises the event. That record is what keeps a code from paying twice.
 */
#include "player/rewards/PlayerRemoteRewardManager.h"

#include "common/config/FileDownloader.h"
#include "data/GameConfigs.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "player/Player.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/Rewards.h"

namespace pelrook {
namespace {

struct RemoteRewardConfig {
    // Empty for a code that anybody may use.
    std::string PlayerId;
    std::string PromoCode;
    LootProfile Loot;

    static RemoteRewardConfig Read(const CSVLine& line) {
        return {
            line.GetString("PlayerId"), line.GetString("PromoCode"), {line.GetString("LootId"), line.GetInt("Amount")}};
    }

    bool IsFor(const Player& player) const {
        return PlayerId.empty() || PlayerId == player.UID() || PlayerId == player.PublicId();
    }
    // A negative amount passes here and is turned down later by FaultOf, which gives the log a
    // reason.
    bool IsValid() const { return Loot.Amount != 0 && !Loot.LootId.empty() && !PromoCode.empty(); }
};

// A row that would take from the wallet, or put into it what the tables do not know, is the sheet's mistake.
std::optional<std::string> FaultOf(const LootProfile& loot, const LootConfigs& loots) {
    if (loot.Amount < 0) return fmt::format("its amount of {} is negative", loot.LootId);
    if (!loots.Contains(loot.LootId)) return fmt::format("its loot {} is unknown", loot.LootId);
    return std::nullopt;
}

void WarnOfFailure(const std::string& error) {
    Log::Warning("RedeemCode Error: {}", error);
}

}  // namespace

void PlayerRemoteRewardManager::ValidateCode(const std::string& code) {
    if (IsCodeRedeemed(code)) return;
    const std::string endpoint = Settings::GetString("PromoCodes.Endpoint");
    if (endpoint.empty()) return WarnOfFailure("the setting PromoCodes.Endpoint is empty");
    const std::string address = fmt::format("{}/spreadsheets/d/{}/export?format=tsv&gid=580132204", endpoint,
                                            Settings::GetString("PromoCodes.DocumentId"));
    // The code is captured by value, as the caller's string may be gone when the download ends.
    const auto onDone = [this, code](const CSVFile& sheet) { OnCodeValidationDone(sheet, code); };
    FileDownloader::Instance().DownloadCSV(address, {this, onDone}, {this, WarnOfFailure});
}

bool PlayerRemoteRewardManager::RedeemCode(const std::string& code) {
    if (IsCodeRedeemed(code)) return false;
    _profile.RedeemedCode.push_back(code);
    return true;
}

// Of two rows with one code, the lower wins.
void PlayerRemoteRewardManager::OnCodeValidationDone(const CSVFile& sheet, const std::string& code) {
    for (auto line = sheet.Lines().rbegin(); line != sheet.Lines().rend(); ++line) {
        const RemoteRewardConfig row = RemoteRewardConfig::Read(*line);
        if (!row.IsFor(_player)) continue;
        if (!row.IsValid()) {
            Log::Info("OnCodeValidationDone() Config is not valid");
        } else if (row.PromoCode != code) {
            // The row's own code stays out of the log, which the player can read.
            Log::Info("OnCodeValidationDone() Promo code doesn't match... originalCode = {}", code);
        } else if (const std::optional<std::string> fault = FaultOf(row.Loot, _player.Configs().Loots)) {
            // The walk goes on, so a higher row with the same code can still pay.
            Log::Warning("The promo code {} is refused: {}", code, *fault);
        } else if (RedeemCode(code)) {
            // The code is already on record here. If two downloads for one code are under way,
            // both have passed the check in ValidateCode, and it is RedeemCode that turns the
            // second away.
            const std::shared_ptr<Reward> reward = std::make_shared<RewardLoot>(row.Loot);
            _player.RewardManager().Redeem(reward, TransactionReason::remoteReward);
            // Returning ends the walk, so a code pays for one row only.
            return Events.RemoteRewardReceivedEvent.Raise(reward);
        }
    }
}

}  // namespace pelrook
