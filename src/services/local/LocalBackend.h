// A backend that is the file backend.db in the data folder: guest accounts, their versioned records, and two
// functions of its own: "getTime" tells its clock, and "postScore" keeps a score ({"score": n}).
#pragma once

#include "engine/platform/Database.h"
#include "services/cloud/BackendClient.h"
#include "services/local/ProviderLine.h"

namespace pelrook {

// It does its work before a call returns, since the save on quitting has no later frame.
class LocalBackend : public IBackendClient {
public:
    void LoginWithDeviceId(const LoginRequest& request, Callback<const std::optional<LoginResult>&> onAnswer,
                           ErrorHandler onError) override;
    bool IsLoggedIn() const override { return !_playerId.empty(); }
    bool Prepare() override;
    void ForgetCredentials() override { _playerId.clear(); }

    void UpdateUserData(const UserRecords& records, Callback<int> onAnswer, ErrorHandler onError) override;
    void GetUserData(int knownVersion, Callback<const UserData&> onAnswer, ErrorHandler onError) override;
    void ExecuteFunction(const std::string& name, const std::string& parameterJson, bool isPlayerEvent,
                         Callback<const std::string&> onAnswer, ErrorHandler onError) override;

private:
    using Reply = std::function<void()>;

    // Does the work in one transaction, and then sends the answer that it returned.
    void Serve(const ErrorHandler& onError, const std::function<Reply()>& work);
    void Refuse(const ErrorHandler& onError, const BackendError& error);
    // Opens the database, or goes on opening it, to its end or by one piece.
    void OpenDatabase();
    void TakeOpeningStep();
    bool IsOpen() const;
    UserData ReadUserData(const std::string& playerId);
    std::optional<std::string> RunFunction(const std::string& name, const std::string& parameterJson);

    ProviderLine _line{"Backend"};
    std::optional<Database> _database;
    // The statements of its opening that have been run on it.
    size_t _openedStatements = 0;
    std::string _playerId;
};

}  // namespace pelrook
