/*
 * Turns states of the saved game into 64-bit digests, passes them between processes as lines of
 * text, and judges from them what a start found. A child writes the lines as things happen, and
 * ReadKillReport rebuilds a KillReport from their first words, so a change to a line's words or
 * their order must be made on both sides. The ledgers carry what is known from one kill to the
 * next. For each report Check comes first and AfterKill second, since AfterKill moves the ledger
 * on to what that same child saved or bought.
 */
#include "drive/Kills.h"

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/platform/Preferences.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {
namespace {

constexpr uint64_t Basis = 0xcbf29ce484222325;
constexpr uint64_t Prime = 0x100000001b3;

// FNV-1a, with a zero after the text so that no two texts in a row run together.
void Add(uint64_t& digest, std::string_view text) {
    // Without the cast, a byte above 0x7f would be sign-extended where char is signed, and would
    // flip the digest's upper bits too.
    for (const char letter : text) digest = (digest ^ static_cast<unsigned char>(letter)) * Prime;
    digest *= Prime;
}

std::string Format(const SavedState& state) {
    return fmt::format("{:016x} {:016x}", state.Store, state.Profile);
}

}  // namespace

uint64_t Digest(std::string_view text) {
    uint64_t digest = Basis;
    Add(digest, text);
    return digest;
}

// The entries are chained into one digest, so the order in which ForEach hands them over counts as
// well as their content.
uint64_t StoreDigest() {
    uint64_t digest = Basis;
    Preferences::ForEach([&](std::string_view key, std::string_view value) {
        Add(digest, key);
        Add(digest, value);
    });
    return digest;
}

SavedState SavedState::Current(const std::string& profileKey) {
    return {StoreDigest(), Digest(Preferences::GetString(profileKey))};
}

std::string FoundLine(const SavedState& state) {
    return fmt::format("found {}\n", Format(state));
}

std::string PlayingLine(uint64_t profile) {
    return fmt::format("playing {:016x}\n", profile);
}

std::string LoadedLine() {
    return "loaded\n";
}

std::string SavingLine(const SavedState& state, int64_t clock) {
    return fmt::format("saving {} {}\n", Format(state), clock);
}

std::string StoredLine() {
    return "stored\n";
}

std::string FailedLine() {
    return "failed\n";
}

std::string PaidLine(int paid) {
    return fmt::format("paid {}\n", paid);
}

std::string OwedLine(int price) {
    return fmt::format("owed {}\n", price);
}

std::optional<std::string> UnsavedProgress(const PlayerProfile& saved, const PlayerProfile& shown) {
    std::string unsaved;
    for (const auto& world : shown.Worlds.Worlds) {
        // A world with no record in the save counts as 0 and 0, so one shown at 0 and 0 is no
        // difference, while one shown at frontier 5 is reported against 0.
        const auto kept = FindRecord(saved.Worlds.Worlds, world->Id);
        const int keptFrontier = kept ? kept->LastUnlockedLevelIndex : 0;
        const int keptSelected = kept ? kept->LastSelectedLevelIndex : 0;
        if (keptFrontier == world->LastUnlockedLevelIndex && keptSelected == world->LastSelectedLevelIndex) continue;
        unsaved += fmt::format("{}{} shows the frontier {} and the stage {}, where the save holds {} and {}",
                               unsaved.empty() ? "" : "; ", world->Id, world->LastUnlockedLevelIndex,
                               world->LastSelectedLevelIndex, keptFrontier, keptSelected);
    }
    if (unsaved.empty()) return std::nullopt;
    return unsaved;
}

KillReport ReadKillReport(std::string_view text) {
    KillReport report;
    // A line without its end was being written when the process died.
    const size_t end = text.rfind('\n');
    for (const std::string& line : Split(text.substr(0, end == std::string_view::npos ? 0 : end), '\n')) {
        const std::vector<std::string> words = Split(line, ' ');
        // A line with too few words throws here, rather than passing for a digest of 0.
        const auto digest = [&](size_t index) { return std::stoull(words.at(index), nullptr, 16); };
        if (words[0] == "found") {
            report.Found = SavedState{digest(1), digest(2)};
        } else if (words[0] == "playing") {
            report.Playing = digest(1);
        } else if (words[0] == "loaded") {
            report.IsLoaded = true;
        } else if (words[0] == "saving") {
            report.Saves.push_back({.State = {digest(1), digest(2)}});
            // Taken as the save begins, so it stands even if that save is never stored.
            report.LastClock = std::stoll(words.at(3));
        } else if (words[0] == "stored" && !report.Saves.empty()) {
            // An outcome belongs to the latest "saving" line; a save left with neither outcome is
            // what EndedDuringSave looks for.
            report.Saves.back().IsStored = true;
        } else if (words[0] == "failed" && !report.Saves.empty()) {
            report.Saves.back().HasFailed = true;
        } else if (words[0] == "paid") {
            report.Paid = std::stoi(words.at(1));
        } else if (words[0] == "owed") {
            report.Owed += std::stoi(words.at(1));
        }
    }
    return report;
}

std::optional<std::string> KillLedger::Check(const KillReport& start) {
    // A child killed before it reported tells nothing of the disk, so _inFlight stays open for the
    // next start to settle.
    if (!start.Found) return std::nullopt;
    // With A stored and B being written at the kill, finding B makes it the stored state, finding
    // A keeps A, and any other state is an error.
    if (_inFlight && *start.Found == *_inFlight) {
        _stored = *_inFlight;
        ++_newStatesFound;
    } else if (*start.Found != _stored) {
        return fmt::format("The game found the store {}, where the last complete save was {}{}", Format(*start.Found),
                           Format(_stored), _inFlight ? " and " + Format(*_inFlight) + " was being written" : "");
    }
    _inFlight.reset();
    if (start.Playing && *start.Playing != _stored.Profile) {
        return fmt::format("The game plays the profile {:016x}, where the last complete save holds {:016x}",
                           *start.Playing, _stored.Profile);
    }
    return std::nullopt;
}

void KillLedger::AfterKill(const KillReport& report) {
    for (const KillReport::Save& save : report.Saves) {
        // A failed save leaves _stored at the one before it.
        if (save.IsStored) _stored = save.State;
        _savesStored += save.IsStored;
    }
    if (report.EndedDuringSave()) {
        _inFlight = report.Saves.back().State;
        ++_killsDuringSave;
    }
}

std::optional<std::string> PurchaseLedger::Check(const KillReport& start) const {
    // With 7 bought, 9 paid means a double delivery and 5 a loss; a start killed before its "paid"
    // line is not judged.
    if (!start.Paid || *start.Paid == _bought) return std::nullopt;
    return fmt::format("The purchases delivered were worth {}, where those bought were worth {}: {}", *start.Paid,
                       _bought, *start.Paid > _bought ? "one was delivered twice" : "one was lost");
}

}  // namespace pelrook
