// The kill run: the real game, playing in a child process, is killed at random moments, again and again, and each new
// start must find the last save that was completely written, whole, and play it. A child tells of its saves in a
// report, a line at a time, as they happen; the parent keeps a ledger of what the disk may hold after each kill and
// checks it against what the next start found. The ledger is apart from the processes, so that it can be tested alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelrook {

struct PlayerProfile;

uint64_t Digest(std::string_view text);

// Of every key and value of the preference store, as the store holds them now.
uint64_t StoreDigest();

// A state of the saved game: the whole store, and the player's profile in it.
struct SavedState {
    uint64_t Store = 0;
    uint64_t Profile = 0;

    // The store as it is now, with the profile under this key.
    static SavedState Current(const std::string& profileKey);
    bool operator==(const SavedState&) const = default;
};

// What the game shows of where play goes on, each world's frontier and selected stage, that the saved profile does not
// hold; none when it holds it all. Once the map has replayed a level, whose close saved its result, the two must
// agree: a kill at that moment would start the game elsewhere.
std::optional<std::string> UnsavedProgress(const PlayerProfile& saved, const PlayerProfile& shown);

// One child's report, read back after its end.
struct KillReport {
    struct Save {
        SavedState State;
        bool IsStored = false;
        bool HasFailed = false;
    };

    // What the game read as it started; none when it was killed before.
    std::optional<SavedState> Found;

    // The profile that the player was built from.
    std::optional<uint64_t> Playing;

    // It reached the home screen, with no word of anything unreadable.
    bool IsLoaded = false;
    std::vector<Save> Saves;

    // The game's clock at its last save, in ticks; 0 for none.
    int64_t LastClock = 0;

    // Of the grants' kind: what the player's purchases had paid once the start had delivered those owed, and the
    // prices of the purchases that the store came to owe after it.
    std::optional<int> Paid;
    int Owed = 0;

    // The last save was being written when the child ended.
    bool EndedDuringSave() const { return !Saves.empty() && !Saves.back().IsStored && !Saves.back().HasFailed; }
};

// The lines of a report; one cut short by the kill counts as not written.
KillReport ReadKillReport(std::string_view text);

// The lines that a child writes.
std::string FoundLine(const SavedState& state);
std::string PlayingLine(uint64_t profile);
std::string LoadedLine();
std::string SavingLine(const SavedState& state, int64_t clock);
std::string StoredLine();
std::string FailedLine();
std::string PaidLine(int paid);
std::string OwedLine(int price);

// What the disk may hold between two starts: the last complete save, and the one that was being written when the
// process was killed, if any.
class KillLedger {
public:
    explicit KillLedger(SavedState start) : _stored(start) {}

    // Why what a start read is neither of them, or why it plays another profile than the one it found; none when all
    // is well.
    std::optional<std::string> Check(const KillReport& start);

    // Takes in the saves of a child that has been killed.
    void AfterKill(const KillReport& report);

    int KillsDuringSave() const { return _killsDuringSave; }

    // Of the kills during a save, those after which the next start found the new state.
    int NewStatesFound() const { return _newStatesFound; }
    int SavesStored() const { return _savesStored; }

private:
    SavedState _stored;
    std::optional<SavedState> _inFlight;
    int _killsDuringSave = 0;
    int _newStatesFound = 0;
    int _savesStored = 0;
};

// What the store was paid for across the kills, against what each start finds delivered: every purchase, once.
class PurchaseLedger {
public:
    // Why what the start had delivered is not each purchase bought before it, once; none when it is.
    std::optional<std::string> Check(const KillReport& start) const;

    void AfterKill(const KillReport& report) { _bought += report.Owed; }
    int Bought() const { return _bought; }

private:
    int _bought = 0;
};

}  // namespace pelrook
