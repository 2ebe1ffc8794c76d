// The home screen, the bottom menu of the default stack: the row of world pages, Play, the bottom bar with its badges,
// the settings button and the top bar with the wallet. Its pop is the way from the map into a battle, which runs in the
// same scene.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/InterfaceRef.h"
#include "ui/framework/UIMenu.h"
#include "ui/map/IWorldMapHost.h"
#include "ui/meta/home/IHomeWorldPager.h"

namespace pelrook {

class CanvasGroup;
class GameController;
class GlobalLight;
class IRewardsController;
class LevelData;
class Pager;
class Reward;
struct StoreProduct;
class UIBadge;
class UIGameButton;
class UIMenuHudPanel;
class UINoAdsAvailablePanel;
class UINetworkLoadingPanel;
class WorldRenderer;
struct LootProfile;
enum class TransactionReason;

// It is the host of the world map that its pager shows.
class UIHomePanel : public UIMenu, public IWorldMapHost {
public:
    static constexpr float PopAnimationDuration = 0.25f;

    // The live home screen, if any.
    static Ref<UIHomePanel> Instance() { return _instance; }

    // Opens the briefing of the selected stage, when its world is open.
    void OnPlayButtonClicked();
    // The briefing's Play: the selected stage begins.
    void Play() override { LoadGameScene(); }

    void ShowBottomMenu() override;
    void HideBottomMenu() override;

    // The map's page of a world that can now be unlocked: the pager of the live home screen goes to it a moment later.
    void OnNextWorldBecomingUnlockable() override;

    // A map page's hero: the details of the world's hero, or the heroes screen to choose one.
    void ShowHeroDetails(const std::string& worldId) override;
    void ShowHeroSelection(const std::string& worldId) override;

    IRewardsController& RewardsController() const { return *_menuRewardController; }

    void LockLootInventory();
    void UnlockLootInventory();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    Routine PopAnimationCR() override;
    void OnFocusGained() override;
    void OnFocusLost() override;

private:
    void BindButtons();

    std::string SelectedWorldId() const;
    bool IsSelectedWorldUnlocked() const;
    bool PageHasHero(int pageIndex) const;
    bool IsPageUnlocked(int pageIndex) const;
    void UpdateUI();
    void UpdateWeaponBadge();
    void UpdateHeroBadge();
    void UpdateShopBadge();

    void ShowPreFightMenu();
    void HidePreFightMenu();
    void ShowHeroes();
    void ShowWeapons();
    void ShowStats();
    void ShowShop();
    void ShowSettings();
    void GoToNextUnlockableWorld();

    void LoadGameScene();
    Routine LoadGameSceneCR();
    Routine FadeOutGlobalLight(std::string worldId, std::shared_ptr<LevelData> level, Ref<GlobalLight> light,
                               Ref<WorldRenderer> renderer);

    void Reveal(std::vector<std::shared_ptr<Reward>> rewards, TransactionReason reason);
    void OnInAppPurchaseDone(const std::shared_ptr<Reward>& reward, const StoreProduct& product);
    void OnInAppPurchaseFailed(const std::string& message);
    void OnLootUpdated(const LootProfile& loot, int delta, TransactionReason reason);
    void OnWorldSelected(const std::string& worldId);
    void OnCardsChanged();
    void OnRemoteRewardReceived(const std::shared_ptr<Reward>& reward);
    void OnVideoPlayFailed(const std::string& placementId, int errorCode, const std::string& message);
    void OnVideoRewardCompleted(const std::string& placementId);
    void RedeemChestAdsReward(const std::string& chestId);
    void OnAppPaused();
    void OnAppResumed();

    static inline Ref<UIHomePanel> _instance;

    Ref<UIGameButton> _playButton;
    Ref<UIGameButton> _settingsButton;
    Ref<UIGameButton> _heroButton;
    Ref<UIGameButton> _weaponButton;
    Ref<UIGameButton> _statsButton;
    Ref<UIGameButton> _shopButton;
    Ref<Node> _statsButtonParent;
    Ref<Node> _statsButtonFake;
    Ref<Node> _shopButtonParent;
    Ref<Node> _shopButtonFake;

    Ref<UIBadge> _weaponBadgeUpgrade;
    Ref<UIBadge> _weaponBadgeNew;
    Ref<UIBadge> _heroBadgeUpgrade;
    Ref<UIBadge> _shopBadge;

    Ref<Node> _worldSelector;
    InterfaceRef<IHomeWorldPager> _pages;
    Ref<Pager> _scroller;
    Ref<UIMenuHudPanel> _menuHudPanel;
    Ref<UINetworkLoadingPanel> _networkingPanel;
    Ref<CanvasGroup> _mainContainer;
    Ref<CanvasGroup> _dailyQuests;
    Ref<CanvasGroup> _worldsSidePanel;

    Ref<GameController> _gameController;
    Ref<Node> _gamePanel;
    Ref<GlobalLight> _globalLight;

    Ref<Node> _bottomMenu;
    Vec2 _topHudMenuDefaultPos;
    Vec2 _bottomMenuVisibleDefaultPos;
    Vec2 _bottomMenuCurrentDefaultPos;
    Vec2 _settingButtonDefaultPos;
    float _scrollerLastPos = 0;

    IRewardsController* _menuRewardController = nullptr;
    Ref<UINoAdsAvailablePanel> _noAdsPopup;
    std::shared_ptr<LevelData> _levelData;
    double _pausedTime = 0;
};

}  // namespace pelrook
