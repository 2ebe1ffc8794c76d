// The briefing between choosing a stage on the map and the fight: the stage's quests and the King Tokens they still
// pay, a tile for each notable monster and each equipped weapon, and the monster details behind a tile. The quest box
// that the battle's HUD shows for each quest of the level is here too.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Callback.h"
#include "engine/tween/Tween.h"
#include "ui/framework/UIMenu.h"
#include "ui/meta/home/MetaScreens.h"

namespace pelrook {

class CanvasGroup;
class Image;
class LevelData;
class Quest;
class Slider;
class Text;
class UIGameButton;
class UITimerLabel;
class WeaponData;
struct MonsterConfig;

class UILevelPreviewMonster : public Component {
public:
    static constexpr const char* Template = "UI/UILevelPreviewMonster";

    static Ref<UILevelPreviewMonster> Create(const std::string& monsterId, const Ref<Node>& parent);
    void Init(const std::string& monsterId);

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Image> _background;
    Ref<Image> _icon;
};

class UILevelPreviewWeapon : public Component {
public:
    static constexpr const char* Template = "UI/UILevelPreviewWeapon";

    static Ref<UILevelPreviewWeapon> Create(const std::string& weaponId, std::vector<std::string> monsterIds,
                                            const Ref<Node>& parent);
    void Init(const std::string& weaponId, std::vector<std::string> monsterIds);

    bool IsGoodIconVisible() const;
    bool IsBadIconVisible() const;

    // How many of the stage's monsters are strong against the weapon, and how many weak.
    std::pair<int, int> GetStrongWeakMonsterCount() const;
    static std::string GetBackgroundName(WeaponRangeType rangeType);

protected:
    void Describe(Fields& fields) override;

private:
    void UpdateGoodBadIcons();

    Ref<Text> _levelText;
    Ref<Image> _background;
    Ref<Image> _weaponIcon;
    Ref<Image> _goodIcon;
    Ref<Image> _badIcon;
    std::string _weaponId;
    std::vector<std::string> _monsterIds;
    Tween _badIconAnim;
    std::optional<Vec2> _badIconDefaultPos;
};

class UIMonsterDetailsPopup : public UIMenuPopup {
public:
    void Init(const MonsterConfig& monster, const LevelData& level);

    // For the stage's boost.
    static int ComputeDamage(const MonsterConfig& monster, const LevelData& level);
    static int ComputeHP(const MonsterConfig& monster, const LevelData& level);
    static std::string GetProtectionDescription(const MonsterConfig& monster);
    static std::string GetAttackTypeDescription(const MonsterConfig& monster, AttackType attackType);

    // The hits that its shield takes; a guard's is always 3.
    static int GetShieldHits(const MonsterConfig& monster);

protected:
    void OnCreate() override;
    void Describe(Fields& fields) override;

private:
    Ref<Text> _title;
    Ref<Text> _levelText;
    Ref<Text> _damageText;
    Ref<Text> _hpText;
    Ref<Image> _monsterImage;
    Ref<Image> _shieldIcon;
    Ref<Text> _shieldIconText;
    Ref<Image> _background;
    Ref<Image> _popupImage;
    Ref<UIGameButton> _buttonClose;
    Ref<Node> _protectionSection;
    Ref<Text> _protectionText;
    Ref<Text> _weaponAttackTypeText;
    Ref<Image> _weaponAttackTypeImage;
    Ref<Node> _weaponAttackType2Section;
    Ref<Text> _weaponAttackType2Text;
    Ref<Image> _weaponAttackType2Image;
    Ref<Image> _tutoDangerImage;
    Ref<Image> _tutoSafeImage;
    Ref<Node> _damage2Section;
    Ref<Text> _damageText2;
    Ref<Image> _damageIcon2;
    Ref<Node> _specialSkillSection;
    Ref<Text> _specialSkillText;
};

class UIPreFightPanel : public UIMenuPopup, public IPreFightScreen {
public:
    static constexpr const char* Template = MetaScreens::PreFight;
    static constexpr float PlayButtonReactivateDelay = 0.25f;

    // Called before every Show. Play and close are the home screen's.
    void Init(const std::string& worldId, int levelIndex, Action onPlay, Action onClose) override;

    const std::shared_ptr<LevelData>& GetLevelData() const { return _levelData; }

protected:
    void OnPop() override;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct QuestReward {
        Ref<Node> RewardParent;
        Ref<Node> Completed;
        Ref<CanvasGroup> RewardCanvas;
        Ref<Text> RewardTitleText;
        Ref<Text> RewardText;

        void Bind(Fields& fields, const std::string& prefix);
        void Fill(int amount) const;
    };

    void InitQuests();
    void InitMonsters();
    void InitWeapons();
    void OnPlayButtonClicked();
    void ReactivatePlayButton();
    void OnCloseButtonClicked();
    void OnMonsterClicked(const std::string& monsterId);
    void OnWeaponClicked();
    void OnWeaponsUpdated(const std::vector<WeaponData*>&) { InitWeapons(); }
    void OnLevelQuestsRewardsLimitReset() { OnRewardLimitTimerEnded(); }
    void OnRewardLimitTimerEnded();

    Ref<Text> _levelName;
    Ref<UIGameButton> _playButton;
    Ref<UIGameButton> _closeButton;
    QuestReward _mainQuestReward;
    Ref<Image> _mainQuest1Icon;
    Ref<Text> _mainQuest1Amount;
    Ref<Node> _mainQuestObjective2;
    Ref<Image> _mainQuest2Icon;
    Ref<Text> _mainQuest2Amount;
    QuestReward _secondaryQuestReward;
    Ref<Image> _secondaryQuestIcon;
    Ref<Text> _secondary1Amount;
    Ref<Node> _monstersHeading;
    Ref<Node> _monstersGrid;
    Ref<Node> _weaponsGrid;
    Ref<UIMonsterDetailsPopup> _monsterDetailsPanel;
    Ref<Node> _levelQuestsRewardLimited;
    Ref<UITimerLabel> _levelQuestsRewardLimitTimer;

    std::string _worldId;
    Action _onPlayClicked;
    Action _onCloseButtonClicked;
    Tween _playButtonAnim;
    std::shared_ptr<LevelData> _levelData;
};

// A quest of the running level, with what is left of it; a check once it is done. The HUD's box also shows the
// quest's words and a bar of its progress, with the words that they pick out in a colour that reads on its panel.
class UILevelQuestBox : public Component {
public:
    void Init(std::shared_ptr<Quest> quest);
    void UpdateAmount();

protected:
    void Describe(Fields& fields) override;

private:
    void OnQuestUpdated(Quest&) { UpdateAmount(); }

    Ref<Image> _icon;
    Ref<Image> _iconCheck;
    Ref<Text> _amountText;
    Ref<Text> _nameText;
    Ref<Slider> _progressBar;
    std::shared_ptr<Quest> _quest;
    bool _isCompleted = false;

    // Replaces the quests' own highlight colour in the words; empty keeps it.
    std::string _highlight;
};

}  // namespace pelrook
