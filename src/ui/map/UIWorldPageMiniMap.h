// One world's page of the map: its banner and name, its path with the hero's figure, and the places of its King Token
// chest, chests panel and idle-rewards chest. It flies the King Tokens of a won level from the figure to the chest, and
// once the map has replayed a fight it gives the home screen its bottom menu back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace pelrook {

class Image;
class UIChestKingToken;
class UIChestsPanel;
class UIMiniMapIdleRewards;
struct LootProfile;
class Reward;
class RewardSpawner;
class Text;
class UIGameButton;
class UIMiniMap;
class UINextWorldPopup;
class UIWorldSelector;
class WorldData;
class WorldSkin;
enum class TransactionReason;

class UIWorldPageMiniMap : public Component {
public:
    static constexpr const char* Template = "UI/WorldPageMiniMap";
    static constexpr int MaxFlyingObjects = 12;

    // A new page under the parent, initialised.
    static Ref<UIWorldPageMiniMap> Create(WorldData& world, const Ref<Node>& parent, UIWorldSelector* selector);

    void Init(WorldData& world, UIWorldSelector* selector);

    const std::string& WorldId() const;
    bool IsUnlocked() const;
    bool CanShowAdChest() const;
    bool IsUnlockable() const;
    bool IsNextWorldLocked() const;
    bool IsAnimatingRewards() const;
    const Ref<UIMiniMap>& MiniMap() const { return _miniMap; }

    void OnPageEnter();
    void OnPageExit();
    void OnFocusGained();
    void OnFocusLost();
    void OnWorldUnlocked(const std::string& unlockedWorldId);

    // At once, or in the first frame in which the condition no longer holds.
    void ShowBottomMenu(std::function<bool()> waitWhile);
    void HideBottomMenu();

    void FadeIn();
    void FadeOut();
    void UpdateNextWorldPanel();

protected:
    void Describe(Fields& fields) override;

private:
    void OnWarningButtonClicked();
    void ShowUnlockedWidgets(bool isUnlocked);
    void ShowChests(bool isVisible);
    RewardSpawner& Spawner();
    void FlyKingTokens(int amount, Vec3 start);
    void FlyLoot(const std::string& lootId, int amount, Vec3 start, const char* targetTag, const char* barTag);

    void OnWinAnimation(int kingTokenCount);
    void OnLootUpdated(const LootProfile& loot, int delta, TransactionReason reason);
    void MaybePayPendingChests();
    void OnMiniMapAnimationDone();
    void OnRewardMenuClosed(const std::vector<std::shared_ptr<Reward>>& rewards, TransactionReason reason);
    Routine ShowBottomMenuCR(std::function<bool()> waitWhile);
    Routine PayPendingChestsCR();

    Ref<UIMiniMap> _miniMap;
    Ref<Image> _worldBannerImage;
    Ref<Text> _worldName;
    Ref<Text> _worldTitle;
    Ref<Node> _worldNameFrame;
    Ref<UINextWorldPopup> _nextWorldPopup;
    Ref<UIChestKingToken> _kingTokenChest;
    Ref<Node> _kingTokenIcon;
    Ref<UIChestsPanel> _chestPanel;
    Ref<UIMiniMapIdleRewards> _idleRewards;
    Ref<UIGameButton> _warningButton;
    Ref<UIGameButton> _nextWorldButton;

    Ref<WorldData> _worldData;
    Ref<UIWorldSelector> _worldSelector;
    Ref<RewardSpawner> _rewardSpawner;
};

// The page of the first steps, for a table that has the village: its button starts play at once.
class UIWorldPageVillage : public UIWorldPageMiniMap {
public:
    static constexpr const char* Template = "UI/WorldPageVillage";

    static Ref<UIWorldPageVillage> Create(WorldData& world, const Ref<Node>& parent);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<UIGameButton> _tutorialButton;
};

}  // namespace pelrook
