// The grants' kind of kill run: the child plays the shop, the promo codes and the King's donation round after round,
// buying ruby packs through the store, opening chests, entering codes and claiming the donation and the King Tokens'
// chests, and is killed at one of the changes of its data folder, whichever the parent chose. What a reveal shows must
// be in the stored save by then, and what the store was paid for must be delivered once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pelrook {

class Driver;

// Of a profile, what grants and spends change: the wallet, the cards, the chests, the King Tokens' steps, the codes
// used and the one-time products bought.
std::string Holdings(std::string_view profileJson);

// The codes of the promo sheet that the run serves, each paying a few rubies, in the order that the rounds enter them.
std::string PromoSheet(int codes);

// Counts the changes handed over from the data folder. The first call of the given function comes after the change
// of this number, the first being 1; the purchases that the store wrote into what it owes are told to onOwed with
// their price, as they are written.
void KeepCounting(int killAt, std::function<void()> onKill, std::function<void(int price)> onOwed);

// Once the owed purchases have been delivered, what the player's purchases have paid in all.
int PaidOnceSettled(Driver& driver);

// Throws as soon as a reveal shows a card of what the stored save does not hold.
void WatchReveals(Driver& driver);

// Plays the rounds until it is killed.
[[noreturn]] void PlayGrantRounds(Driver& driver);

}  // namespace pelrook
