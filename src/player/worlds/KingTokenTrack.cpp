/*
 * Turns King Tokens into claimable chests on a circular track. AddKingToken credits the balance,
 * pays for the chest at CurrentRewardIndex as often as the balance allows and moves that index on;
 * ClaimKingTokenChest returns a chest to None so that a later round can open it again. Balance,
 * index and statuses all live in the profile. PrepareKingTokenChests has to run first, because
 * IsOnTrack measures against the status list that it sizes.
 */
#include "data/GameConfigs.h"
#include "engine/core/Log.h"
#include "player/Player.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

// Caps the balance before any chest is paid for, so whatever a large credit brings beyond it is
// lost.
constexpr int MaxKingTokens = 3000;

}  // namespace

// The track keeps the length that it had when the player began.
void PlayerWorldManager::PrepareKingTokenChests() {
    std::vector<WinRewardStatus>& chests = _profiles.KingTokenChestStatus;
    if (chests.empty()) chests.resize(_player.Configs().App.GetChestCost().size());
    // SetChestClaimable accepts None alone, so a chest loaded as Claimed could not open again
    // without this.
    std::ranges::replace(chests, WinRewardStatus::Claimed, WinRewardStatus::None);
}

bool PlayerWorldManager::IsOnTrack(int chestIndex) const {
    return chestIndex >= 0 && chestIndex < std::ssize(_profiles.KingTokenChestStatus);
}

int PlayerWorldManager::GetKingTokenNeeded(int chestIndex) const {
    const std::vector<int>& costs = _player.Configs().App.GetChestCost();
    // The track can be longer than the cost table, and chests past its end cost as much as the
    // last entry: with 5 costs, index 7 reads costs[4].
    return costs[std::clamp(chestIndex, 0, static_cast<int>(std::ssize(costs)) - 1)];
}

WinRewardStatus PlayerWorldManager::GetKingTokenRewardStatus(int chestIndex) const {
    if (IsOnTrack(chestIndex)) return _profiles.KingTokenChestStatus[chestIndex];
    Log::Warning("Failed to fetch chest status. Invalid chest index: {}", chestIndex);
    return WinRewardStatus::None;
}

void PlayerWorldManager::AddKingToken(int amount, TransactionReason reason) {
    int& balance = _profiles.KingTokenAmount;
    int& filling = _profiles.CurrentRewardIndex;
    // Summed in 64 bits so that a huge amount cannot overflow before the clamp; a negative amount
    // stops at zero.
    balance = static_cast<int>(std::clamp<int64_t>(int64_t{balance} + amount, 0, MaxKingTokens));
    // One credit can fill several chests. With costs 10 and 20, a balance of 5 and a credit of 30,
    // 35 pays 10, then 20, and 5 remain towards the third.
    while (IsOnTrack(filling) && balance >= GetKingTokenNeeded(filling)) {
        balance -= GetKingTokenNeeded(filling);
        SetChestClaimable(filling);
        filling = IsOnTrack(filling + 1) ? filling + 1 : 0;
    }
    // Raised once, after all payments: the balance is what is left over, while the amount is the
    // one requested, even where the clamp cut it.
    _player.LootManager().Events.LootUpdatedEvent.Raise({LootConfigs::LOOT_KING_TOKEN, balance}, amount, reason);
}

// A chest that is still unclaimed when the track comes round is paid for again, and opens once.
void PlayerWorldManager::SetChestClaimable(int chestIndex) {
    WinRewardStatus& status = _profiles.KingTokenChestStatus[chestIndex];
    if (status != WinRewardStatus::None) {
        return Log::Warning("Failed to set chest claimable at index {} because its state was {}", chestIndex,
                            ToString(status));
    }
    status = WinRewardStatus::Claimable;
    Events.KingTokenChestClaimableEvent.Raise(chestIndex);
}

void PlayerWorldManager::ClaimKingTokenChest(int chestIndex) {
    if (!IsOnTrack(chestIndex)) return Log::Warning("Invalid chest index: {}", chestIndex);
    WinRewardStatus& status = _profiles.KingTokenChestStatus[chestIndex];
    if (status != WinRewardStatus::Claimable) {
        return Log::Warning("Failed to claim chest at index {} because its state was {}", chestIndex, ToString(status));
    }
    status = WinRewardStatus::None;
    Events.KingTokenChestRewardClaimedEvent.Raise(chestIndex);
}

}  // namespace pelrook
