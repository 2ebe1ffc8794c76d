/*
 * Runs one world's page: it shows the cover of a locked world or the widgets of an unlocked one,
 * and turns what the mini map, the wallet and the reward menus report into token flights, chest
 * payments and the bottom menu. Create builds the page from its template and calls Init, which
 * binds the world that the other methods read. Gaining focus starts the map's replay; its win
 * event sends tokens to the chest, and its done event either hands over to the host for the next
 * world or brings back the bottom menu. The village page reuses all this without a row of pages.
 */
#include "ui/map/UIWorldPageMiniMap.h"

#include <map>

#include "app/App.h"
#include "battle/MiniMapState.h"
#include "battle/loot/RewardSpawner.h"
#include "common/events/MenuEvents.h"
#include "data/LootConfigs.h"
#include "effects/world/WorldSkin.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/rewards/Rewards.h"
#include "player/timed/PlayerChestManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/wallet/TransactionReason.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/map/IWorldMapHost.h"
#include "ui/map/UIChestKingToken.h"
#include "ui/map/UIMiniMap.h"
#include "ui/map/UIWorldSelector.h"
#include "ui/map/chests/UIChestsPanel.h"
#include "ui/map/idle/UIMiniMapIdleRewards.h"
#include "ui/map/worlds/UINextWorldPopup.h"
#include "ui/meta/home/UIHomePanel.h"
#include "ui/meta/wallet/UIMenuHudPanel.h"

namespace pelrook {
namespace {

PlayerWorldManager& Worlds() {
    return App::Instance().GetPlayer().WorldManager();
}

}  // namespace

PELROOK_COMPONENT(UIWorldPageMiniMap);
PELROOK_COMPONENT(UIWorldPageVillage);

// Throws when the template yields no page, so callers get a ready page or an exception. A null
// selector is allowed and leaves the page without navigation.
Ref<UIWorldPageMiniMap> UIWorldPageMiniMap::Create(WorldData& world, const Ref<Node>& parent,
                                                   UIWorldSelector* selector) {
    Ref<UIWorldPageMiniMap> page = Instantiate<UIWorldPageMiniMap>(Template, parent);
    if (!page) throw std::runtime_error(std::string("There is no page ") + Template);
    page->GetNode().Name = world.Config.Id;
    page->Init(world, selector);
    return page;
}

// The paths must match the node names in the template, so renaming a node there needs the same
// change here.
void UIWorldPageMiniMap::Describe(Fields& fields) {
    fields.Child(_miniMap, "MiniMap");
    fields.Child(_worldBannerImage, "Banner");
    fields.Child(_worldTitle, "Banner/Title");
    fields.Child(_worldNameFrame, "Banner/NameFrame");
    fields.Child(_worldName, "Banner/NameFrame/Name");
    fields.Child(_nextWorldPopup, "NextWorldPopup");
    fields.Child(_kingTokenChest, "KingTokenChest");
    fields.Child(_kingTokenIcon, "KingTokenChest/KingTokenIcon");
    fields.Child(_chestPanel, "ChestsPanel");
    fields.Child(_idleRewards, "IdleRewards");
    fields.Child(_warningButton, "WarningButton");
    fields.Child(_nextWorldButton, "NextWorldButton");
}

const std::string& UIWorldPageMiniMap::WorldId() const {
    return _worldData->Config.Id;
}
bool UIWorldPageMiniMap::IsUnlocked() const {
    return _worldData->IsUnlocked;
}
bool UIWorldPageMiniMap::CanShowAdChest() const {
    return WorldId() != WorldConfigs::WorldIdVillage;
}

// Several worlds can be locked at once, but the manager names one as next, so the other locked
// pages answer false even if their own conditions are met.
bool UIWorldPageMiniMap::IsUnlockable() const {
    if (IsUnlocked()) return false;
    const WorldData* next = Worlds().GetNextLockedWorldData();
    return next && next->IsReadyToUnlock() && next->Config.Id == WorldId();
}

// True on the page of the last unlocked world while a valid locked world follows it; with no
// locked world left it is false.
bool UIWorldPageMiniMap::IsNextWorldLocked() const {
    const WorldData* next = Worlds().GetNextLockedWorldData();
    return next && next->Config.IsValid() && Worlds().LastUnlockedWorldId() == WorldId();
}

bool UIWorldPageMiniMap::IsAnimatingRewards() const {
    // The spawner is created by the first flight, so until then the chest alone decides.
    return (_rewardSpawner && _rewardSpawner->IsAnimatingRewards()) || _kingTokenChest->IsAnimatingRewards();
}

// Binds the world first, because WorldId and ShowUnlockedWidgets read it, and subscribes to the
// map's events before anything can give the page focus and start a replay.
void UIWorldPageMiniMap::Init(WorldData& world, UIWorldSelector* selector) {
    _worldData = world;
    _worldSelector = selector;
    const WorldSkin* skin = WorldSkin::Load(WorldId());
    if (!skin) Log::Warning("Can't load world' skin: {}", WorldId());
    _worldName->SetText(world.Config.TitleWithIndex());
    _worldTitle->SetText(world.Config.Title);
    // A missing skin leaves the banner and the landscape empty rather than stopping the page.
    if (skin && skin->BannerSprite) _worldBannerImage->SetSprite(skin->BannerSprite);
    _miniMap->Init(WorldId(), world.IsUnlocked, skin);
    ShowUnlockedWidgets(world.IsUnlocked);
    // The home panel may be absent; the chests and idle rewards then get a null rewards
    // controller.
    const Ref<UIHomePanel> home = UIHomePanel::Instance();
    IRewardsController* reveal = home ? &home->RewardsController() : nullptr;
    _kingTokenChest->Init(WorldId(), reveal);
    // Without the row of pages, the cover's buttons have nothing to do.
    if (!world.IsUnlocked) {
        Action back;
        Callback<Vec3> unlock;
        // Both callbacks hold the world by reference, so it has to outlive the page. Without a
        // selector they are passed on empty.
        if (selector) {
            back = {selector, [selector, &world] { selector->GoBackFrom(world); }};
            unlock = {selector, [selector, &world](Vec3 position) { selector->UnlockWorld(world, position); }};
        }
        _nextWorldPopup->Init(world, std::move(back), std::move(unlock), skin);
    }
    _chestPanel->Init(App::Instance().GetPlayer().ChestManager(), reveal);
    _idleRewards->Init(reveal, world);

    // A page shown by itself, without the row of pages, has no next page to go to.
    if (selector) _nextWorldButton->OnClick(selector, &UIWorldSelector::GoToNextPage);
    // Its warning tells of what is different under the sea.
    _warningButton->SetActive(_worldData->Config.IsUnderwater());
    _warningButton->OnClick(this, &UIWorldPageMiniMap::OnWarningButtonClicked);

    _miniMap->OnMiniMapAnimationDoneEvent.Subscribe(this, &UIWorldPageMiniMap::OnMiniMapAnimationDone);
    _miniMap->WinAnimationEvent.Subscribe(this, &UIWorldPageMiniMap::OnWinAnimation);
    // This event reaches the page of each world, selected or not, so the handler checks the
    // selected world itself. The same goes for the wallet event below.
    App::Instance().GetMenuEvents().RewardMenuClosedEvent.Subscribe(this, &UIWorldPageMiniMap::OnRewardMenuClosed);
    App::Instance().GetPlayer().LootManager().Events.LootUpdatedEvent.Subscribe(this,
                                                                                &UIWorldPageMiniMap::OnLootUpdated);
    _miniMap->FadeIn();
}

void UIWorldPageMiniMap::OnWarningButtonClicked() {
    const Ref<UIWarningW04Popup> popup = UIWarningW04Popup::Create();
    popup->Init();
    popup->Show();
}

// Takes the state as a parameter so that OnWorldUnlocked can switch the page over directly. An
// unlocked special world shows its banner, but neither the token chest nor the name frame.
void UIWorldPageMiniMap::ShowUnlockedWidgets(bool isUnlocked) {
    const bool isSpecial = _worldData->Config.IsSpecialWorld;
    _nextWorldPopup->SetActive(!isUnlocked);
    _kingTokenChest->SetActive(isUnlocked && !isSpecial);
    _worldNameFrame->SetActive(isUnlocked && !isSpecial);
    _worldBannerImage->SetActive(isUnlocked);
    ShowChests(isUnlocked);
}

// A page away from the screen keeps its chests inactive, so that they listen to nothing.
void UIWorldPageMiniMap::ShowChests(bool isVisible) {
    // The village passes true here like other unlocked worlds but has no ad chest, so its panel
    // stays hidden while its idle rewards show.
    const bool showsPanel = isVisible && CanShowAdChest();
    _chestPanel->SetActive(showsPanel);
    _chestPanel->SetVisible(showsPanel);
    _idleRewards->SetActive(isVisible);
    _idleRewards->SetVisible(isVisible);
}

void UIWorldPageMiniMap::OnPageEnter() {
    if (IsUnlocked()) ShowChests(true);
}

void UIWorldPageMiniMap::OnPageExit() {
    ShowChests(false);
    _miniMap->FadeOut();
}

void UIWorldPageMiniMap::OnFocusGained() {
    // With no record for this world and no replay running, the map raises its done event inside
    // this call, so OnMiniMapAnimationDone runs before the idle rewards gain focus.
    _miniMap->OnFocusGained();
    _idleRewards->OnFocusGained();
    MaybePayPendingChests();
}

// Steps left claimable by a game closed before its reveal, or by a page that was away, are paid once nothing else
// runs on the selected page. While a reveal is on the screen its tokens have yet to fly, and their flight pays the step
// that they complete. The look is a frame later: the briefing gives the focus back to the home screen just before the
// home screen leaves for the fight, and a reveal opened then would stand over the fight.
void UIWorldPageMiniMap::MaybePayPendingChests() {
    if (GetNode().IsActive()) StartRoutine(PayPendingChestsCR());
}

Routine UIWorldPageMiniMap::PayPendingChestsCR() {
    // The wait also matters after a replay: the done event is raised before the record is cleared,
    // so a look in the same frame would still find it pending and pay nothing.
    co_await NextFrame();
    // Tested after the wait rather than before it, since the selected world may change in between.
    if (!IsUnlocked() || Worlds().LastSelectedWorldId() != WorldId()) co_return;
    if (MiniMapState::Pending() || _miniMap->IsAnimatingState() || IsAnimatingRewards()) co_return;
    if (UIMenuStackRewards::Instance().Count() > 0) co_return;
    _kingTokenChest->MaybePayPendingChests();
}

// Tokens won on another world move this page's bar too, without the flight.
void UIWorldPageMiniMap::OnLootUpdated(const LootProfile& loot, int, TransactionReason) {
    // The selected page is skipped because its bar counts the tokens as they land; setting it here
    // would show the total before the flight.
    if (loot.LootId != LootConfigs::LOOT_KING_TOKEN || Worlds().LastSelectedWorldId() == WorldId()) return;
    if (_kingTokenChest->GetNode().IsActive()) _kingTokenChest->SetToCurrent();
}
void UIWorldPageMiniMap::OnFocusLost() {
    _miniMap->OnFocusLost();
    _idleRewards->OnFocusLost();
}
void UIWorldPageMiniMap::FadeIn() {
    _miniMap->FadeIn();
}
void UIWorldPageMiniMap::FadeOut() {
    _miniMap->FadeOut();
}
void UIWorldPageMiniMap::UpdateNextWorldPanel() {
    _nextWorldPopup->UpdateMainBox();
}

void UIWorldPageMiniMap::OnWorldUnlocked(const std::string& unlockedWorldId) {
    ShowUnlockedWidgets(true);
    // The tutorial world gets its widgets and the bottom menu, but its map is not told of the
    // unlock.
    if (!_worldData->Config.IsTutorial) _miniMap->Unlock(unlockedWorldId);
    ShowBottomMenu({});
}

// Waits when there is a condition, it holds now and the page is active. An empty condition or an
// inactive page shows the menu at once.
void UIWorldPageMiniMap::ShowBottomMenu(std::function<bool()> waitWhile) {
    if (waitWhile && waitWhile() && GetNode().IsActive()) {
        StartRoutine(ShowBottomMenuCR(std::move(waitWhile)));
        return;
    }
    if (const auto host = FindWorldMapHost()) host->ShowBottomMenu();
}

Routine UIWorldPageMiniMap::ShowBottomMenuCR(std::function<bool()> waitWhile) {
    while (waitWhile()) co_await NextFrame();
    // The host is looked up after the wait, since it may have gone by then.
    if (const auto host = FindWorldMapHost()) host->ShowBottomMenu();
}

void UIWorldPageMiniMap::HideBottomMenu() {
    if (const auto host = FindWorldMapHost()) host->HideBottomMenu();
}

void UIWorldPageMiniMap::OnMiniMapAnimationDone() {
    // When the next world can be unlocked, the host takes over: this page neither shows the bottom
    // menu nor pays pending chests.
    if (Worlds().CanNextWorldBeUnlockedNow()) {
        if (const auto host = FindWorldMapHost()) host->OnNextWorldBecomingUnlockable();
        return;
    }
    // The replay may end while won tokens are still in the air, so the menu waits for their
    // flight.
    ShowBottomMenu([this] { return IsAnimatingRewards(); });
    MaybePayPendingChests();
}

// Adds the spawner on first use, so a page that never flies anything goes without one.
// IsAnimatingRewards allows for that.
RewardSpawner& UIWorldPageMiniMap::Spawner() {
    if (!_rewardSpawner) {
        _rewardSpawner = GetNode().Add<RewardSpawner>();
        _rewardSpawner->UseDefaultShader();
    }
    return *_rewardSpawner;
}

void UIWorldPageMiniMap::OnWinAnimation(int kingTokenCount) {
    FlyKingTokens(kingTokenCount, _miniMap->GetHeroPosition());
}

void UIWorldPageMiniMap::FlyKingTokens(int amount, Vec3 start) {
    if (amount <= 0) return;
    // The cap limits the pieces on the screen. The cues and the chest are given this capped count,
    // not the amount won.
    const int count = std::min(amount, MaxFlyingObjects);
    MenuEvents& cues = App::Instance().GetMenuEvents();
    Spawner().Spawn(
        {.TemplatePath = RewardSpawner::LootKingTokenUI,
         .Amount = count,
         .Start = Vec3(start.x, start.y, start.z - 10),
         .Target = _kingTokenIcon,
         .OnSpawned = {this, [&cues, count](Node&, int) { cues.KingTokenParticleSpawnedEvent.Raise(count); }},
         .OnTargetReached = {this,
                             [this, &cues, count] {
                                 cues.KingTokenParticleReachedEvent.Raise(count);
                                 // Every landing passes the size of the whole flight: with three
                                 // pieces the chest hears 3 three times, not 1, 2, 3.
                                 _kingTokenChest->OnLootParticleReceived(count);
                             }},
         .OnAllCollected = {this, [this] { _kingTokenChest->OnAllKingTokenCollected(); }}});
}

// Each piece that arrives lets its wallet bar count; with none to fly, the bar shows the new balance at once.
void UIWorldPageMiniMap::FlyLoot(const std::string& lootId, int amount, Vec3 start, const char* targetTag,
                                 const char* barTag) {
    // The bar is looked up at each landing, so one that has gone by then is skipped. The tag is
    // kept as a bare pointer and must stay valid until the last piece lands, as a constant does.
    const auto unlockBar = [barTag] {
        if (const Ref<UILootBarPlayer> bar = UILootBarPlayer::Get(barTag)) bar->Unlock();
    };
    const Ref<Node> target = Scenes::FindByTag(targetTag);
    // Comes before the target check, so that a bar with nothing to receive is unlocked even when
    // the scene has no target.
    if (amount <= 0) return unlockBar();
    if (!target) return;
    const int count = std::min(amount, MaxFlyingObjects);
    MenuEvents& cues = App::Instance().GetMenuEvents();
    // The template follows from the loot's id: "lootCoin" gives "Loot/lootCoinUI".
    Spawner().Spawn({.TemplatePath = "Loot/" + lootId + "UI",
                     .Amount = count,
                     .Start = Vec3(start.x, start.y, start.z - 10),
                     .Target = target,
                     .OnTargetReached = {this, [&cues, count, unlockBar] {
                                             unlockBar();
                                             cues.CoinsParticleReachedEvent.Raise(count);
                                         }}});
}

void UIWorldPageMiniMap::OnRewardMenuClosed(const std::vector<std::shared_ptr<Reward>>& rewards,
                                            TransactionReason reason) {
    // Without this test, every page that hears the event would fly the same rewards again.
    if (Worlds().LastSelectedWorldId() != WorldId()) return;
    if (reason != TransactionReason::idleRewards && reason != TransactionReason::adsRewardFreeChest) return;
    // The loot flies out of the chest that was opened: the idle one or the ad one, the two reasons
    // let through above.
    const Vec3 start = reason == TransactionReason::idleRewards ? _idleRewards->GetChestPosition()
                                                                : _chestPanel->GetAdsChestPosition();
    std::map<std::string, int> amounts;
    // The pointer is copied so that the loop can replace a table with its result, and tables
    // within tables are followed to the end. A null result ends the loop and is skipped.
    for (std::shared_ptr<Reward> reward : rewards) {
        // A drawn table stands for what it gave.
        while (const auto* table = dynamic_cast<const RewardTable*>(reward.get())) reward = table->GetRedeemedReward();
        // Amounts are summed by loot id, so 50 coins and a table that gave 20 more make one flight
        // for 70.
        if (const auto* loot = dynamic_cast<const RewardLoot*>(reward.get())) amounts[loot->LootId] += loot->LootAmount;
    }
    // An id that was not won reads as 0 from the map: no tokens fly, and FlyLoot just unlocks the
    // bar.
    FlyKingTokens(amounts["lootKingToken"], start);
    FlyLoot("lootCoin", amounts["lootCoin"], start, "LootCoinsTarget", UILootBarPlayer::CoinsTag);
    FlyLoot("lootRuby", amounts["lootRuby"], start, "LootRubiesTarget", UILootBarPlayer::RubyTag);
}

Ref<UIWorldPageVillage> UIWorldPageVillage::Create(WorldData& world, const Ref<Node>& parent) {
    Ref<UIWorldPageVillage> page = Instantiate<UIWorldPageVillage>(Template, parent);
    if (!page) throw std::runtime_error(std::string("There is no page ") + Template);
    page->GetNode().Name = world.Config.Id;
    // The null selector leaves the next-world button without an action and the cover's callbacks
    // empty.
    page->Init(world, nullptr);
    return page;
}

void UIWorldPageVillage::Describe(Fields& fields) {
    // The base binds its own children first; leaving this out would leave the fields that Init
    // uses unset.
    UIWorldPageMiniMap::Describe(fields);
    fields.Child(_tutorialButton, "TutorialButton");
}

void UIWorldPageVillage::OnCreate() {
    // Relies on Describe having bound the button already. The host is looked up at each click, and
    // without one the click does nothing.
    _tutorialButton->OnClick(this, [] {
        if (const auto host = FindWorldMapHost()) host->Play();
    });
}

}  // namespace pelrook
