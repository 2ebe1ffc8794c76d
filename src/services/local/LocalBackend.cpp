#include "services/local/LocalBackend.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "services/cloud/AndroidNative.h"

namespace pelrook {
namespace {

constexpr size_t PlayerIdLength = 16;
const BackendError NotLoggedIn{BackendErrorCode::Unknown, "Not logged in"};

std::filesystem::path DatabaseFile() {
    return Files::DataFolder() / "backend.db";
}

// After the file's opening, in this order. The first statement of a kind takes far longer than the others, a tenth of
// a second at a phone's speed for the journal's: those begin a step of their own, and the others join the step before.
struct OpeningStatement {
    const char* Sql;
    bool IsFirstOfItsKind;
};
constexpr std::array<OpeningStatement, 7> OpeningStatements{{
    // Whole after any crash without a wait for the disk at each save; a power cut may lose the newest of these copies.
    {"PRAGMA journal_mode = WAL", true},
    {"PRAGMA synchronous = NORMAL", false},
    // Each save adds the profile's pages to the log, which is folded into the file once it holds this many and then
    // written over from its start: some 150 KB at most, where the default of 1000 pages came to 4 MB, which a
    // browser keeps in memory and stores again at every save.
    {"PRAGMA wal_autocheckpoint = 32", false},
    {"CREATE TABLE IF NOT EXISTS accounts(id TEXT PRIMARY KEY, device TEXT, version INTEGER)", true},
    {"CREATE TABLE IF NOT EXISTS records(account TEXT, key TEXT, value TEXT, PRIMARY KEY(account, key))", false},
    {"CREATE TABLE IF NOT EXISTS scores(account TEXT, score INTEGER)", false},
    {"CREATE TABLE IF NOT EXISTS events(account TEXT, name TEXT, at TEXT)", false},
}};

}  // namespace

void LocalBackend::LoginWithDeviceId(const LoginRequest& request, Callback<const std::optional<LoginResult>&> onAnswer,
                                     ErrorHandler onError) {
    if (_line.Has(ProviderFault::Garbage)) return _line.Answer([=] { onAnswer(std::nullopt); });
    Serve(onError, [&] {
        const std::string digest = AndroidNative::GetMd5Hash(request.TitleId + request.DeviceId);
        LoginResult result{.PlayerId = ToUpper(digest.substr(0, PlayerIdLength))};
        _database->Run("INSERT OR IGNORE INTO accounts(id, device, version) VALUES(?, ?, 0)",
                       {result.PlayerId, request.DeviceId});
        if (request.GetUserData) result.Data = ReadUserData(result.PlayerId);
        return [=, this] {
            _playerId = result.PlayerId;
            onAnswer(result);
        };
    });
}

// Opening the database, and making its tables in a new one, is most of a first login's work.
bool LocalBackend::Prepare() {
    if (IsOpen() || _line.Has(ProviderFault::Fail) || _line.Has(ProviderFault::Garbage)) return true;
    try {
        TakeOpeningStep();
    } catch (const DatabaseError&) {
        // The login opens it again, and answers as its failure says.
        _database.reset();
        return true;
    }
    return IsOpen();
}

void LocalBackend::UpdateUserData(const UserRecords& records, Callback<int> onAnswer, ErrorHandler onError) {
    if (!IsLoggedIn()) return Refuse(onError, NotLoggedIn);
    Serve(onError, [&] {
        for (const auto& [key, value] : records) {
            _database->Run("INSERT OR REPLACE INTO records(account, key, value) VALUES(?, ?, ?)",
                           {_playerId, key, value});
        }
        _database->Run("UPDATE accounts SET version = version + 1 WHERE id = ?", {_playerId});
        return [=, version = ReadUserData(_playerId).Version] { onAnswer(version); };
    });
}

void LocalBackend::GetUserData(int knownVersion, Callback<const UserData&> onAnswer, ErrorHandler onError) {
    if (!IsLoggedIn()) return Refuse(onError, NotLoggedIn);
    Serve(onError, [&] {
        UserData data = ReadUserData(_playerId);
        if (data.Version == knownVersion) data.Records.clear();
        return [=] { onAnswer(data); };
    });
}

void LocalBackend::ExecuteFunction(const std::string& name, const std::string& parameterJson, bool isPlayerEvent,
                                   Callback<const std::string&> onAnswer, ErrorHandler onError) {
    if (!IsLoggedIn()) return Refuse(onError, NotLoggedIn);
    if (_line.Has(ProviderFault::Garbage)) return _line.Answer([=] { onAnswer("\x01 not a result"); });
    Serve(onError, [&]() -> Reply {
        const std::optional<std::string> result = RunFunction(name, parameterJson);
        if (!result) {
            const BackendError error{BackendErrorCode::InvalidParams,
                                     "No function " + name + " takes " + parameterJson};
            return [=] { onError(error); };
        }
        if (isPlayerEvent) {
            _database->Run("INSERT INTO events(account, name, at) VALUES(?, ?, ?)",
                           {_playerId, name, Clock::NowUtc().ToString()});
        }
        return [=] { onAnswer(*result); };
    });
}

// None for a function that it does not have, or a parameter that the function cannot take.
std::optional<std::string> LocalBackend::RunFunction(const std::string& name, const std::string& parameterJson) {
    using nlohmann::json;
    if (name == "getTime") {
        const TimeSpan sinceEpoch = Clock::NowUtc() - DateTime::From(1970, 1, 1);
        return json{{"time", static_cast<uint64_t>(sinceEpoch.TotalSeconds() * 1000)}}.dump();
    }
    const json parameter = JsonDepth::ParseOrDiscarded<json>(parameterJson);
    if (name != "postScore" || !parameter.contains("score") || !parameter["score"].is_number_integer()) {
        return std::nullopt;
    }
    const std::string score = std::to_string(parameter["score"].get<int64_t>());
    _database->Run("INSERT INTO scores(account, score) VALUES(?, ?)", {_playerId, score});
    const auto best = _database->Run("SELECT MAX(score) FROM scores WHERE account = ?", {_playerId});
    return json{{"best", ParseInt(best.at(0).at(0)).value_or(0)}}.dump();
}

void LocalBackend::Serve(const ErrorHandler& onError, const std::function<Reply()>& work) {
    if (_line.Has(ProviderFault::Fail)) return Refuse(onError, {BackendErrorCode::ServiceUnavailable});
    try {
        OpenDatabase();
        _database->Run("BEGIN IMMEDIATE");
        const Reply reply = work();
        _database->Run("COMMIT");
        Files::Keep();
        _line.Answer(reply);
    } catch (const DatabaseError& error) {
        _database.reset();
        if (!error.MayPass && Files::SetAside(DatabaseFile())) ForgetCredentials();
        Refuse(onError, {BackendErrorCode::Unknown, error.what()});
    }
}

void LocalBackend::Refuse(const ErrorHandler& onError, const BackendError& error) {
    _line.Answer([=] { onError(error); });
}

void LocalBackend::OpenDatabase() {
    while (!IsOpen()) TakeOpeningStep();
}

void LocalBackend::TakeOpeningStep() {
    if (!_database) {
        _database.emplace(DatabaseFile());
        _openedStatements = 0;
        return;
    }
    do {
        _database->Run(OpeningStatements.at(_openedStatements++).Sql);
    } while (!IsOpen() && !OpeningStatements.at(_openedStatements).IsFirstOfItsKind);
}

bool LocalBackend::IsOpen() const {
    return _database && _openedStatements == OpeningStatements.size();
}

UserData LocalBackend::ReadUserData(const std::string& playerId) {
    UserData data;
    for (const auto& row : _database->Run("SELECT version FROM accounts WHERE id = ?", {playerId})) {
        data.Version = ParseInt(row[0]).value_or(0);
    }
    for (auto& row : _database->Run("SELECT key, value FROM records WHERE account = ?", {playerId})) {
        data.Records[row[0]] = std::move(row[1]);
    }
    return data;
}

}  // namespace pelrook
