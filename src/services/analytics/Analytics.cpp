/*
 * Sends each event to the analytics client twice, once free-form and once in the resource,
 * progression or design shape that StatisticsEvent picks. Setup creates the PelrookAnalytics that
 * listens to the game, then initializes the client and reports the boot; fights registered before
 * it are ignored. The tampered flag stops both forms, and it is kept in the preferences so that it
 * holds on later runs.
 */
#include "services/analytics/Analytics.h"

#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Node.h"
#include "player/Player.h"
#include "player/wallet/PlayerLootManager.h"
#include "services/Providers.h"
#include "services/analytics/PelrookAnalytics.h"

namespace pelrook {
namespace {

// The names themselves are the data: Initialize receives them as the currencies, and SendResource
// later passes a lootId as the currency.
PELROOK_ENUM(Currency, lootCoin, lootRuby, lootLife, lootCheckpoint, lootKingToken);

constexpr const char* FirstBootKey = "FirstBoot";
constexpr const char* TamperedKey = "WalletTampered";

template <NamedEnum E>
std::vector<std::string> NamesOf() {
    std::vector<std::string> names;
    for (const E value : EnumValues<E>()) names.push_back(ToString(value));
    return names;
}

// An event as the statistics service wants it. A parameter that its action needs and lacks throws.
class StatisticsEvent {
public:
    // The action and the parameters are kept by reference, so the object must not outlive the
    // statement that makes it. An action that is no EventAction, such as the first boot's name
    // with its version, leaves _action empty.
    StatisticsEvent(IAnalyticsClient& client, const std::string& action, const AnalyticsParameters& parameters)
        : _client(client), _name(action), _action(EnumFromName<EventAction>(action)), _parameters(parameters) {}

    void Send(EventType type) const {
        using enum EventAction;
        // The order matters. Economy events go out as resources or not at all, the named actions
        // come next, and the Ads test catches its whole type. What is left, such as Boot, is sent
        // under its bare name.
        if (type == EventType::Economy) return SendResource();
        if (_action == LevelStarted) return SendProgression(ProgressionStatus::start);
        if (_action == LevelCompleted) return SendProgression(ProgressionStatus::complete);
        if (_action == LevelFailed) return SendProgression(ProgressionStatus::fail);
        if (_action == CoinsPerLevel) return SendDesign("levelId", Get<int>("amount"));
        if (_action == LevelUnlocked) return SendDesign("levelId", Get<float>("timePlayed"));
        if (_action == FlowStoryCompleted) return SendDesign("storyId");
        if (type == EventType::Ads) return SendDesign("placementId");
        _client.DesignEvent(_name, std::nullopt);
    }

private:
    template <class T = std::string>
    const T& Get(const char* key) const {
        // A missing key throws std::out_of_range, and a value of another type throws
        // std::bad_variant_access. So "amount" must be stored as an int and "timePlayed" as a
        // float.
        return std::get<T>(_parameters.at(key));
    }

    void SendResource() const {
        // The action is tested first, so an economy event of another kind needs no "amount". Zero
        // amounts are not sent.
        if ((_action != EventAction::Expense && _action != EventAction::Income) || Get<int>("amount") == 0) return;
        const ResourceFlow flow = _action == EventAction::Expense ? ResourceFlow::sink : ResourceFlow::source;
        // The flow gives the direction, so the amount is expected without a sign. The reason
        // serves as both item type and item id.
        _client.ResourceEvent(flow, Get("lootId"), Get<int>("amount"), Get("reason"), Get("reason"));
    }

    void SendProgression(ProgressionStatus status) const {
        _client.ProgressionEvent(status, Get("worldId"), Get("levelId"));
    }

    // With levelId "a1" and an amount of 120, CoinsPerLevel goes out as "CoinsPerLevel:a1" with
    // the value 120.
    void SendDesign(const char* subjectKey, std::optional<float> value = std::nullopt) const {
        _client.DesignEvent(_name + ":" + Get(subjectKey), value);
    }

    IAnalyticsClient& _client;
    const std::string& _name;
    std::optional<EventAction> _action;
    const AnalyticsParameters& _parameters;
};

}  // namespace

void Analytics::Setup(Player& player, AppEvents& appEvents, bool isNewAccount) {
    _player = player;
    player.LootManager().Events.ImplausibleAmountEvent.Subscribe(this, &Analytics::OnImplausibleAmount);
    // Created even when there is no client; OnEvent then drops what it reports.
    _analytics = GetNode().Add<PelrookAnalytics>();
    _analytics->Setup(*this, player, appEvents);
    if (Providers::Analytics) {
        Providers::Analytics->Initialize(Device::ApplicationVersion(), NamesOf<Currency>(),
                                         NamesOf<TransactionReason>());
    }
    // Read before the boot is reported, so that a tampered installation does not send even that.
    _isTampered = Preferences::GetInt(TamperedKey) == 1;
    // A missing key counts as 1. An existing account on a fresh installation still reports a plain
    // Boot, because both conditions must hold.
    OnBoot(Preferences::GetInt(FirstBootKey, 1) == 1 && isNewAccount);
    Preferences::SetInt(FirstBootKey, 0);
    UpdateCrashMetadata();
}

void Analytics::RegisterGameEvents(GameEvents& gameEvents) {
    if (_analytics) _analytics->RegisterGameEvents(gameEvents);
}

void Analytics::UnregisterGameEvents(GameEvents& gameEvents) {
    if (_analytics) _analytics->UnregisterGameEvents(gameEvents);
}

void Analytics::OnEvent(EventType type, const std::string& action,
                        const std::optional<AnalyticsParameters>& parameters) {
    // Purchases are the store's to report.
    if (_isTampered || !Providers::Analytics || action == ToString(EventAction::InApp)) return;
    Providers::Analytics->CustomEvent(action, parameters);
    // Missing parameters become an empty map, so an action that needs one throws here, after the
    // free-form event has already gone out.
    StatisticsEvent(*Providers::Analytics, action, parameters.value_or(AnalyticsParameters())).Send(type);
}

void Analytics::OnEvent(EventType type, EventAction action, const std::optional<AnalyticsParameters>& parameters) {
    OnEvent(type, ToString(action), parameters);
}

void Analytics::OnBoot(bool isFirst) {
    OnEvent(EventType::App, isFirst ? "FirstBoot-" + Device::ApplicationVersion() : "Boot", AnalyticsParameters());
}

void Analytics::OnImplausibleAmount() {
    // The exchange sets the flag and returns its old value, so the preference and the metadata are
    // written on the first report only.
    if (std::exchange(_isTampered, true)) return;
    Preferences::SetInt(TamperedKey, 1);
    UpdateCrashMetadata();
}

void Analytics::UpdateCrashMetadata() const {
    if (!Providers::Analytics) return;
    // Needs the player that Setup stored. The metadata does not pass through OnEvent, so it is
    // sent for a tampered wallet too.
    Providers::Analytics->SetCrashMetadata("userId", _player->PublicId());
    Providers::Analytics->SetCrashMetadata("tampered", _isTampered ? "true" : "false");
}

}  // namespace pelrook
