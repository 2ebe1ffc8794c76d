/*
 * Tries out the game services and rewarded ads from one screen of buttons. The boot sets up
 * stand-alone services if there is no Universe, resumes an earlier login if there was one, and
 * otherwise opens the panel with the stored record. The panel adds up the time played in that
 * record, keeps it in the preferences and sends it to or fetches it from the cloud. Results of the
 * games calls come back through callbacks, those of the ads through events, and both end in the
 * status text.
 */
#include "app/dev/TestGamesService.h"

#include "app/Universe.h"
#include "data/AppConfigs.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "services/ads/GameAdsController.h"
#include "services/cloud/Cloud.h"
#include "services/games/PlatformGameServices.h"
#include "services/local/LocalServices.h"
#include "ui/framework/UIGameButton.h"

namespace pelrook {
namespace {

PlatformGameServices& Games() {
    return PlatformGameServices::Instance();
}

// A copy of an unreadable text that is already kept is not kept twice, and a different one takes the next number.
std::string KeepAside(const std::string& text) {
    const std::string base = std::string(TestGamesServicePanel::SaveFileKey) + "-unreadable";
    std::string key = base;
    // Stops at the first key that is free or already holds this very text. If the base key holds
    // another text and "-2" is free, the copy goes under "-2"; saving the same text again finds it
    // there and writes it to the same place.
    for (int number = 2; Preferences::Has(key) && Preferences::GetString(key) != text; ++number) {
        key = fmt::format("{}-{}", base, number);
    }
    Preferences::SetString(key, text);
    Preferences::Flush();
    return key;
}

}  // namespace

PELROOK_COMPONENT(TestGamesServiceBoot);
PELROOK_COMPONENT(TestGamesServicePanel);

// Defaulted here, where AppConfigs is a complete type, which std::unique_ptr needs in order to
// delete it.
TestGamesServiceBoot::~TestGamesServiceBoot() = default;

void TestGamesServiceBoot::Describe(Fields& fields) {
    fields.Child(_status, "Canvas/Status");
    fields.Child(_panel, "Canvas/Panel");
}

void TestGamesServiceBoot::OnCreate() {
    // The services find their providers while these live, so they come first.
    if (!Universe::IsCreated()) {
        _services = std::make_shared<LocalServices>();
        // An application table with its columns and no rows.
        _appConfigs = std::make_unique<AppConfigs>("Key\tValue");
    }
    GameAdsController::Instance();
    PlatformGameServices::Instance();
    // The table exists only when there was no Universe, so a Cloud is made here only in that case.
    if (_appConfigs) _cloud = std::make_shared<Cloud>(*_appConfigs, Callback<const std::string&>());

    if (Games().HasLoggedIn()) {
        _status->SetText("Signing in...");
        return Games().Login({this, &TestGamesServiceBoot::OnLoginSucceeded},
                             {this, &TestGamesServiceBoot::OnLoginFailed}, true);
    }
    OpenPanel();
}

void TestGamesServiceBoot::OnLoginSucceeded() {
    _status->SetText("Login success");
}

void TestGamesServiceBoot::OnLoginFailed(const std::string& error) {
    _status->SetText("Login failed... Continue to menu. " + error);
    // OpenPanel hides this status text, so the wait leaves the error on screen long enough to be
    // read.
    StartRoutine(OpenPanelCR());
}

Routine TestGamesServiceBoot::OpenPanelCR() {
    co_await Seconds(PanelDelayAfterFailedLogin);
    OpenPanel();
}

void TestGamesServiceBoot::OpenPanel() {
    std::string message;
    // Read before the panel opens, because it also fills the message that the panel shows. The
    // message stays empty unless the stored text was unreadable.
    TestSaveFile record = TestGamesServicePanel::ReadStoredRecord(message);
    _status->GetNode().SetActive(false);
    _panel->Open(record, message);
}

TestSaveFile TestGamesServicePanel::ReadStoredRecord(std::string& message) {
    // Nothing stored is an ordinary first start, so it gives a new record without a message.
    if (!Preferences::Has(SaveFileKey)) return {};
    const std::string stored = Preferences::GetString(SaveFileKey);
    std::string problem;
    if (const std::optional<TestSaveFile> record = TestSaveFile::Parse(stored, &problem)) return *record;
    // The copy has to be made now: the next SaveLocally writes the new record over the unreadable
    // text.
    const std::string aside = KeepAside(stored);
    message =
        fmt::format("The stored record is unreadable ({}), so a new one starts. Its text is kept in the preference {}",
                    problem, aside);
    Log::Warning("{}", message);
    return {};
}

void TestGamesServicePanel::Open(TestSaveFile record, const std::string& message) {
    // Set before the node becomes active, so that OnUpdate adds to the stored time and not to that
    // of an empty record.
    _record = record;
    GetNode().SetActive(true);
    ShowStatus(message);
    ShowTimePlayed();
}

void TestGamesServicePanel::Describe(Fields& fields) {
    fields.Child(_status, "Status");
    fields.Child(_timePlayed, "TimePlayed");
    fields.Child(_login, "Buttons/Login");
    fields.Child(_logout, "Buttons/Logout");
    fields.Child(_save, "Buttons/Save");
    fields.Child(_load, "Buttons/Load");
    fields.Child(_delete, "Buttons/Delete");
    fields.Child(_select, "Buttons/Select");
    fields.Child(_watchAd, "Buttons/WatchAd");
}

void TestGamesServicePanel::OnCreate() {
    _login->OnClick(this, &TestGamesServicePanel::OnLoginClicked);
    _logout->OnClick(this, &TestGamesServicePanel::OnLogoutClicked);
    _save->OnClick(this, &TestGamesServicePanel::OnSaveClicked);
    _load->OnClick(this, &TestGamesServicePanel::OnLoadClicked);
    _delete->OnClick(this, &TestGamesServicePanel::OnDeleteClicked);
    _select->OnClick(this, &TestGamesServicePanel::OnSelectClicked);
    _watchAd->OnClick(this, &TestGamesServicePanel::OnWatchAdClicked);

    // A mobile system may end a paused app without letting it quit, so the record is saved on
    // pausing as well as on quitting. Resuming saves nothing.
    Engine::Get().PauseEvent.Subscribe(this, [this](bool isPaused) {
        if (isPaused) SaveLocally();
    });
    Engine::Get().QuitEvent.Subscribe(this, &TestGamesServicePanel::SaveLocally);

    // Playing a video takes no callbacks, so its outcome is listened for here, once for the
    // panel's whole life.
    GameAdsEvents& ads = GameAdsController::Instance().Events;
    ads.VideoRewardCompletedEvent.Subscribe(this, [this](const std::string& placement) {
        ShowStatus("Watch ad success: the video of " + placement + " was watched to its end");
    });
    ads.VideoPlayFailedEvent.Subscribe(this, [this](const std::string& placement, int code, const std::string& error) {
        ShowStatus(fmt::format("Watch ad failed: {} ({} {})", placement, code, error));
    });
}

void TestGamesServicePanel::OnUpdate() {
    // Only the record in memory grows here; the preferences get the new time when SaveLocally
    // runs.
    _record.TimePlayed += Clock::DeltaTime();
    ShowTimePlayed();
}

void TestGamesServicePanel::OnLoginClicked() {
    ShowStatus("Signing in...");
    Games().Login({this, [this] { ShowStatus("Login success"); }},
                  {this, [this](const std::string& error) { ShowStatus("Login failed: " + error); }}, false);
}

void TestGamesServicePanel::OnLogoutClicked() {
    Games().Logout();
    ShowStatus("Logged out");
}

void TestGamesServicePanel::OnSaveClicked() {
    // Saving locally first means that the record is kept on the device even if the cloud refuses
    // it.
    SaveLocally();
    Games().SaveToCloud(_record.ToJson(), TimeSpan::FromSeconds(_record.TimePlayed),
                        {this, [this](const std::string& description) { ShowStatus("Save success: " + description); }},
                        {this, [this](const std::string& error) { ShowStatus("Save failed: " + error); }});
}

void TestGamesServicePanel::OnLoadClicked() {
    // The local record is left as it is when the call fails; OnLoaded decides what happens when it
    // succeeds.
    Games().LoadFromCloud({this, &TestGamesServicePanel::OnLoaded},
                          {this, [this](const std::string& error) { ShowStatus("Load failed: " + error); }});
}

void TestGamesServicePanel::OnLoaded(const std::string& json) {
    // An empty saved game is told apart from an unreadable one: it counts as a success and changes
    // nothing.
    if (json.empty()) return ShowStatus("Load success: the saved game is empty");
    std::string problem;
    const std::optional<TestSaveFile> loaded = TestSaveFile::Parse(json, &problem);
    if (!loaded) return ShowStatus("Load failed: the saved game holds no test record (" + problem + ")");
    // Copied before the record may be replaced, so that the message can still name the time played
    // here.
    const float local = _record.TimePlayed;
    // The longer time wins, and a tie keeps the local record. With 120.0 s saved and 45.5 s here
    // the saved game is taken over; with 30.0 s saved the local one stays. A record taken over is
    // in memory only until the next SaveLocally.
    const bool isLonger = loaded->TimePlayed > local;
    if (isLonger) _record = *loaded;
    ShowStatus(fmt::format("Load success: the {} record is kept ({:.1f} s saved, {:.1f} s here)",
                           isLonger ? "saved game's" : "local", loaded->TimePlayed, local));
}

void TestGamesServicePanel::OnDeleteClicked() {
    // Only the cloud's copy is deleted; the record in memory and the one in the preferences stay.
    Games().DeleteFromCloud(
        {this, [this](const std::string& description) { ShowStatus("Delete success: " + description); }},
        {this, [this](const std::string& error) { ShowStatus("Delete failed: " + error); }});
}

void TestGamesServicePanel::OnWatchAdClicked() {
    ShowStatus("Watch ad: asking for a video of ChestAds");
    // This only asks for the video. The status changes again when one of the events subscribed to
    // in OnCreate arrives.
    GameAdsController::Instance().PlayRewardedVideo(GameAdsPlacement::ChestAds);
}

void TestGamesServicePanel::SaveLocally() const {
    Preferences::SetString(SaveFileKey, _record.ToJson());
    // Flushed at once, since this also runs on pausing and quitting, when there may be no later
    // chance.
    Preferences::Flush();
}

void TestGamesServicePanel::ShowStatus(std::string text) {
    // An empty text clears the label and is not logged, which is what Open does when there is no
    // message.
    if (!text.empty()) Log::Info("TestGamesServicePanel: {}", text);
    _status->SetText(std::move(text));
}

void TestGamesServicePanel::ShowTimePlayed() {
    // Rounded to one decimal for display alone, so 12.34 shows as 12.3 while the record keeps its
    // full value.
    _timePlayed->SetText(fmt::format("Time played: {:.1f}", _record.TimePlayed));
}

}  // namespace pelrook
