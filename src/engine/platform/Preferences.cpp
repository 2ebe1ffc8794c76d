#include "engine/platform/Preferences.h"

#include <sqlite3.h>

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"

namespace pelrook::Preferences {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

struct State {
    Values Current;
    bool HasChanges = false;
    bool HasToldOfFailure = false;
} state;

std::filesystem::path StoreFile() {
    return Files::DataFolder() / "preferences.db";
}

struct StoreError : std::runtime_error {
    explicit StoreError(sqlite3* database) : runtime_error(sqlite3_errmsg(database)), Code(sqlite3_errcode(database)) {}

    int Code;
};

// A connection to the store. Closing it undoes a transaction that was left open.
class Store {
public:
    Store() {
        sqlite3* database = nullptr;
        const int result = sqlite3_open(StoreFile().c_str(), &database);
        _database.reset(database);
        if (result != SQLITE_OK) throw StoreError(database);
        sqlite3_busy_timeout(database, 1000);
    }

    Values ReadAll() {
        Values values;
        if (Run("SELECT 1 FROM sqlite_master").empty()) return values;
        for (auto& row : Run("SELECT key, value FROM preferences")) values[row[0]] = std::move(row[1]);
        return values;
    }

    void ReplaceAll(const Values& values) {
        Run("PRAGMA synchronous = EXTRA");
        Run("BEGIN IMMEDIATE");
        Run("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, value TEXT)");
        Run("DELETE FROM preferences");
        for (const auto& [key, value] : values) Run("INSERT INTO preferences(key, value) VALUES(?, ?)", {key, value});
        Run("COMMIT");
    }

private:
    using Row = std::vector<std::string>;

    std::vector<Row> Run(const char* sql, std::initializer_list<std::string_view> arguments = {}) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_database.get(), sql, -1, &statement, nullptr)) throw StoreError(_database.get());
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(statement, &sqlite3_finalize);
        for (int index = 0; const std::string_view text : arguments) {
            sqlite3_bind_text64(statement, ++index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        std::vector<Row> rows;
        for (int result; (result = sqlite3_step(statement)) != SQLITE_DONE;) {
            if (result != SQLITE_ROW) throw StoreError(_database.get());
            Row& row = rows.emplace_back();
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                row.emplace_back(text, text + sqlite3_column_bytes(statement, column));
            }
        }
        return rows;
    }

    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> _database{nullptr, &sqlite3_close};
};

void SetStoreAside(const StoreError& error) {
    const std::string problem =
        fmt::format("The saved game {} cannot be read: {}.", StoreFile().string(), error.what());
    // A store that another program holds open, or that waits for room to undo a flush, is sound.
    const bool mayPass = error.Code == SQLITE_BUSY || error.Code == SQLITE_FULL || error.Code == SQLITE_IOERR;
    const auto kept = mayPass ? std::nullopt : Files::SetAside(StoreFile());
    if (!kept) throw std::runtime_error(problem);

    std::error_code noJournal;
    std::filesystem::rename(StoreFile().string() + "-journal", kept->string() + "-journal", noJournal);
    Device::TellPlayer(fmt::format("{}\nIt has been kept as {}, and a new one is started.", problem, kept->string()));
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

bool Flush() {
    if (!state.HasChanges) return true;
    try {
        Store().ReplaceAll(state.Current);
    } catch (const StoreError& error) {
        const auto problem = fmt::format("The game cannot be saved to {}: {}.", StoreFile().string(), error.what());
        Log::Error("{}", problem);
        if (!std::exchange(state.HasToldOfFailure, true)) Device::TellPlayer(problem + "\nThe last save is unharmed.");
        return false;
    }
    state.HasChanges = state.HasToldOfFailure = false;
    return true;
}

void Load() {
    state = {};
    if (!std::filesystem::exists(StoreFile())) return;
    try {
        state.Current = Store().ReadAll();
    } catch (const StoreError& error) {
        SetStoreAside(error);
    }
}

}  // namespace pelrook::Preferences
