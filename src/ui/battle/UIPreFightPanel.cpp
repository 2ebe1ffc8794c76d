/*
 * Builds the briefing shown before a stage, with its quests, monsters and equipped weapons, as
 * well as the monster details popup and the quest box of the HUD. Init looks up the world and the
 * stage, wires the buttons and fills the three sections, and the stage it keeps in _levelData
 * serves the later clicks and refreshes. Monster tiles open the details popup, and weapon tiles
 * open the weapons screen for the same monsters. Play and Close only run the callbacks given to
 * Init. The quest box stands apart: it draws its quest once and then follows that quest's update
 * event.
 */
#include "ui/battle/UIPreFightPanel.h"

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "common/utils/RoutineExtensions.h"
#include "common/utils/StringUtils.h"
#include "common/utils/TransformExtensions.h"
#include "data/GameConfigs.h"
#include "data/LevelData.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/scene/InterfaceRef.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/heroes/WeaponData.h"
#include "player/quests/Quest.h"
#include "player/timed/LevelQuestsRewardsLimitManager.h"
#include "player/worlds/PlayerLevelManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/Widgets.h"

namespace pelrook {
namespace {

constexpr float PulseDelay = 0.3f;
constexpr float OverlayRise = 250;
constexpr float BadIconBob = 15;

// A guard raises its shield every other round, and it then takes 3 hits, whatever its period.
constexpr int BlockShieldHits = 3;

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

const MonsterConfigs& Monsters() {
    return App::Instance().Configs().Monsters;
}

std::string ObjectiveText(const Quest& quest) {
    // Puts a multiplication sign before the amount, so an objective of 12 reads as ×12.
    return "\u00d7" + StringUtils::FormatFloat(quest.Objective());
}

void ShowQuestIcon(Image& icon, const Quest& quest) {
    icon.SetSprite(quest.GetIconName());
}

}  // namespace

PELROOK_COMPONENT(UILevelPreviewMonster);
PELROOK_COMPONENT(UILevelPreviewWeapon);
PELROOK_COMPONENT(UIMonsterDetailsPopup);
PELROOK_COMPONENT(UIPreFightPanel);
PELROOK_COMPONENT(UILevelQuestBox);

// ---- The briefing

void UIPreFightPanel::Init(const std::string& worldId, int levelIndex, Action onPlay, Action onClose) {
    _worldId = worldId;
    // Either callback may be empty; the click handlers test them before calling.
    _onPlayClicked = std::move(onPlay);
    _onCloseButtonClicked = std::move(onClose);
    Player& player = CurrentPlayer();
    WorldData* world = player.WorldManager().GetWorldData(worldId);
    // Log::Warning gives back void, so returning its result logs and leaves in one statement.
    if (!world) return Log::Warning("UIPreFightPanel.Init(): there is no world {}", worldId);
    _levelData = player.LevelManager().GetLevelByIndex(*world, levelIndex);

    _playButton->OnClick(this, &UIPreFightPanel::OnPlayButtonClicked);
    // Init can run again for another stage. Without this Kill, the earlier pulse would go on
    // scaling the button along with the new one.
    _playButtonAnim.Kill();
    _playButtonAnim = TransformExtensions::Pulse(*_playButton, 1, 1.1f, 0.6f).Delayed(PulseDelay);
    _closeButton->OnClick(this, &UIPreFightPanel::OnCloseButtonClicked);
    _closeButton->ActivateOnBackKey();

    // Indices start at 0 and the title at 1, so index 4 is shown as stage 5.
    _levelName->SetText("Stage  <size=+10>" + std::to_string(levelIndex + 1));
    // The level manager has said that the tables lack the stage; the briefing stays empty, and Play finds no stage.
    if (!_levelData) return;
    InitQuests();
    InitMonsters();
    InitWeapons();

    const bool isLimited = player.WorldManager().AreLevelQuestsRewardsLimited(worldId, levelIndex);
    _levelQuestsRewardLimited->SetActive(isLimited);
    if (isLimited) {
        const int seconds = player.GetLevelQuestsRewardsLimitManager().GetCooldownSecondRemaining();
        // The countdown takes an end time and not a duration: 90 seconds left at 12:00:00 UTC
        // gives 12:01:30.
        _levelQuestsRewardLimitTimer->Init(Clock::NowUtc() + TimeSpan::FromSeconds(seconds));
    }
}

// Both quest boxes share one layout below their prefix, so MainQuest leads to
// MainQuest/Reward/Amount. RewardParent and RewardCanvas are bound to the same Reward node, one to
// switch it on and off and the other to set its alpha.
void UIPreFightPanel::QuestReward::Bind(Fields& fields, const std::string& prefix) {
    fields.Child(RewardParent, prefix + "/Reward");
    fields.Child(Completed, prefix + "/Completed");
    fields.Child(RewardCanvas, prefix + "/Reward");
    fields.Child(RewardTitleText, prefix + "/RewardTitle");
    fields.Child(RewardText, prefix + "/Reward/Amount");
}

// The amount alone decides the look. With 5 tokens the box shows the heading Reward and the
// amount; with 0 it shows Done and the completed mark, and the amount is hidden with its parent.
void UIPreFightPanel::QuestReward::Fill(int amount) const {
    RewardText->SetText(std::to_string(amount));
    RewardTitleText->SetText(amount > 0 ? "Reward" : "Done");
    RewardParent->SetActive(amount > 0);
    Completed->SetActive(amount <= 0);
}

// Needs a stage: Init and OnRewardLimitTimerEnded both test _levelData first. It can run again at
// any time, because it only overwrites what the widgets show.
void UIPreFightPanel::InitQuests() {
    const PlayerWorldManager& worlds = CurrentPlayer().WorldManager();
    const int index = _levelData->LevelIndex;
    const auto mainQuests = _levelData->MainQuests();
    if (!mainQuests.empty()) {
        _mainQuestReward.Fill(worlds.GetMainQuestKingTokenRewardAmount(_worldId, index));
        ShowQuestIcon(*_mainQuest1Icon, *mainQuests[0]);
        _mainQuest1Amount->SetText(ObjectiveText(*mainQuests[0]));
        // The second objective is switched both on and off, so a stage with one main quest doesn't
        // keep the row of an earlier stage with two. Quests past the second are not shown.
        _mainQuestObjective2->SetActive(mainQuests.size() >= 2);
        if (mainQuests.size() >= 2) {
            ShowQuestIcon(*_mainQuest2Icon, *mainQuests[1]);
            _mainQuest2Amount->SetText(ObjectiveText(*mainQuests[1]));
        }
    }
    if (const auto secondary = _levelData->SecondaryQuest()) {
        _secondaryQuestReward.Fill(worlds.GetSecondaryQuestKingTokenRewardAmount(_levelData->WorldId, index));
        ShowQuestIcon(*_secondaryQuestIcon, *secondary);
        _secondary1Amount->SetText(ObjectiveText(*secondary));
    }
}

// The sheets should name only monsters that they have; one that they lack gets no tile. Mobs get none either, so a
// stage of mobs alone shows neither the heading nor its row, and the column closes up.
void UIPreFightPanel::InitMonsters() {
    // Clears the tiles of an earlier call, which would otherwise stay beside the new ones.
    // InitWeapons does the same.
    _monstersGrid->DestroyChildren();
    bool anyTile = false;
    for (const std::string& id : _levelData->Config.GetMonsterIds()) {
        const MonsterConfig* monster = Monsters().Get(id);
        if (!monster) {
            Log::Warning("UIPreFightPanel: the stage {} names the monster {}, which has no row", _levelData->Id, id);
            continue;
        }
        if (monster->Mob) continue;
        const Ref<UILevelPreviewMonster> tile = UILevelPreviewMonster::Create(id, _monstersGrid);
        anyTile = true;
        if (const auto button = tile->GetNode().Get<UIGameButton>()) {
            // The id is captured by copy, because the click comes long after the loop's reference
            // has ended.
            button->OnClick(this, [this, id] { OnMonsterClicked(id); });
        }
    }
    _monstersHeading->SetActive(anyTile);
    _monstersGrid->SetActive(anyTile);
}

void UIPreFightPanel::InitWeapons() {
    // Unlike InitMonsters, this tests for its grid and its stage itself, and builds nothing when
    // one of them is absent.
    if (!_weaponsGrid || !_levelData) return;
    _weaponsGrid->DestroyChildren();
    // Fetched once for the whole row. Create takes the list by value, so each tile gets a copy of
    // its own to count against.
    const std::vector<std::string> monsterIds = _levelData->Config.GetMonsterIds();
    for (const std::string& id : CurrentPlayer().HeroManager().EquippedWeaponIds()) {
        if (id.empty()) continue;
        const Ref<UILevelPreviewWeapon> tile = UILevelPreviewWeapon::Create(id, monsterIds, _weaponsGrid);
        if (!tile) continue;
        if (const auto button = tile->GetNode().Get<UIGameButton>()) {
            // The handler takes no id: whichever weapon is clicked, the same screen opens.
            button->OnClick(this, &UIPreFightPanel::OnWeaponClicked);
        }
    }
}

void UIPreFightPanel::OnPlayButtonClicked() {
    // The hero is checked before the button is disabled, so after the message the player can
    // choose one and press again at once.
    if (!CurrentPlayer().WorldManager().HasHero(_worldId)) {
        const Vec3 position = _playButton->GetNode().Position() + Vec3(0, OverlayRise, 0);
        App::Instance().GetMenuEvents().TextOverlayRequestedEvent.Raise("You must select a Hero first", position, true);
        return;
    }
    // Disabled before the callback runs, so that a quick second press can't start the stage twice.
    // The delayed call that enables it again is also set up first, and doesn't depend on what the
    // callback does.
    _playButton->SetInteractable(false);
    RoutineExtensions::Execute(PlayButtonReactivateDelay, {this, &UIPreFightPanel::ReactivatePlayButton});
    if (_onPlayClicked) _onPlayClicked();
}

void UIPreFightPanel::ReactivatePlayButton() {
    // The delay may end after the button has gone, hence the test.
    if (_playButton) _playButton->SetInteractable(true);
}

// The panel doesn't hide itself. Closing is up to the callback, and without one the press has no
// effect.
void UIPreFightPanel::OnCloseButtonClicked() {
    if (_onCloseButtonClicked) _onCloseButtonClicked();
}

void UIPreFightPanel::OnMonsterClicked(const std::string& monsterId) {
    const MonsterConfig* monster = Monsters().Get(monsterId);
    if (!monster)
        return Log::Warning("Can't show monster details, because of unknown config for monster {}", monsterId);
    // Tiles are made only when a stage was found, so _levelData is set by the time one can be
    // clicked. The popup is filled before it is shown.
    _monsterDetailsPanel->Init(*monster, *_levelData);
    _monsterDetailsPanel->Show();
}

// The weapons screen marks its own cards against the same monsters.
void UIPreFightPanel::OnWeaponClicked() {
    const Ref<UIMenu> screen = MetaScreens::Find(MetaScreens::Weapons);
    if (!screen) return;
    // The screen is known here only through an interface found on its node. One without that
    // interface is still shown, just without the list of monsters.
    if (const auto weapons = InterfaceRef<IStageWeaponsScreen>::FindIn(screen->GetNode())) {
        weapons->Init(_levelData->Config.GetMonsterIds());
    }
    screen->Show();
}

void UIPreFightPanel::OnRewardLimitTimerEnded() {
    _levelQuestsRewardLimited->SetActive(false);
    _mainQuestReward.RewardCanvas->SetAlpha(1);
    _secondaryQuestReward.RewardCanvas->SetAlpha(1);
    // The rewards on offer may differ once the limit has ended, so both quest boxes are filled
    // again from the world manager.
    if (_levelData) InitQuests();
}

void UIPreFightPanel::OnPop() {
    // The pulse may be caught anywhere between 1 and 1.1, so after it has ended the scale is set
    // back to 1 by hand. Only Init starts a new pulse; showing the panel again does not.
    _playButtonAnim.Complete();
    _playButtonAnim.Kill();
    _playButtonAnim = {};
    _playButton->GetNode().SetLocalScale(1);
    UIMenuPopup::OnPop();
}

void UIPreFightPanel::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_levelName, "Title");
    fields.Child(_playButton, "Play");
    fields.Child(_closeButton, "Close");
    _mainQuestReward.Bind(fields, "MainQuest");
    fields.Child(_mainQuest1Icon, "MainQuest/Objective1/Icon");
    fields.Child(_mainQuest1Amount, "MainQuest/Objective1/Amount");
    // The second objective's icon and amount lie below this node, so switching it off hides both.
    fields.Child(_mainQuestObjective2, "MainQuest/Objective2");
    fields.Child(_mainQuest2Icon, "MainQuest/Objective2/Icon");
    fields.Child(_mainQuest2Amount, "MainQuest/Objective2/Amount");
    _secondaryQuestReward.Bind(fields, "SecondaryQuest");
    fields.Child(_secondaryQuestIcon, "SecondaryQuest/Objective1/Icon");
    fields.Child(_secondary1Amount, "SecondaryQuest/Objective1/Amount");
    fields.Child(_monstersHeading, "MonstersHeading");
    fields.Child(_monstersGrid, "Monsters");
    fields.Child(_weaponsGrid, "Weapons");
    fields.Child(_monsterDetailsPanel, "MonsterDetails");
    fields.Child(_levelQuestsRewardLimited, "RewardsLimited");
    fields.Child(_levelQuestsRewardLimitTimer, "RewardsLimited/Countdown");
}

// The details cover the whole screen, not only the briefing's paper.
void UIPreFightPanel::OnCreate() {
    UIMenuPopup::OnCreate();
    // The fields are bound by now, so moving the node away from its described path does no harm to
    // _monsterDetailsPanel.
    _monsterDetailsPanel->GetNode().SetParent(GetNode());
}

void UIPreFightPanel::OnEnable() {
    // The node can be enabled before there is a player, and CurrentPlayer would then have nothing
    // to give. In that case no events are subscribed.
    if (!App::HasPlayer()) return;
    // Ties both subscriptions to this enabled spell, which is why OnDisable has no unsubscribing
    // of its own and enabling again doesn't add to the old ones.
    const Tracked* life = WhileEnabled();
    Player& player = CurrentPlayer();
    player.HeroManager().Events.WeaponsUpdatedEvent.Subscribe(life, this, &UIPreFightPanel::OnWeaponsUpdated);
    player.GetLevelQuestsRewardsLimitManager().Events.LevelQuestsRewardsLimitResetEvent.Subscribe(
        life, this, &UIPreFightPanel::OnLevelQuestsRewardsLimitReset);
}

void UIPreFightPanel::OnDisable() {
    _levelQuestsRewardLimitTimer->StopForever();
}

void UIPreFightPanel::OnDestroy() {
    // The pulse drives the button's scale, so it must not outlive the button. OnPop has usually
    // ended it already.
    _playButtonAnim.Kill();
}

// ---- The tiles

Ref<UILevelPreviewMonster> UILevelPreviewMonster::Create(const std::string& monsterId, const Ref<Node>& parent) {
    Ref<UILevelPreviewMonster> tile = Instantiate<UILevelPreviewMonster>(Template, parent);
    // A template that can't be instantiated gives a null tile, which goes back to the caller
    // unfilled.
    if (tile) tile->Init(monsterId);
    return tile;
}

void UILevelPreviewMonster::Init(const std::string& monsterId) {
    _icon->SetSprite("Monsters/" + monsterId);
    const MonsterConfig* monster = Monsters().Get(monsterId);
    // Only a boss changes the background. Other monsters, and ids without a row, keep the one from
    // the template.
    if (monster && monster->IsBoss()) _background->SetSprite("UI/monster_boss_bg");
    // The sprite is read back after it was set, so an empty result shows that no picture was found
    // for the id.
    if (!_icon->GetSprite()) Log::Warning("Monster sprite UI missing for {}", monsterId);
}

void UILevelPreviewMonster::Describe(Fields& fields) {
    fields.Child(_background, "Background");
    fields.Child(_icon, "Icon");
}

Ref<UILevelPreviewWeapon> UILevelPreviewWeapon::Create(const std::string& weaponId, std::vector<std::string> monsterIds,
                                                       const Ref<Node>& parent) {
    Ref<UILevelPreviewWeapon> tile = Instantiate<UILevelPreviewWeapon>(Template, parent);
    if (tile) tile->Init(weaponId, std::move(monsterIds));
    return tile;
}

void UILevelPreviewWeapon::Init(const std::string& weaponId, std::vector<std::string> monsterIds) {
    _weaponId = weaponId;
    _monsterIds = std::move(monsterIds);
    const WeaponData* weapon = CurrentPlayer().WeaponManager().GetWeapon(weaponId);
    const WeaponConfig* row = App::Instance().Configs().Weapons.Get(weaponId);
    // A weapon without a row counts as Invalid, which falls to the default background. One that
    // the player has no data for is shown as level 1.
    _background->SetSprite("UI/" + GetBackgroundName(row ? row->RangeType : WeaponRangeType::Invalid));
    _weaponIcon->SetSprite("Weapons/" + weaponId + "/UI_w_" + weaponId);
    _levelText->SetText(fmt::format("Lv. <b><size=+0>{}</size></b>", weapon ? weapon->Level() : 1));
    // Comes after _weaponId and _monsterIds are set, because the counts behind the icons read
    // both.
    UpdateGoodBadIcons();
}

// Counts the stage's monsters that list this weapon as one they are strong or weak against. With
// three monsters, one strong and two weak, the result is {1, 2}. Ids without a row are skipped,
// and a monster that has the weapon in both lists adds to both counts.
std::pair<int, int> UILevelPreviewWeapon::GetStrongWeakMonsterCount() const {
    int strong = 0;
    int weak = 0;
    for (const std::string& id : _monsterIds) {
        const MonsterConfig* monster = Monsters().Get(id);
        if (!monster) continue;
        strong += CollectionUtils::Contains(monster->StrongAgainstWeaponIds, _weaponId) ? 1 : 0;
        weak += CollectionUtils::Contains(monster->WeakAgainstWeaponIds, _weaponId) ? 1 : 0;
    }
    return {strong, weak};
}

// Weak monsters must outnumber the strong ones: {1, 2} shows the good icon, {2, 1} the bad one,
// and a tie such as {1, 1} or {0, 0} neither. The two icons are therefore never up together.
bool UILevelPreviewWeapon::IsGoodIconVisible() const {
    const auto [strong, weak] = GetStrongWeakMonsterCount();
    return weak > 0 && strong < weak;
}

bool UILevelPreviewWeapon::IsBadIconVisible() const {
    const auto [strong, weak] = GetStrongWeakMonsterCount();
    return !IsGoodIconVisible() && strong > 0 && weak < strong;
}

std::string UILevelPreviewWeapon::GetBackgroundName(WeaponRangeType rangeType) {
    switch (rangeType) {
        case WeaponRangeType::Long: return "weapon_button_bg03";
        case WeaponRangeType::Medium: return "weapon_button_bg02";
        default: return "weapon_button_bg01";
    }
}

void UILevelPreviewWeapon::UpdateGoodBadIcons() {
    _goodIcon->GetNode().SetActive(IsGoodIconVisible());
    const bool isBad = IsBadIconVisible();
    _badIcon->GetNode().SetActive(isBad);
    // Rewind comes before Kill, since a killed tween can no longer take the icon back to its
    // start.
    _badIconAnim.Rewind();
    _badIconAnim.Kill();
    if (!isBad) return;
    Node& mark = _badIcon->GetNode();
    // Stored once, before the first bob has moved the icon. Later updates start from this same
    // spot, so the icon can't creep upwards: from y 20 it moves between 20 and 35 each time.
    if (!_badIconDefaultPos) _badIconDefaultPos = mark.AnchoredPosition();
    mark.SetAnchoredPosition(*_badIconDefaultPos);
    _badIconAnim =
        Tweens::AnchoredMoveY(mark, _badIconDefaultPos->y + BadIconBob, 0.5f).Looped(Tween::Forever, LoopType::Yoyo);
}

void UILevelPreviewWeapon::Describe(Fields& fields) {
    fields.Child(_levelText, "Level");
    fields.Child(_background, "Background");
    fields.Child(_weaponIcon, "Icon");
    fields.Child(_goodIcon, "Good");
    fields.Child(_badIcon, "Bad");
}

// ---- The monster details

void UIMonsterDetailsPopup::Init(const MonsterConfig& monster, const LevelData& level) {
    const bool isBoss = monster.IsBoss();
    _monsterImage->SetSprite("Monsters/" + monster.Id);
    _popupImage->SetSprite(isBoss ? "UI/popup_monster_boss" : "UI/popup_weapons_new");

    // The plain shield is the default, and only the trap and melee kinds have an icon of their
    // own. Whether it is seen at all is decided below.
    const char* shield = "UI/UI_ico_shield-in-game";
    if (monster.ProtectionType == ProtectionType::CombosTrap) shield = "UI/UI_ico_shield_trap-in-game";
    if (monster.ProtectionType == ProtectionType::CombosMelee) shield = "UI/UI_ico_shield_melee-in-game";
    _shieldIcon->SetSprite(shield);
    _shieldIconText->SetText(std::to_string(GetShieldHits(monster)));
    // An empty description is the sign for no shield. The number on the icon and the one in the
    // sentence both come from GetShieldHits, so they agree.
    _shieldIcon->SetActive(!GetProtectionDescription(monster).empty());

    _title->SetText(ToUpper(monster.Name));
    _levelText->SetText(isBoss ? "BOSS" : "Level " + std::to_string(level.MonsterBoosts.Level));
    _damageText->SetText(std::to_string(ComputeDamage(monster, level)));
    _hpText->SetText(std::to_string(ComputeHP(monster, level)));

    const bool hasSecondAttack = monster.AttackType2 != AttackType::None;
    _damage2Section->SetActive(hasSecondAttack);
    if (hasSecondAttack) {
        _damageText2->SetText(std::to_string(monster.Damage2));
        // Only the first letter is lowered here, while the attack icons below use all lower case.
        // A type named ChargeThrough thus gives chargeThrough in this path and chargethrough in
        // those.
        _damageIcon2->SetSprite("UI/UI_ico_" + StringUtils::ToLowerFirst(ToString(monster.AttackType2)));
    }
    // A second attack takes precedence: the protection section then stays hidden, even for a
    // monster that has a protection. The shield on the portrait doesn't follow this rule.
    _protectionSection->SetActive(!hasSecondAttack && monster.ProtectionType != ProtectionType::None);
    _protectionText->SetText(GetProtectionDescription(monster));

    _weaponAttackTypeText->SetText(GetAttackTypeDescription(monster, monster.AttackType));
    _weaponAttackTypeImage->SetSprite("UI/UI_ico_monster_attack_" + ToLower(ToString(monster.AttackType)));
    // The second row goes to the second attack if there is one, otherwise to the spell, and is
    // hidden without either. The popup is reused for one monster after another, so each branch
    // also sets whether the row is active.
    if (hasSecondAttack) {
        _weaponAttackType2Section->SetActive(true);
        _weaponAttackType2Text->SetText(GetAttackTypeDescription(monster, monster.AttackType2));
        _weaponAttackType2Image->SetSprite("UI/UI_ico_monster_attack_" + ToLower(ToString(monster.AttackType2)));
    } else if (monster.SpellType != SpellType::None) {
        _weaponAttackType2Section->SetActive(true);
        _weaponAttackType2Text->SetText(monster.Kind().SingsItsSpell ? "Loud sound" : "Invocation");
        _weaponAttackType2Image->SetSprite("UI/UI_ico_monster_attack_spell");
    } else {
        _weaponAttackType2Section->SetActive(false);
    }

    const std::string attack = ToLower(ToString(monster.AttackType));
    // The two diagrams of an attack differ only in their ending, 01 for danger and 02 for safe, so
    // Melee needs melee01 and melee02.
    _tutoDangerImage->SetSprite("UI/UI_monster_attack_tuto_" + attack + "01");
    _tutoSafeImage->SetSprite("UI/UI_monster_attack_tuto_" + attack + "02");

    _specialSkillSection->SetActive(!monster.SkillDescription.empty());
    _specialSkillText->SetText(monster.SkillDescription);

    const Color gradient = StringUtils::ToColor(isBoss ? "#4f353e" : "#c6aa94");
    _background->SetColor(Color::White);
    // Both ends get the same colour, so the gradient is an even tint, dark for a boss and light
    // for others.
    _background->SetGradientColors(gradient, gradient);
    _background->GradientEnabled = true;
}

// A monster with a weapon deals the weapon's damage times the level's bonus, but a boss gets no
// bonus: damage 40 with a bonus of 1.25 gives 50, and 40 for a boss. Without a weapon, or with one
// that has no row, the monster's own GetDamage decides.
int UIMonsterDetailsPopup::ComputeDamage(const MonsterConfig& monster, const LevelData& level) {
    const float bonus = level.MonsterBoosts.DamageBonus;
    if (!monster.WeaponId.empty()) {
        if (const WeaponConfig* weapon = App::Instance().Configs().Weapons.Get(monster.WeaponId)) {
            return RoundToInt(static_cast<float>(weapon->Damage) * (monster.IsBoss() ? 1 : bonus));
        }
    }
    return monster.GetDamage(bonus);
}

int UIMonsterDetailsPopup::ComputeHP(const MonsterConfig& monster, const LevelData& level) {
    return monster.GetMaxHP(level.MonsterBoosts.HPBonus);
}

int UIMonsterDetailsPopup::GetShieldHits(const MonsterConfig& monster) {
    // The parameter is the largest combo that is still blocked, so 2 means that 3 hits are needed.
    // Block ignores the parameter and uses the fixed count.
    return monster.ProtectionType == ProtectionType::Block ? BlockShieldHits : monster.ProtectionParamInt1 + 1;
}

std::string UIMonsterDetailsPopup::GetProtectionDescription(const MonsterConfig& monster) {
    using enum ProtectionType;
    // There is no default, so a compiler that checks switches over enums can point out a new type.
    // At run time such a type is logged and described by a dash, which isn't empty and so keeps
    // the shield visible.
    switch (monster.ProtectionType) {
        case Combos:
        case CombosTeleport:
        case CombosTrap:
        case Block: return fmt::format("Blocks attack under {} hits.", GetShieldHits(monster));
        case CombosMelee: return fmt::format("Blocks melee attack under {} hits.", GetShieldHits(monster));
        case None:
        // These protect without counting hits, so like None they give no sentence and hence no
        // shield icon.
        case Underwater:
        case Teleport: return "";
    }
    Log::Warning("GetProtectionDescription() is not handling protection type of {}", ToString(monster.ProtectionType));
    return "-";
}

std::string UIMonsterDetailsPopup::GetAttackTypeDescription(const MonsterConfig& monster, AttackType attackType) {
    switch (attackType) {
        case AttackType::Melee: return "Melee";
        case AttackType::Ranged: return "Ranged";
        // The tiles come from the monster's kind, so a reach of 4 reads as Area (4 tiles).
        case AttackType::Area: return fmt::format("Area ({} tiles)", monster.Kind().BreathReach);
        case AttackType::Charge:
        case AttackType::ChargeThrough: return "Charged";
        default: return std::string(ToString(attackType));
    }
}

void UIMonsterDetailsPopup::OnCreate() {
    UIMenuPopup::OnCreate();
    // Hide and not destroy, because the briefing keeps this one popup and fills it again for the
    // next monster clicked.
    _buttonClose->OnClick(this, &UIMenu::Hide);
    _buttonClose->ActivateOnBackKey();
}

void UIMonsterDetailsPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_title, "Ribbon/Title");
    fields.Child(_levelText, "Level");
    fields.Child(_damageText, "Stats/Damage/Value");
    fields.Child(_hpText, "Stats/HP/Value");
    fields.Child(_monsterImage, "Portrait/Monster");
    fields.Child(_shieldIcon, "Portrait/Shield");
    fields.Child(_shieldIconText, "Portrait/Shield/Hits");
    fields.Child(_background, "Portrait");
    fields.Child(_popupImage, "Frame");
    fields.Child(_buttonClose, "Close");
    fields.Child(_protectionSection, "Protection");
    fields.Child(_protectionText, "Protection/Text");
    fields.Child(_weaponAttackTypeText, "Attacks/Attack1/Text");
    fields.Child(_weaponAttackTypeImage, "Attacks/Attack1/Icon");
    fields.Child(_weaponAttackType2Section, "Attacks/Attack2");
    fields.Child(_weaponAttackType2Text, "Attacks/Attack2/Text");
    fields.Child(_weaponAttackType2Image, "Attacks/Attack2/Icon");
    fields.Child(_tutoDangerImage, "Diagrams/Danger");
    fields.Child(_tutoSafeImage, "Diagrams/Safe");
    fields.Child(_damage2Section, "Stats/Damage2");
    fields.Child(_damageText2, "Stats/Damage2/Value");
    fields.Child(_damageIcon2, "Stats/Damage2/Icon");
    fields.Child(_specialSkillSection, "Skill");
    fields.Child(_specialSkillText, "Skill/Text");
}

// ---- The HUD's quest box

void UILevelQuestBox::Init(std::shared_ptr<Quest> quest) {
    // The parameter is empty after the move, so everything below goes through _quest.
    _quest = std::move(quest);
    _icon->SetSprite(_quest->GetIconName());
    _iconCheck->SetActive(false);
    if (!_icon->GetSprite()) Log::Warning("Can't find quest sprite image for {}", _quest->GetIconName());
    if (_nameText) {
        const std::string words = _quest->GetDescription();
        // Descriptions carry the quest's own highlight colour. A box with a Highlight value swaps
        // that colour for its own, and one without leaves the words unchanged.
        _nameText->SetText(_highlight.empty() ? words : ReplaceAll(words, Quest::SpecialColor, _highlight));
    }
    // Drawn once by hand, because the event reports only later changes and the quest may already
    // have progress.
    UpdateAmount();
    _quest->UpdatedEvent.Subscribe(this, &UILevelQuestBox::OnQuestUpdated);
}

void UILevelQuestBox::UpdateAmount() {
    if (!_quest) return;
    const bool isCompleted = _quest->Completed();
    if (_progressBar) _progressBar->SetValue(_quest->Progress01());
    // _isCompleted remembers that the check was shown, so further updates of a finished quest
    // don't play its entrance again.
    if (isCompleted && !_isCompleted) {
        _isCompleted = true;
        _iconCheck->SetActive(true);
        if (_iconCheck->GetNode().IsActive()) TransformExtensions::BerpIn(*_iconCheck, 0.3f);
    }
    // Shows what is left and not what is done: an objective of 10 with progress 4 reads as 6. A
    // completed quest leaves the text empty beside the check.
    _amountText->SetText(isCompleted ? "" : StringUtils::FormatFloat(_quest->Objective() - _quest->Progress()));
}

void UILevelQuestBox::Describe(Fields& fields) {
    fields.Child(_icon, "Icon");
    fields.Child(_iconCheck, "Check");
    fields.Child(_amountText, "Amount");
    // The name and the bar may be absent from a layout, so Init and UpdateAmount test these two
    // before use. The other three widgets are required.
    fields.OptionalChild(_nameText, "Name");
    fields.OptionalChild(_progressBar, "Bar");
    fields("Highlight", _highlight);
}

}  // namespace pelrook
