/*
 * Keeps texts by key in memory and stores them all together in a database in the data folder. Load
 * fills the shared `state`, the setters change it and mark it as changed, and Flush writes it out
 * and hands the folder to its keeper. OnAnswered then settles the flush and calls those waiting in
 * WhenStored. The data folder has to be open before Load, since the store's path is built from it.
 */
#include "engine/platform/Preferences.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Database.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"

namespace pelrook::Preferences {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

struct State {
    Values Current;
    bool HasChanges = false;
    bool HasToldOfFailure = false;

    // Whether the last flush that wrote anything has been stored.
    bool IsStored = true;

    // The flushes handed to the data folder's keeper, counted, the last that it has answered, and who waits for which.
    unsigned Handed = 0;
    unsigned Answered = 0;
    std::vector<std::pair<unsigned, Callback<bool>>> Waiting;
} state;

std::filesystem::path StoreFile() {
    return Files::DataFolder() / "preferences.db";
}

Values ReadAll() {
    Database store(StoreFile());
    Values values;
    // A database without tables, such as an empty file, holds no preferences; the next query would
    // fail on it.
    if (store.Run("SELECT 1 FROM sqlite_master").empty()) return values;
    for (auto& row : store.Run("SELECT key, value FROM preferences")) values[row[0]] = std::move(row[1]);
    return values;
}

void WriteAll(const Values& values) {
    Database store(StoreFile());
    // SQLite does not change this setting inside a transaction, so it comes before BEGIN.
    store.Run("PRAGMA synchronous = EXTRA");
    store.Run("BEGIN IMMEDIATE");
    store.Run("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, value TEXT)");
    // Rows of deleted keys go this way. Until COMMIT the old rows still stand, so a process killed
    // here loses none of them.
    store.Run("DELETE FROM preferences");
    for (const auto& [key, value] : values) store.Run("INSERT INTO preferences(key, value) VALUES(?, ?)", {key, value});
    store.Run("COMMIT");
}

void SetStoreAside(const DatabaseError& error) {
    const std::string problem =
        fmt::format("The saved game {} cannot be read: {}.", StoreFile().string(), error.what());
    // An error that may pass leaves the store in its place and ends in the throw below, as does a
    // failed renaming.
    const auto kept = error.MayPass ? std::nullopt : Files::SetAside(StoreFile());
    if (!kept) throw std::runtime_error(problem);

    std::error_code noJournal;
    // SQLite finds a journal by the database's name. Left behind, it could be taken for the new
    // store's; moved along, it still belongs to the old one.
    std::filesystem::rename(StoreFile().string() + "-journal", kept->string() + "-journal", noJournal);
    // SetAside handed the folder over before the journal was moved.
    if (!noJournal) Files::Keep();
    Device::TellPlayer(fmt::format("{}\nIt has been kept as {}, and a new one is started.", problem, kept->string()));
}

// The keeper keeps the whole data folder each time, so its answer to one flush answers every one before it too. A
// refusal leaves the changes to be written and kept by the next flush.
void OnAnswered(unsigned flush, bool isStored) {
    // A late answer cannot set the count back: after 3, an answer to 2 leaves 3.
    state.Answered = std::max(state.Answered, flush);
    if (isStored) {
        state.HasToldOfFailure = false;
        state.IsStored = true;
        FlushEvent().Raise(FlushStep::Stored);
    } else {
        state.HasChanges = true;
        state.IsStored = false;
        FlushEvent().Raise(FlushStep::Failed);
    }
    // The callbacks are taken out before any is called, since one may call WhenStored and so
    // change the list. An answer to flush 2 takes those waiting for 1 and 2, and leaves those for
    // 3.
    std::vector<Callback<bool>> answered;
    std::erase_if(state.Waiting, [&](auto& waiting) {
        if (waiting.first > flush) return false;
        answered.push_back(std::move(waiting.second));
        return true;
    });
    for (const Callback<bool>& then : answered) then(isStored);
}

}  // namespace

int GetInt(std::string_view key, int fallback) {
    return ParseInt(GetString(key)).value_or(fallback);
}

void SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const auto found = state.Current.find(key);
    return found == state.Current.end() ? std::string(fallback) : found->second;
}

void SetString(std::string_view key, std::string value) {
    const auto [entry, isNew] = state.Current.try_emplace(std::string(key));
    // The comparison has to come before the move. A new key counts as a change even with an empty
    // text, which equals the entry just made.
    state.HasChanges |= isNew || entry->second != value;
    entry->second = std::move(value);
}

bool Has(std::string_view key) {
    return state.Current.contains(key);
}

void Delete(std::string_view key) {
    state.HasChanges |= state.Current.erase(std::string(key)) > 0;
}

void DeleteAll() {
    state.HasChanges |= !state.Current.empty();
    state.Current.clear();
}

Event<FlushStep>& FlushEvent() {
    static Event<FlushStep> event;
    return event;
}

void ForEach(const std::function<void(std::string_view key, std::string_view value)>& visit) {
    for (const auto& [key, value] : state.Current) visit(key, value);
}

bool Flush() {
    if (!state.HasChanges) return true;
    FlushEvent().Raise(FlushStep::Writing);
    try {
        WriteAll(state.Current);
    } catch (const DatabaseError& error) {
        // HasChanges stays set, so the next flush writes again.
        state.IsStored = false;
        FlushEvent().Raise(FlushStep::Failed);
        const auto problem = fmt::format("The game cannot be saved to {}: {}.", StoreFile().string(), error.what());
        // A full disk or a folder that is not to be written is no fault of the game, which plays on and tries again.
        if (std::exchange(state.HasToldOfFailure, true)) {
            Log::Warning("{}", problem);
        } else {
            Device::TellPlayer(problem + "\nThe last save is unharmed.");
        }
        return false;
    }
    // Cleared before Keep, which may answer at once: a refusal sets it again, and clearing it
    // afterwards would lose that.
    state.HasChanges = false;
    const unsigned flush = ++state.Handed;
    Files::Keep([flush](bool isKept) { OnAnswered(flush, isKept); });
    return true;
}

void WhenStored(Callback<bool> then) {
    // Waits for the latest flush handed over; changes not yet flushed play no part.
    if (state.Answered < state.Handed) {
        state.Waiting.emplace_back(state.Handed, std::move(then));
    } else {
        then(state.IsStored);
    }
}

void Load() {
    state = {};
    if (!std::filesystem::exists(StoreFile())) return;
    try {
        state.Current = ReadAll();
    } catch (const DatabaseError& error) {
        SetStoreAside(error);
    }
}

}  // namespace pelrook::Preferences
