/*
 * Runs the main menu and hands over from it to a battle. OnCreate finds the optional parts, binds
 * the buttons and records where the bars rest; OnEnable subscribes to the events that refresh
 * badges, layout and rewards. UpdateUI derives the place of the bars from the world pager's
 * position, while HideBottomMenu and ShowBottomMenu override it for the bottom menu by moving its
 * resting place. A level starts in LoadGameScene, which marks the controller ready and pops the
 * screen; the pop animation then runs the transition. That ready flag is what turns Play and the
 * bottom menu off afterwards.
 */
#include "ui/meta/home/UIHomePanel.h"

#include <climits>

#include "app/App.h"
#include "app/Universe.h"
#include "battle/GameController.h"
#include "battle/MiniMapState.h"
#include "battle/loot/RewardSpawner.h"
#include "common/events/AppEvents.h"
#include "common/events/MenuEvents.h"
#include "common/utils/RoutineExtensions.h"
#include "data/ChestConfigs.h"
#include "data/GameConfigs.h"
#include "data/GameConstant.h"
#include "effects/world/WorldAssetCaching.h"
#include "effects/world/WorldRenderer.h"
#include "effects/world/WorldSkin.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/Lights.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pager.h"
#include "player/Player.h"
#include "player/account/PlayerStatsManager.h"
#include "player/heroes/PlayerCardManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/rewards/PlayerRemoteRewardManager.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/shop/Store.h"
#include "player/timed/HeroAutoHealingManager.h"
#include "player/timed/PlayerChestManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerLevelManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "services/ads/GameAdsController.h"
#include "services/cloud/Cloud.h"
#include "ui/framework/Popups.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/framework/Widgets.h"
#include "ui/meta/boot/UINetworkLoadingPanel.h"
#include "ui/meta/heroes/IHeroesScreen.h"
#include "ui/meta/home/MetaScreens.h"
#include "ui/meta/quests/UIQuestsSidePanel.h"
#include "ui/meta/rewards/IRewardsController.h"
#include "ui/meta/services/AdPopups.h"
#include "ui/meta/stats/UIStatsPanel.h"
#include "ui/meta/wallet/UIMenuHudPanel.h"

namespace pelrook {
namespace {

constexpr float PlayPulseScale = 1.1f;
constexpr float PlayPulseSeconds = 0.6f;
constexpr float PlayPulseDelay = 0.3f;
constexpr float PlayRepeatDelay = 0.25f;
constexpr float BottomMenuSeconds = 0.25f;
constexpr float ContainerFadeSeconds = 0.2f;
constexpr float LightFadeSeconds = 0.3f;
constexpr double ResyncAfterSeconds = 120;
// Both are added to half of this node's height to give the settings button's y when it is away. On
// a node 1920 high, 800 gives 1760 beside a locked world and 200 gives 1160 at the start of a
// level.
constexpr float SettingsParkedY = 800;
constexpr float SettingsLeavingY = 200;

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

// Where a rectangle stands when it has left by its own height.
Vec2 Below(const Node& node, Vec2 position) {
    // The given y is not used: a node 300 high goes to y -300 from wherever it stood. Applying
    // this twice gives the same place, which HideBottomMenu and UpdateUI rely on.
    return {position.x, -node.Size().y};
}

}  // namespace

PELROOK_COMPONENT(UIHomePanel);

void UIHomePanel::Describe(Fields& fields) {
    fields.Child(_playButton, "Play");
    fields.Child(_settingsButton, "Settings");
    fields.Child(_heroButton, "BottomMenu/Heroes");
    fields.Child(_weaponButton, "BottomMenu/Weapons");
    fields.Child(_statsButtonParent, "BottomMenu/StatsParent");
    fields.Child(_statsButton, "BottomMenu/StatsParent/Stats");
    fields.Child(_statsButtonFake, "BottomMenu/StatsFake");
    fields.Child(_shopButtonParent, "BottomMenu/ShopParent");
    fields.Child(_shopButton, "BottomMenu/ShopParent/Shop");
    fields.Child(_shopButtonFake, "BottomMenu/ShopFake");
    fields.Child(_weaponBadgeUpgrade, "BottomMenu/Weapons/UpgradeBadge");
    fields.Child(_weaponBadgeNew, "BottomMenu/Weapons/NewBadge");
    fields.Child(_heroBadgeUpgrade, "BottomMenu/Heroes/UpgradeBadge");
    fields.Child(_shopBadge, "BottomMenu/ShopParent/Shop/ShopBadge");
    fields.Child(_bottomMenu, "BottomMenu");
    fields.Child(_worldSelector, "WorldSelector");
    fields.Child(_networkingPanel, "NetworkLoadingPanel");
    fields.Child(_mainContainer, "MainContainer");
    fields.OptionalChild(_dailyQuests, "QuestsSidePanel");
    fields.OptionalChild(_worldsSidePanel, "WorldsSidePanel");
    fields("MenuHud", _menuHudPanel);
    fields("GameController", _gameController);
    fields("GamePanel", _gamePanel);
    fields("GlobalLight", _globalLight);
}

void UIHomePanel::OnCreate() {
    UIMenu::OnCreate();
    // The static OnNextWorldBecomingUnlockable reaches the screen through this handle.
    _instance = this;
    _globalLight->SetColor(Color::White);

    _scroller = _worldSelector->Get<Pager>();
    // The pages and the scroller are each optional, so later uses test them.
    _pages = InterfaceRef<IHomeWorldPager>::FindIn(*_worldSelector);
    if (_pages) _pages->Init(App::Instance().Configs());
    if (_scroller) _scroller->ValueChangedEvent.Subscribe(this, [this](Vec2) { UpdateUI(); });

    // The template is tried first, so that the controller is created only when it can be.
    // Otherwise the pointer stays null and Reveal does nothing.
    if (Resources::Load<Node>(IRewardsController::Template)) {
        _menuRewardController = &CreateRewardsController({});
    } else {
        Log::Warning("The reward reveal {} is not in this build, so rewards are given unseen",
                     IRewardsController::Template);
    }

    // Going on to the next level skips the menu. LoadGameScene can still give up, for want of a
    // stage or because the controller refuses it, and then the block below sets up the menu as
    // usual.
    if (App::Instance().NextMenuType == MenuType::NextLevel) LoadGameScene();

    if (!_gameController->IsReadyToStart()) {
        // The battle's world stays out of sight until LoadGameSceneCR turns it on again.
        _gameController->GetWorldRenderer().SetActive(false);
        if (!GetNode().Get<RewardSpawner>()) GetNode().Add<RewardSpawner>()->UseDefaultShader();
        // Healing over time runs in the menu and is paused again by LoadGameSceneCR.
        CurrentPlayer().HeroManager().AutoHealingManager().ResumeTimer();
        BindButtons();
        UpdateWeaponBadge();
        UpdateHeroBadge();
        UpdateShopBadge();
    }

    // The shop is made on first use, and takes this screen's reveal and the player's chests itself then.
    if (_dailyQuests) {
        if (const Ref<UIQuestsSidePanel> quests = _dailyQuests->GetNode().Get<UIQuestsSidePanel>())
            quests->Init(_menuRewardController, GetNode().Get<RewardSpawner>());
    }

    // The resting places are read before UpdateUI or HideBottomMenu moves anything, since both
    // work from them. While the visible and the current place of the bottom menu are equal, the
    // menu is not held down.
    _topHudMenuDefaultPos = _menuHudPanel->GetNode().AnchoredPosition();
    _bottomMenuVisibleDefaultPos = _bottomMenu->AnchoredPosition();
    _bottomMenuCurrentDefaultPos = _bottomMenuVisibleDefaultPos;
    _settingButtonDefaultPos = _settingsButton->GetNode().AnchoredPosition();
    UpdateUI();
    if (MiniMapState::Pending()) HideBottomMenu();
    // Cleared after it was read above, so that the next home screen opens as a menu unless someone
    // asks for a level again.
    App::Instance().NextMenuType = MenuType::Default;
}

void UIHomePanel::BindButtons() {
    _playButton->OnClick(this, &UIHomePanel::OnPlayButtonClicked);
    // The pulse has no end of its own; LoadGameSceneCR kills it.
    Tweens::Scale(_playButton, PlayPulseScale, PlayPulseSeconds)
        .Eased(Ease::OutSine)
        .Looped(Tween::Forever, LoopType::Yoyo)
        .Delayed(PlayPulseDelay);
    _heroButton->OnClick(this, &UIHomePanel::ShowHeroes);
    _weaponButton->OnClick(this, &UIHomePanel::ShowWeapons);
    _settingsButton->OnClick(this, &UIHomePanel::ShowSettings);
    _statsButton->OnClick(this, &UIHomePanel::ShowStats);
    _shopButton->OnClick(this, &UIHomePanel::ShowShop);

    const bool hasPlayedEnough =
        CurrentPlayer().StatsManager().GetGamePlayedCount() >= GameConstant::ShowShopVictoryCountNeeded;
    _statsButtonParent->SetActive(hasPlayedEnough);
    _statsButtonFake->SetActive(!hasPlayedEnough);
    _shopButtonParent->SetActive(hasPlayedEnough);
    _shopButtonFake->SetActive(!hasPlayedEnough);
}

void UIHomePanel::OnEnable() {
    // Every subscription below ends with this enabled span, so enabling the screen again does not
    // stack a second set of handlers.
    const Tracked* life = WhileEnabled();
    App& app = App::Instance();
    app.Events().InAppPurchaseDoneEvent.Subscribe(life, this, &UIHomePanel::OnInAppPurchaseDone);
    app.Events().InAppPurchaseFailedEvent.Subscribe(life, this, &UIHomePanel::OnInAppPurchaseFailed);
    app.Events().AppPausedEvent.Subscribe(life, this, &UIHomePanel::OnAppPaused);
    app.Events().AppResumedEvent.Subscribe(life, this, &UIHomePanel::OnAppResumed);
    app.GetMenuEvents().WorldSelectorReadyEvent.Subscribe(life, this, &UIHomePanel::UpdateUI);
    if (App::HasPlayer()) {
        Player& player = app.GetPlayer();
        player.LootManager().Events.LootUpdatedEvent.Subscribe(life, this, &UIHomePanel::OnLootUpdated);
        CardEvents& cards = player.HeroManager().GetCardEvents();
        // A level up, collected XP and a seen card can each change both badges, so they share one
        // handler.
        for (auto* event : {&cards.LevelUpEvent, &cards.CardXPCollectedEvent, &cards.NewCardSeenEvent})
            event->Subscribe(life, [this](const std::string&) { OnCardsChanged(); });
        cards.CardUpgradeBadgeAckEvent.Subscribe(life, this, &UIHomePanel::OnCardsChanged);
        player.HeroManager().Events.HeroHealedEvent.Subscribe(life,
                                                              [this](HeroData&, int, bool) { UpdateHeroBadge(); });
        player.HeroManager().Events.HeroHealBadgeAckEvent.Subscribe(life, this, &UIHomePanel::UpdateHeroBadge);
        player.RemoteRewardManager().Events.RemoteRewardReceivedEvent.Subscribe(life, this,
                                                                                &UIHomePanel::OnRemoteRewardReceived);
        player.ChestManager().Events.ChestRedeemedEvent.Subscribe(life,
                                                                  [this](const std::string&) { UpdateShopBadge(); });
        player.WorldManager().Events.WorldUnlockedEvent.Subscribe(life,
                                                                  [this](const std::string&, Vec3) { UpdateUI(); });
        player.WorldManager().Events.LastSelectedWorldIdChangedEvent.Subscribe(life, this,
                                                                               &UIHomePanel::OnWorldSelected);
    }
    if (GameAdsController::IsCreated()) {
        GameAdsEvents& ads = GameAdsController::Instance().Events;
        ads.VideoPlayFailedEvent.Subscribe(life, this, &UIHomePanel::OnVideoPlayFailed);
        ads.VideoRewardCompletedEvent.Subscribe(life, this, &UIHomePanel::OnVideoRewardCompleted);
    }
}

void UIHomePanel::OnDestroy() {
    // Another home screen may have taken the handle already, and it must not lose it.
    if (_instance == this) _instance = {};
}

std::string UIHomePanel::SelectedWorldId() const {
    return _pages ? _pages->SelectedWorldId() : CurrentPlayer().WorldManager().LastSelectedWorldId();
}

// Judges the world that the player selected last, which is not read from the pager as
// SelectedWorldId is.
bool UIHomePanel::IsSelectedWorldUnlocked() const {
    return CurrentPlayer().WorldManager().IsWorldUnlocked(CurrentPlayer().WorldManager().LastSelectedWorldId());
}

// The pages stand in the order of the worlds.
bool UIHomePanel::PageHasHero(int pageIndex) const {
    // An index without world data counts as a page without a hero, and IsPageUnlocked treats it as
    // locked.
    const WorldData* world = CurrentPlayer().WorldManager().GetWorldData(pageIndex);
    return world && CurrentPlayer().WorldManager().HasHero(world->Config.Id);
}

bool UIHomePanel::IsPageUnlocked(int pageIndex) const {
    const WorldData* world = CurrentPlayer().WorldManager().GetWorldData(pageIndex);
    return world && world->IsUnlocked;
}

// The top bar, the settings button and the side panels leave as the locked world's page comes in; the bottom menu
// leaves between a world with a hero and one without.
void UIHomePanel::UpdateUI() {
    // With a single page the step below would divide by zero.
    if (!_scroller || _scroller->PageCount() < 2) return;
    const int n = _scroller->PageCount();
    // The distance between two pages on the scroller's 0 to 1 scale: five pages give 0.25, so page
    // 2 rests at 0.5.
    const float c = 1.0f / static_cast<float>(n - 1);
    const float p = _scroller->NormalizedPosition().x;
    const int i = _scroller->CurrentPage();
    const WorldData* nextLocked = CurrentPlayer().WorldManager().GetNextLockedWorldData();
    // With no locked world left, this huge index makes t strongly negative, which clamps to 0 and
    // keeps the bars in place.
    const float lastUnlocked =
        nextLocked ? static_cast<float>(nextLocked->Config.Index - 1) : static_cast<float>(INT_MAX);
    // How far the view has moved from the last unlocked page to the locked one. With five pages
    // and index 2 unlocked last, p = 0.5 gives 0, 0.625 gives 0.5 and 0.75 gives 1. It runs
    // outside 0 to 1 elsewhere, so each use clamps it.
    const float t = (p - c * lastUnlocked) / c;

    const bool noHero = !PageHasHero(i);
    // For the bottom menu 0 is in place and 1 is away. A page without a hero keeps it away, and
    // otherwise it leaves with the other bars, unless a neighbour below says more.
    float h = noHero ? 1 : t;
    // Moving right, or standing still, looks at the next page if it is unlocked. From a hero at
    // page 1 of five to a page without one, p = 0.375 gives (0.375 - 0.25) / 0.25 = 0.5, half
    // away; the opposite case counts down from 1 to 0.
    if (p - _scrollerLastPos >= 0 && i + 1 < n && IsPageUnlocked(i + 1)) {
        if (!PageHasHero(i + 1)) {
            h = noHero ? 1 : (p - c * static_cast<float>(i)) / c;
        } else {
            h = noHero ? (c * static_cast<float>(i + 1) - p) / c : t;
        }
    } else if (p - _scrollerLastPos < 0 && i - 1 >= 0) {
        if (!PageHasHero(i - 1)) {
            h = noHero ? 1 : IsPageUnlocked(i - 1) ? (c * static_cast<float>(i) - p) / c : t;
        } else {
            h = noHero ? (p - c * static_cast<float>(i - 1)) / c : t;
        }
    }
    // Stored only after the comparisons above, which take the direction of the scroll from the
    // previous call's position.
    _scrollerLastPos = p;

    // While the menu is held down, both ends of this interpolation are the same place, so
    // scrolling cannot bring it back.
    _bottomMenu->SetAnchoredPosition(
        Lerp(_bottomMenuCurrentDefaultPos, Below(*_bottomMenu, _bottomMenuCurrentDefaultPos), Clamp01(h)));
    Node& topBar = _menuHudPanel->GetNode();
    topBar.SetAnchoredPosition(Lerp(_topHudMenuDefaultPos, Vec2(_topHudMenuDefaultPos.x, topBar.Size().y), Clamp01(t)));
    const float settingsAway = SettingsParkedY + GetNode().Size().y * 0.5f;
    _settingsButton->GetNode().SetAnchoredPosition(
        Lerp(_settingButtonDefaultPos, Vec2(_settingButtonDefaultPos.x, settingsAway), Clamp01(t)));
    // The side panels fade twice as fast as the bars leave: half gone at t = 0.25 and invisible at
    // t = 0.5.
    const float sideAlpha = Clamp01(Lerp(1.0f, 0.0f, 2 * t));
    for (const Ref<CanvasGroup>& side : {_dailyQuests, _worldsSidePanel}) {
        if (side) side->SetAlpha(sideAlpha);
    }
}

void UIHomePanel::UpdateWeaponBadge() {
    const PlayerWeaponManager& weapons = CurrentPlayer().WeaponManager();
    const bool canUpgrade = weapons.CanUpgradeOneCard();
    _weaponBadgeUpgrade->SetVisible(canUpgrade, true);
    // The two badges exclude each other, and a possible upgrade wins over new cards.
    _weaponBadgeNew->SetVisible(!canUpgrade && weapons.HasNewCards(), true);
}

void UIHomePanel::UpdateHeroBadge() {
    _heroBadgeUpgrade->SetVisible(CurrentPlayer().HeroManager().CanUpgradeOneCard(), true);
}

void UIHomePanel::UpdateShopBadge() {
    const ChestData* daily = CurrentPlayer().ChestManager().GetChestData("chestDaily");
    // Without data for the daily chest the badge stays hidden.
    _shopBadge->SetVisible(daily && daily->IsFreeChestReady(), true);
}

// A double tap acts once.
void UIHomePanel::OnPlayButtonClicked() {
    // Once a level is on its way, the button fading out with the screen opens nothing more.
    if (_gameController->IsReadyToStart() || (_pages && _pages->IsAnimatingRewards())) return;
    // The button takes no taps for 0.25 seconds. The delayed call holds its own handle to the
    // button and does not need this screen.
    _playButton->SetInteractable(false);
    RoutineExtensions::Execute(_playButton, PlayRepeatDelay, [button = _playButton] { button->SetInteractable(true); });
    if (IsSelectedWorldUnlocked()) ShowPreFightMenu();
}

// Without a briefing in the build, Play starts the selected stage at once.
void UIHomePanel::ShowPreFightMenu() {
    const Ref<UIMenu> briefing = MetaScreens::Find(MetaScreens::PreFight);
    if (!briefing) return Play();
    // Closing the briefing goes through HidePreFightMenu, which lifts this hold again.
    HideBottomMenu();
    PlayerWorldManager& worlds = CurrentPlayer().WorldManager();
    const std::string worldId = worlds.LastSelectedWorldId();
    // The stage and both callbacks are given before Show, so the briefing opens with them in
    // place.
    if (const auto screen = InterfaceRef<IPreFightScreen>::FindIn(briefing->GetNode()))
        screen->Init(worldId, worlds.GetLastSelectedLevelIndex(worldId), {this, &UIHomePanel::Play},
                     {this, &UIHomePanel::HidePreFightMenu});
    briefing->Show();
}

void UIHomePanel::HidePreFightMenu() {
    if (const Ref<UIMenu> briefing = MetaScreens::Find(MetaScreens::PreFight)) briefing->Hide();
    ShowBottomMenu();
}

void UIHomePanel::ShowHeroes() {
    ShowHeroSelection("");
}

// The figure on the map shows its own hero's details, which give that hero to the figure's world.
void UIHomePanel::ShowHeroDetails(const std::string& worldId) {
    const Ref<UIMenu> screen = MetaScreens::Find(MetaScreens::Heroes);
    const WorldProfile* world = CurrentPlayer().WorldManager().GetWorldProfile(worldId);
    // A world without a profile has no hero to show, so nothing opens.
    if (!screen || !world) return;
    if (const auto heroes = InterfaceRef<IHeroesScreen>::FindIn(screen->GetNode())) {
        heroes->ShowHeroDetails(world->CurrentHeroId, worldId);
    }
}

// With a world, the hero picked on the heroes page goes there.
void UIHomePanel::ShowHeroSelection(const std::string& worldId) {
    const Ref<UIMenu> screen = MetaScreens::Find(MetaScreens::Heroes);
    if (!screen) return;
    if (const auto heroes = InterfaceRef<IHeroesScreen>::FindIn(screen->GetNode())) heroes->Init(worldId);
    screen->Show();
}

void UIHomePanel::ShowWeapons() {
    // The badge goes at the tap, without waiting for the cards to be seen. A later
    // UpdateWeaponBadge can bring it back while there are still new cards.
    _weaponBadgeNew->SetVisible(false, false);
    MetaScreens::Show(MetaScreens::Weapons);
}

void UIHomePanel::ShowStats() {
    UIStatsPanel::Create()->Show();
}

void UIHomePanel::ShowShop() {
    _shopBadge->SetVisible(false, false);
    MetaScreens::ShowShop(ShopSection::Top);
}

void UIHomePanel::ShowSettings() {
    MetaScreens::Show(MetaScreens::Settings);
}

// Moves the resting place as well as the menu. Moving the menu alone would last only until the
// next UpdateUI, which places it from the resting place.
void UIHomePanel::HideBottomMenu() {
    _bottomMenuCurrentDefaultPos = Below(*_bottomMenu, _bottomMenuVisibleDefaultPos);
    _bottomMenu->SetAnchoredPosition(_bottomMenuCurrentDefaultPos);
}

void UIHomePanel::ShowBottomMenu() {
    // A level on its way keeps the menu down, even when a closing briefing asks for it.
    if (_gameController->IsReadyToStart()) return;
    PlayerWorldManager& worlds = CurrentPlayer().WorldManager();
    const int page = _scroller ? _scroller->CurrentPage() : 0;
    // The page in view decides; without a scroller or pages, the world selected last does.
    const bool hasHero =
        _scroller && _scroller->PageCount() > 0 ? PageHasHero(page) : worlds.HasHero(worlds.LastSelectedWorldId());
    if (hasHero && IsSelectedWorldUnlocked())
        Tweens::AnchoredMoveY(_bottomMenu, _bottomMenuVisibleDefaultPos.y, BottomMenuSeconds);
    // The hold is lifted even when the menu does not slide in now, so that UpdateUI brings it back
    // as the player scrolls to a world with a hero.
    _bottomMenuCurrentDefaultPos = _bottomMenuVisibleDefaultPos;
}

// The menu held down for the map's replay comes back on the first world that can be played, which need not be the
// replayed one: after a replay the map may go on by itself to a world that is ready to be unlocked.
void UIHomePanel::OnWorldSelected(const std::string& worldId) {
    // Exact equality works here because the resting place is either a plain copy of the visible
    // one or the place below.
    if (MiniMapState::Pending() || _bottomMenuCurrentDefaultPos == _bottomMenuVisibleDefaultPos) return;
    const PlayerWorldManager& worlds = CurrentPlayer().WorldManager();
    if (worlds.IsWorldUnlocked(worldId) && worlds.HasHero(worldId)) ShowBottomMenu();
}

void UIHomePanel::OnNextWorldBecomingUnlockable() {
    if (!_instance) return;
    // The screen can be destroyed during the delay, so the handle is tested again when the call
    // comes. The lambda captures nothing for the same reason.
    RoutineExtensions::Execute(_instance, PopAnimationDuration, [] {
        if (_instance) _instance->GoToNextUnlockableWorld();
    });
}

void UIHomePanel::GoToNextUnlockableWorld() {
    const WorldData* next = CurrentPlayer().WorldManager().GetNextLockedWorldData();
    // The world's index serves as the page index, which holds as long as the pages follow the
    // order of the worlds.
    if (next && _pages) _pages->GoToPageIndex(next->Config.Index);
}

void UIHomePanel::LockLootInventory() {
    UILootBarPlayer::LockWallet();
}

void UIHomePanel::UnlockLootInventory() {
    // A bar that is not there is passed over, and unlocking needs no matching lock:
    // LoadGameSceneCR calls this at every start of a level.
    for (const char* tag : {UILootBarPlayer::RubyTag, UILootBarPlayer::CoinsTag}) {
        if (const Ref<UILootBarPlayer> bar = UILootBarPlayer::Get(tag)) bar->Unlock();
    }
}

void UIHomePanel::OnFocusGained() {
    if (_pages) _pages->OnFocusGained();
    UIMenu::OnFocusGained();
}

void UIHomePanel::OnFocusLost() {
    if (_pages) _pages->OnFocusLost();
    UIMenu::OnFocusLost();
}

// ---- Rewards

void UIHomePanel::Reveal(std::vector<std::shared_ptr<Reward>> rewards, TransactionReason reason) {
    if (!_menuRewardController) return;
    _menuRewardController->Show(std::move(rewards), {}, "", reason);
}

void UIHomePanel::OnInAppPurchaseDone(const std::shared_ptr<Reward>& reward, const StoreProduct& product) {
    if (!reward) return Log::Error("OnInAppPurchaseDone() reward is null for product ID {}", product.StoreSpecificId);
    // A list is opened up so that the reveal gets its rewards one by one; a single reward goes in
    // as a list of one.
    if (const RewardList* list = reward->As<RewardList>()) return Reveal(list->Rewards, TransactionReason::generic);
    Reveal({reward}, TransactionReason::generic);
}

void UIHomePanel::OnInAppPurchaseFailed(const std::string& message) {
    const Ref<UIMessagePopup> popup = UIMessagePopup::Create();
    popup->Init("Purchase failed", message);
    popup->Show();
}

void UIHomePanel::OnLootUpdated(const LootProfile& loot, int, TransactionReason) {
    // Only coins make the badges worth working out again here; other loot leaves them as they are.
    if (loot.LootId != "lootCoin") return;
    UpdateWeaponBadge();
    UpdateHeroBadge();
}

void UIHomePanel::OnCardsChanged() {
    UpdateWeaponBadge();
    UpdateHeroBadge();
}

void UIHomePanel::OnRemoteRewardReceived(const std::shared_ptr<Reward>& reward) {
    Reveal({reward}, TransactionReason::remoteReward);
}

// The popup's close button destroys it, so a popup that is gone is made anew.
void UIHomePanel::OnVideoPlayFailed(const std::string&, int errorCode, const std::string& message) {
    if (!_noAdsPopup) _noAdsPopup = UINoAdsAvailablePanel::Create();
    _noAdsPopup->Init(errorCode, message);
    _noAdsPopup->Show();
}

void UIHomePanel::OnVideoRewardCompleted(const std::string& placementId) {
    std::string chestId;
    if (placementId == ToString(GameAdsPlacement::ChestAds)) chestId = "chestAds";
    if (placementId == ToString(GameAdsPlacement::ChestAdsPremium)) chestId = "chestAdsPremium";
    // A placement that belongs to neither chest is not answered here.
    if (chestId.empty()) return;
    PlayerChestManager& chests = CurrentPlayer().ChestManager();
    if (!chests.RedeemChest(chests.GetChestData(chestId))) Log::Warning("Failed to redeem chest: {}", chestId);
    RedeemChestAdsReward(chestId);
}

// The bars are unlocked by whoever receives the end of the reveal, or by the start of a level.
void UIHomePanel::RedeemChestAdsReward(const std::string& chestId) {
    Player& player = CurrentPlayer();
    const ChestData* chest = player.ChestManager().GetChestData(chestId);
    std::vector<std::shared_ptr<Reward>> given;
    if (chest && chest->Config.RewardIds) {
        // The bars are locked before the rewards enter the wallet, so that they do not run ahead
        // of the reveal.
        LockLootInventory();
        given = player.RewardManager().RedeemRows(*chest->Config.RewardIds, TransactionReason::adsRewardFreeChest);
    }
    // The reveal is asked for even when the chest has no data or no rewards, then with an empty
    // list.
    if (_menuRewardController)
        _menuRewardController->Show(std::move(given), {}, chest ? chest->Config.AssetId() : "",
                                    TransactionReason::adsRewardFreeChest);
}

// ---- Resynchronisation after a long pause

void UIHomePanel::OnAppPaused() {
    if (Universe::IsCreated() && Universe::Instance().GetCloud().IsConnected()) _pausedTime = Clock::RealTime();
}

void UIHomePanel::OnAppResumed() {
    if (!Universe::IsCreated() || !Universe::Instance().GetCloud().IsConnected()) return;
    // A pause of 90 seconds changes nothing, while one of 121 fetches the progress again.
    if (Clock::RealTime() - _pausedTime > ResyncAfterSeconds) _networkingPanel->SyncProgression();
}

// ---- The start of a level

void UIHomePanel::LoadGameScene() {
    // A second call while a level is on its way would set the level and pop the screen again.
    if (_gameController->IsReadyToStart()) return;
    Player& player = CurrentPlayer();
    _levelData = player.LevelManager().GetCurrentLevel();
    if (!_levelData) return Log::Warning("LoadGameScene() there is no stage to play in {}", SelectedWorldId());
    player.WorldManager().OnGameReadyToStart(*_levelData);
    // Leaving here, as in the case without a stage, keeps the controller not ready and the menu in
    // use.
    if (!_gameController->SetLevel(_levelData)) return;
    // Set before any screen is taken off the stack, so that whatever the closing briefing calls
    // finds the level on its way and ShowBottomMenu does nothing.
    _gameController->SetReadyToStart();
    // The briefing goes at once, and the home screen's pop is the way into the level.
    if (UIMenuStack::Instance().Peek() != this) UnstackTill<UIHomePanel>();
    Pop();
}

// Popping the home screen is always the way into a level, so the transition takes the place of the
// pop animation.
Routine UIHomePanel::PopAnimationCR() {
    co_await LoadGameSceneCR();
}

// Fades the menu out over the world that comes in, prepares the game during the animation and
// starts it only after the full duration. Assets are loaded before StartGame, with a frame given
// up on either side so that the loading does not share one with the animation's end or the start.
Routine UIHomePanel::LoadGameSceneCR() {
    // A reveal that was cut short may have left the bars locked.
    UnlockLootInventory();
    _mainContainer->SetAlpha(1);
    Tweens::Fade(_mainContainer, 0, ContainerFadeSeconds);
    _menuHudPanel->Hide();
    WorldRenderer& renderer = _gameController->GetWorldRenderer();
    // Not awaited: the light fades alongside the steps below.
    RoutineExtensions::StartRoutine(FadeOutGlobalLight(SelectedWorldId(), _levelData, _globalLight, renderer));
    renderer.SetActive(true);
    renderer.ShowTarget();
    _worldSelector->SetActive(false);
    Tweens::AnchoredMoveY(_settingsButton, SettingsLeavingY + GetNode().Size().y * 0.5f, PopAnimationDuration);
    for (const Ref<CanvasGroup>& side : {_dailyQuests, _worldsSidePanel}) {
        // Set directly, as these panels may lie outside the container that fades.
        if (side) side->SetAlpha(0);
    }
    CurrentPlayer().HeroManager().AutoHealingManager().PauseTimer();
    _gameController->PrepareGame();
    co_await Seconds(PopAnimationDuration);

    if (!_gameController->IsReadyToStart()) Log::Warning("GameController should be ready to start a game!!");
    co_await NextFrame();
    WorldAssetCaching::PreloadAssets(SelectedWorldId());
    co_await NextFrame();
    _gameController->StartGame();
    _gamePanel->SetActive(true);
    // The pulse repeats forever and would go on under the battle.
    Tweens::Kill(_playButton);
}

// Fades the global light from white to the world's colour. The arguments are taken by value
// because a routine outlives the call: a reference to the caller's temporary world id would dangle
// after the first frame.
Routine UIHomePanel::FadeOutGlobalLight(std::string worldId, std::shared_ptr<LevelData> level, Ref<GlobalLight> light,
                                        Ref<WorldRenderer> renderer) {
    Color target = Color::White;
    bool useCenterLight = false;
    Color centerColor = Color::White;
    const WorldData* world = CurrentPlayer().WorldManager().GetWorldData(worldId);
    // Without a skin the target stays white and the centre light stays off, so the fade changes
    // nothing visible.
    if (const WorldSkin* skin = Resources::Load<WorldSkin>("World/" + worldId)) {
        // The last level of a world has its own light colour and its own centre light switch, but
        // shares the centre colour. Without world or level data the ordinary set is used.
        const bool isLastLevel = world && level && world->IsLastLevel(level->LevelIndex);
        target = isLastLevel ? skin->GlobalLightColorLastLevel : skin->GlobalLightColor;
        useCenterLight = isLastLevel ? skin->UseCenterLightLastLevel : skin->UseCenterLight;
        centerColor = skin->CenterLightColor;
    }
    renderer->UpdateCenterLight(useCenterLight, centerColor);
    light->SetActive(true);
    for (float elapsed = 0; elapsed < LightFadeSeconds; elapsed += Clock::DeltaTime()) {
        light->SetColor(Lerp(Color::White, target, elapsed / LightFadeSeconds));
        co_await NextFrame();
    }
    // The loop stops short of the end: with frames of 0.1 seconds it draws about 0, 1/3 and 2/3 of
    // the way. This line lands on the exact colour whatever the frame rate.
    light->SetColor(target);
}

}  // namespace pelrook
