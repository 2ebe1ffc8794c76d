// The saved-game test bench, a scene for the developers that the game never loads. It stands up the games service, the
// ads and the cloud front the way the game's root does, without tables or a player, and puts each call of the games
// service's saved game behind a button. Its own small record, TestSaveFile, takes the profile's place.
#pragma once

#include <memory>
#include <string>

#include "app/dev/TestSaveFile.h"
#include "engine/scene/Node.h"

namespace pelrook {

class AppConfigs;
class Cloud;
class LocalServices;
class Text;
class TestGamesServicePanel;
class UIGameButton;

// The bench's start. A developer who signed in last time is signed in again silently and sees only whether that
// worked; signing out on the panel brings the panel back on the next start.
class TestGamesServiceBoot : public Component {
public:
    static constexpr float PanelDelayAfterFailedLogin = 1;

    ~TestGamesServiceBoot() override;

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void OnLoginSucceeded();
    void OnLoginFailed(const std::string& error);
    Routine OpenPanelCR();
    void OpenPanel();

    Ref<Text> _status;
    Ref<TestGamesServicePanel> _panel;

    // Only when the game's root is not there to own them.
    std::shared_ptr<LocalServices> _services;
    std::unique_ptr<AppConfigs> _appConfigs;
    std::shared_ptr<Cloud> _cloud;
};

class TestGamesServicePanel : public Component {
public:
    static constexpr const char* SaveFileKey = "TestSaveFileKey";

    // Shows the panel with the record; a message, if any, goes to the status label.
    void Open(TestSaveFile record, const std::string& message);

    // The record read from the preference: a new one when there is none. One that cannot be read is also a new one,
    // with the message that says so, and its text is copied to a preference of its own first.
    static TestSaveFile ReadStoredRecord(std::string& message);

    const TestSaveFile& Record() const { return _record; }

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;

private:
    void OnLoginClicked();
    void OnLogoutClicked();
    void OnSaveClicked();
    void OnLoadClicked();
    void OnDeleteClicked();
    void OnSelectClicked() {}
    void OnWatchAdClicked();
    void OnLoaded(const std::string& json);

    void SaveLocally() const;
    void ShowStatus(std::string text);
    void ShowTimePlayed();

    Ref<Text> _status;
    Ref<Text> _timePlayed;
    Ref<UIGameButton> _login;
    Ref<UIGameButton> _logout;
    Ref<UIGameButton> _save;
    Ref<UIGameButton> _load;
    Ref<UIGameButton> _delete;
    Ref<UIGameButton> _select;
    Ref<UIGameButton> _watchAd;
    TestSaveFile _record;
};

}  // namespace pelrook
