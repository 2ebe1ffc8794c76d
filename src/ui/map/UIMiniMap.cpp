/*
 * Shows one world's path of stages with the chosen hero standing on it, and walks the hero between
 * stages when one is tapped. _currentLevelIndex says where the figure stands or where a walk is
 * heading, and _lastUnlockedLevelIndex how far taps may reach. Both come from the player's worlds,
 * with a pending state taking precedence for the world played last, and world events update them.
 * The figure is a real Hero built on an event hub and a grid of its own. A change of hero rebuilds
 * it, and without a hero a panel on the path offers the choice.
 */
#include "ui/map/UIMiniMap.h"

#include "app/App.h"
#include "battle/MiniMapState.h"
#include "board/GridCircle.h"
#include "characters/CharacterEvents.h"
#include "characters/Hero.h"
#include "characters/IStatusBar.h"
#include "characters/visual/CharacterVisual.h"
#include "common/events/MenuEvents.h"
#include "common/utils/Extensions.h"
#include "common/utils/TransformExtensions.h"
#include "effects/Followers.h"
#include "effects/world/WorldSkin.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/timed/LevelQuestsRewardsLimitManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/map/IWorldMapHost.h"
#include "ui/map/UIWorldRenderer.h"
#include "ui/map/worlds/UIMiniMapCheckpoints.h"

namespace pelrook {

namespace {

// The hub and the board of a figure that is never played. They go with the figure, which may still be ending when
// its replacement is built.
struct FigureBoard : Component {
    std::unique_ptr<CharacterEvents> Events;
    std::unique_ptr<GridCircle> Grid;
};

}  // namespace

PELROOK_COMPONENT(UIMiniMapLevelOverlay);
PELROOK_COMPONENT(UIMiniMap);

void UIMiniMapLevelOverlay::Describe(Fields& fields) {
    fields.Sibling(Button);
    fields.Child(NodeImage, "Disc");
    fields.Child(SpecialIcon, "Ring");
}

void UIMiniMap::Describe(Fields& fields) {
    fields("LevelCompletedOverlaySprite", _levelCompletedOverlaySprite);
    fields("LevelCompletedWorldCompletedOverlaySprite", _levelCompletedWorldCompletedOverlaySprite);
    fields("BossOverlaySprite", _bossOverlaySprite);
    fields.Child(_path, "Path");
    fields.Child(_pathImage, "Path/Trail");
    fields.Child(_nextWorldIconParent, "NextWorldIcon");
    fields.Children(_pathPoints, "Path/Points");
    fields.Children(_pathOverlay, "Path/Nodes");
    fields.Children(_pathLabel, "Path/Labels");
    fields.Child(_worldRenderer, "Renderer");
    fields.Child(_checkpoints, "Path/Checkpoints");
    fields.Child(_selectHeroPanel, "Path/SelectHeroPanel");
    fields.Child(_selectHeroButton, "Path/SelectHeroPanel/Button");
    // Nodes, labels and points share one index. Points may outnumber nodes, which is why walks are
    // bounded by the points and icon changes by the nodes.
    if (fields.IsReading() && (_pathPoints.size() < _pathOverlay.size() || _pathLabel.size() != _pathOverlay.size())) {
        fields.Fail("A path needs a point and a label for each node");
    }
}

void UIMiniMap::OnCreate() {
    for (int i = 0; i < static_cast<int>(_pathOverlay.size()); ++i) {
        const Ref<UIMiniMapLevelOverlay>& node = _pathOverlay[i];
        node->Button->OnClick(this, [this, i] { OnLevelOverlayClicked(i); });
        Extensions::SetSortingOrder(node->GetNode(), LevelOverlaySortingOrder);
        Extensions::SetSortingOrder(_pathLabel[i]->GetNode(), LevelLabelSortingOrder);
    }
    _selectHeroButton->OnClick(this, &UIMiniMap::OnSelectHeroButtonClicked);
}

PlayerWorldManager& UIMiniMap::Worlds() const {
    return App::Instance().GetPlayer().WorldManager();
}

bool UIMiniMap::IsSpecialWorld() const {
    const WorldConfig* config = Worlds().GetWorldConfig(_worldId);
    return config && config->IsSpecialWorld;
}

void UIMiniMap::Init(const std::string& worldId, bool isUnlocked, const WorldSkin* skin) {
    _worldId = worldId;
    if (skin) {
        _worldRenderer->Init(*skin);
        // A skin without a preview or a trail leaves those places empty.
        if (skin->NextWorldPreviewIcon) {
            const Ref<Node> icon = skin->NextWorldPreviewIcon->Clone(_nextWorldIconParent);
            icon->SetLocalPosition(Vec3(0));
        }
        if (skin->WorldPathUISprite) _pathImage->SetSprite(skin->WorldPathUISprite);
    }
    const std::shared_ptr<const MiniMapState> state = MiniMapState::Pending();
    // While a state is pending for the world played last, the figure starts at the stage that was
    // played; otherwise it starts at the one last selected.
    _currentLevelIndex =
        state && IsLastPlayedMiniMap() ? state->LastLevelPlayedIndex : Worlds().GetLastSelectedLevelIndex(worldId);
    _checkpoints->Init(*this);
    // A locked world shows its island, under the page's offer to unlock it.
    _nextWorldIconParent->SetActive(!isUnlocked);
    const bool showsPath = isUnlocked && !IsSpecialWorld();
    // Set before SetHero, because UpdateHeroSelection looks at the path's own active flag to
    // decide whether the panel may show.
    _path->SetActive(showsPath);
    if (showsPath)
        SetHero();
    else
        UpdateHeroSelection();
    UpdateCurrentVictoryCount();
    InitOverlaySprite();
}

void UIMiniMap::OnEnable() {
    // Worlds() goes through the player, so there is nothing to subscribe to until one exists.
    if (!App::HasPlayer()) return;
    // These subscriptions use the lifetime of the enabled period and are made anew at each enable,
    // unlike the click handlers, which OnCreate binds to the object.
    const Tracked* life = WhileEnabled();
    WorldEvents& events = Worlds().Events;
    events.HeroSelectedEvent.Subscribe(life, this, &UIMiniMap::OnHeroSelected);
    events.LastUnlockedLevelIndexChangedEvent.Subscribe(life, this, &UIMiniMap::OnLastUnlockedLevelIndexChanged);
    events.LastSelectedLevelChangedEvent.Subscribe(life, this, &UIMiniMap::OnLastSelectedLevelChanged);
    App::Instance().GetPlayer().HeroManager().Events.WeaponsUpdatedEvent.Subscribe(
        life, [this](const std::vector<WeaponData*>&) { OnWeaponsUpdated(); });
    // A new reward window makes the stages pay their King Tokens again.
    App::Instance().GetPlayer().GetLevelQuestsRewardsLimitManager().Events.LevelQuestsRewardsLimitResetEvent.Subscribe(
        life, this, &UIMiniMap::InitOverlaySprite);
}

void UIMiniMap::OnDestroy() {
    _heroTween.Complete();
}

void UIMiniMap::SetHero() {
    // The tween scales the old figure's pivot, so it is stopped before that figure is destroyed.
    _heroTween.Kill();
    if (_hero) _hero->GetNode().Destroy();
    _hero = nullptr;
    const std::string heroId = Worlds().HasHero(_worldId) ? Worlds().GetWorldProfile(_worldId)->CurrentHeroId : "";
    HeroData* heroData = heroId.empty() ? nullptr : App::Instance().GetPlayer().HeroManager().GetHeroData(heroId);
    // Covers both a world with no hero and an id for which the manager has no data: the page then
    // has no figure and falls back to the selection panel.
    if (!heroData) return UpdateHeroSelection();

    Player& player = App::Instance().GetPlayer();
    auto events = std::make_unique<CharacterEvents>();
    auto grid = std::make_unique<GridCircle>();
    events->HealedEvent.Subscribe(this, [this](Character& character, int amount, bool) {
        // _hero is still null while the figure is being created, so a heal raised during creation
        // is not passed on.
        if (_hero && &character == _hero.Get()) OnHeroHealed(amount);
    });
    const WorldConfig* config = Worlds().GetWorldConfig(_worldId);
    _hero = Hero::Create(*heroData, *events, player.HeroManager().GetCardEvents(), player.GetBoostManager(),
                         config && config->IsUnderwater(), *grid);
    const Ref<FigureBoard> board = _hero->GetNode().Add<FigureBoard>();
    // The hero was created with references to both objects. Moving the pointers changes the owner
    // and not the addresses, so the references hold, and the objects now live as long as this
    // component on the figure's node.
    board->Events = std::move(events);
    board->Grid = std::move(grid);
    Node& node = _hero->GetNode();
    node.Name = "Figure";
    node.SetPosition(Vec3(0));
    _hero->SetPosition(Vec2(0));
    _hero->SetTag(Character::HeroTag);
    if (const Ref<ShadowFollow> shadow = node.GetInChildren<ShadowFollow>()) shadow->SetScaleOffset(1.27f);
    // The battle's lights do not reach the map.
    for (const Ref<SpriteRenderer>& renderer : node.GetAllInChildren<SpriteRenderer>()) renderer->Lit = false;
    Extensions::SetSortingOrder(node, HeroDefaultSortingOrder + HeroSortingOrderOffset);
    // Comes after the order of the whole figure, so that the weapon ends with its own offset.
    Extensions::SetSortingOrder(_hero->Visual().WeaponPivot(), HeroDefaultSortingOrder + HeroWeaponSortingOrderOffset);
    UpdateHeroParent(false);
    UpdateHeroSelection();
}

void UIMiniMap::UpdateHeroParent(bool useScaleUpAnim) {
    if (!_hero || !_path) return;
    Node& node = _hero->GetNode();
    // Keeping the world placement changes the local values, so position and scale are set after
    // it. LookAt compares anchored positions and therefore has to follow the placement.
    node.SetParent(_path, Keep::World);
    node.SetAnchoredPosition(GetHeroPosition(_currentLevelIndex));
    node.SetLocalScale(FigureScale);
    // On the last stage the lookup warns and gives the origin, which the figure then faces.
    LookAt(GetHeroPosition(_currentLevelIndex + 1));
    ShowHero(useScaleUpAnim);
}

void UIMiniMap::ShowHero(bool useScaleUpAnim) {
    // Completing the tween, where a kill would stop it midway, brings a half-grown figure to full
    // size before anything else happens to it.
    if (_heroTween.IsRunning()) _heroTween.Complete();
    _heroTween = {};
    if (!_hero) return;
    ShowStatusBar(true);
    if (!_hero->IsDead() && useScaleUpAnim) ScaleUpHero();
}

void UIMiniMap::ScaleUpHero() {
    if (!_hero) return;
    Node& pivot = _hero->Pivot();
    pivot.SetLocalScale(Vec2(0));
    const Ref<Hero> hero = _hero;
    // The parts are all inserted at time 0 and end together at 0.5 s. The width grows evenly to
    // 0.6 in 0.3 s and then overshoots on its way to 1, while the height takes the whole time for
    // its overshoot.
    _heroTween = Sequence(this)
                     .Insert(0, Tweens::ScaleX(pivot, 0.6f, 0.3f).Eased(Ease::Linear))
                     .Insert(0, Tweens::ScaleX(pivot, 1, 0.2f).Delayed(0.3f).Eased(Ease::OutBack))
                     .Insert(0, Tweens::ScaleY(pivot, 1, 0.5f).Eased(Ease::OutBack))
                     .OnComplete(this, [hero] {
                         // Works on the captured figure, as _hero may point to another one by
                         // then.
                         if (hero) hero->Pivot().SetLocalScale(Vec2(1));
                     });
}

void UIMiniMap::ShowStatusBar(bool visible) {
    if (!_hero || !_hero->StatusBar()) return;
    // Hidden through its alpha, so the bar's node stays active.
    if (const Ref<CanvasGroup> group = _hero->StatusBar()->GetNode().Get<CanvasGroup>())
        group->SetAlpha(visible ? 1 : 0);
}

void UIMiniMap::LookAt(Vec2 target) {
    if (!_hero) return;
    Node& facing = _hero->Visual().FacingPivot();
    const float sign = target.x >= _hero->GetNode().AnchoredPosition().x ? 1.f : -1.f;
    // The absolute value keeps repeated calls from flipping the figure back: a scale of -0.8
    // becomes 0.8 for a target on the right and stays -0.8 for one on the left. A target with the
    // same x counts as right.
    facing.SetLocalScale(Vec2(sign * std::abs(facing.LocalScale().x), facing.LocalScale().y));
}

void UIMiniMap::FadeIn() {
    ShowHero(true);
}

// Takes away only the status bar; the figure itself stays on the path.
void UIMiniMap::FadeOut() {
    ShowStatusBar(false);
}

void UIMiniMap::Unlock(const std::string&) {
    _nextWorldIconParent->SetActive(false);
    SetHero();
    _path->SetActive(true);
    UpdateCurrentVictoryCount();
    ShowHero(true);
}

void UIMiniMap::UpdateHeroSelection() {
    const bool needsHero = !_hero;
    _selectHeroPanel->SetActive(needsHero && _path && _path->IsActiveSelf());
    // Killed whether or not the panel shows, so that pulses do not pile up on the button over
    // repeated calls.
    _selectHeroPulse.Kill();
    if (_selectHeroPanel->IsActiveSelf()) {
        _selectHeroPanel->SetAnchoredPosition(GetHeroPosition(_currentLevelIndex));
        _selectHeroPulse = TransformExtensions::Pulse(_selectHeroButton->GetNode(), 1, 1.1f, 0.6f).Delayed(0.3f);
    }
}

void UIMiniMap::UpdateCurrentVictoryCount() {
    // The cap is the number of points, one past the last index. With 10 nodes, 10 points and a
    // value of 10, each node shows and none has the ring.
    _lastUnlockedLevelIndex = std::min(Worlds().LastUnlockedLevelIndex(_worldId), static_cast<int>(_pathPoints.size()));
    UpdateOverlayIcons();
}

void UIMiniMap::UpdateOverlayIcons() {
    int reach = _lastUnlockedLevelIndex;
    const std::shared_ptr<const MiniMapState> state = MiniMapState::Pending();
    // For the world played last, a pending state decides how much of the path shows, even when the
    // player's current progress is further on.
    if (state && IsLastPlayedMiniMap()) reach = state->LastUnlockedLevelIndex;
    if (_depopOverlay.IsRunning()) return;
    const Color locked = *Color::Parse(LevelNumberDefaultColor);
    for (int i = 0; i < static_cast<int>(_pathOverlay.size()); ++i) {
        const Ref<UIMiniMapLevelOverlay>& node = _pathOverlay[i];
        // With a reach of 3, nodes 0 to 3 show, node 3 alone has the ring, and labels from 4 on
        // are recoloured but not hidden.
        node->SetActive(i <= reach);
        _pathLabel[i]->SetColor(i <= reach ? Color::White : locked);
        node->SpecialIcon->SetEnabled(i == reach);
    }
}

void UIMiniMap::InitOverlaySprite() {
    const int last = static_cast<int>(_pathOverlay.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // A stage whose two quest amounts add up to 0 gets the second sprite. The last node takes
        // the boss sprite in either case, if one is set.
        const int tokens = Worlds().GetMainQuestKingTokenRewardAmount(_worldId, i) +
                           Worlds().GetSecondaryQuestKingTokenRewardAmount(_worldId, i);
        const Sprite* sprite = tokens != 0 ? _levelCompletedOverlaySprite : _levelCompletedWorldCompletedOverlaySprite;
        if (i == last && _bossOverlaySprite) sprite = _bossOverlaySprite;
        _pathOverlay[i]->NodeImage->SetSprite(sprite);
    }
}

void UIMiniMap::MaybeShowPlayableIcon(int index) {
    if (index < 0 || index >= static_cast<int>(_pathOverlay.size())) return;
    const Ref<UIMiniMapLevelOverlay>& node = _pathOverlay[index];
    // Only a hidden node pops in. One already shown just gets the white label and the ring, which
    // the loop below takes from the others.
    if (!node->GetNode().IsActiveSelf()) {
        node->SetActive(true);
        TransformExtensions::BerpIn(node->GetNode(), 0.3f);
    }
    _pathLabel[index]->SetColor(Color::White);
    for (const Ref<UIMiniMapLevelOverlay>& other : _pathOverlay) other->SpecialIcon->SetEnabled(other == node);
}

Vec3 UIMiniMap::GetHeroPosition() const {
    return _hero ? _hero->GetPosition() : Vec3(0);
}

Vec2 UIMiniMap::GetHeroPosition(int levelIndex) const {
    // An index outside the path gives a warning and the origin, so a caller that must not move
    // there has to check first, as MoveToCR does.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(_pathPoints.size())) {
        Log::Warning("Can't find a proper position for hero at victory count of {} and _lastUnlockedLevelIndex is {}",
                     levelIndex, _lastUnlockedLevelIndex);
        return Vec2(0);
    }
    return _pathPoints[levelIndex]->AnchoredPosition();
}

bool UIMiniMap::IsLastPlayedMiniMap() const {
    return Worlds().LastPlayedWorldId() == _worldId;
}
bool UIMiniMap::IsLastSelectedMiniMap() const {
    return Worlds().LastSelectedWorldId() == _worldId;
}

void UIMiniMap::OnLevelOverlayClicked(int levelIndex) {
    // A tap elsewhere starts a walk, but not during another walk, beyond the unlocked stages or
    // while a state is pending. A tap on the current stage goes on to the hero details; during a
    // walk that stage is already the destination.
    if (levelIndex != _currentLevelIndex) {
        if (_isMoving || levelIndex > _lastUnlockedLevelIndex || MiniMapState::Pending()) return;
        StartRoutine(MoveToCR(levelIndex));
        return;
    }
    if (!Worlds().HasHero(_worldId)) return;
    if (const auto host = FindWorldMapHost()) host->ShowHeroDetails(_worldId);
}

void UIMiniMap::OnSelectHeroButtonClicked() {
    if (const auto host = FindWorldMapHost()) host->ShowHeroSelection(_worldId);
}

Routine UIMiniMap::MoveToCR(int levelIndex) {
    // DebugMoveTo comes here without the checks made for a tap, so the routine has its own guard
    // and bounds test.
    if (_isMoving) co_return;
    const int count = static_cast<int>(_pathPoints.size());
    if (levelIndex < 0 || levelIndex >= count) {
        Log::Warning("MoveToCR() Invalid path destination. Out of bound index {}, while there are {} points on the map",
                     levelIndex, count);
        co_return;
    }
    _isMoving = true;
    SetHeroRunning();
    // Without a figure there is nothing to walk: the index stays as it was and the flag is
    // released a frame later.
    if (!_hero) {
        co_await NextFrame();
        _isMoving = false;
        co_return;
    }
    const bool goingForward = _currentLevelIndex < levelIndex;
    const Ref<Hero> hero = _hero;
    Sequence walk(this);
    // The whole walk is queued in one go, so the index reaches the destination before the figure
    // does. From 2 to 5 it queues points 3, 4 and 5, which takes three times StepSeconds; the
    // callbacks keep their own copies of point and index.
    while (_currentLevelIndex != levelIndex) {
        _currentLevelIndex += goingForward ? 1 : -1;
        const int index = _currentLevelIndex;
        const Vec2 point = GetHeroPosition(index);
        walk.Append(Tweens::AnchoredMove(hero->GetNode(), point, StepSeconds)
                        .OnStart(this, [this, point] { LookAt(point); })
                        .OnComplete(this, [this, index, goingForward] {
                            // Only a forward walk reveals nodes and carries the ring along;
                            // walking back leaves the icons as they are.
                            if (goingForward) MaybeShowPlayableIcon(index);
                        }));
    }
    // Stored at once: Play starts the stage even while the figure is on its way.
    Worlds().SetLastSelectedLevelIndex(_worldId, _currentLevelIndex);
    co_await walk;
    SetHeroIdle();
    // The test against count keeps the lookup from warning on the last stage. After a walk back,
    // the figure keeps facing the way it walked.
    if (goingForward && levelIndex + 1 < count) LookAt(GetHeroPosition(levelIndex + 1));
    // The flag holds for one more frame, so a tap in the frame of arrival does not start another
    // walk.
    co_await NextFrame();
    _isMoving = false;
}

void UIMiniMap::DebugMoveTo(int levelIndex) {
    if (_hero) StartRoutine(MoveToCR(levelIndex));
}

void UIMiniMap::SetHeroWin() {
    if (_hero) _hero->PlayAnim(AnimationState::IdleWeaponFound);
}
void UIMiniMap::SetHeroSad() {
    if (_hero) _hero->PlayAnim(_hero->GetDowncastAnimId());
}
void UIMiniMap::SetHeroDead() {
    if (_hero) _hero->PlayAnim(AnimationState::DeathOnFloor);
}
void UIMiniMap::SetHeroRunning() {
    if (_hero) _hero->PlayAnim(AnimationState::Run);
}
void UIMiniMap::SetHeroIdle() {
    if (_hero) _hero->PlayIdleAnim();
}

void UIMiniMap::OnHeroSelected(const std::string& worldId, const std::string&) {
    if (worldId != _worldId) return;
    SetHero();
    UpdateOverlayIcons();
}

void UIMiniMap::OnLastUnlockedLevelIndexChanged(const std::string& worldId, int levelIndex) {
    if (worldId != _worldId) return;
    // When progress falls below the figure's stage, the figure is put back without a walk:
    // standing at 6 with a new index of 4, it moves to 4. A rise leaves it in place.
    if (levelIndex < _currentLevelIndex) {
        _currentLevelIndex = levelIndex;
        UpdateHeroParent(false);
    }
    UpdateCurrentVictoryCount();
}

void UIMiniMap::OnLastSelectedLevelChanged(const std::string& worldId, int levelIndex) {
    // The figure is not moved here. For a walk the value is no news, as MoveToCR has set the same
    // index before it stores it.
    if (worldId == _worldId) _currentLevelIndex = levelIndex;
}

void UIMiniMap::OnWeaponsUpdated() {
    if (!_hero) return;
    Player& player = App::Instance().GetPlayer();
    // Re-equips the standing figure, without the rebuild that a change of hero brings.
    _hero->UpdateEquippedWeapons(player.WeaponManager().GetWeapons(player.HeroManager().EquippedWeaponIds()));
}

void UIMiniMap::OnHeroHealed(int amount) {
    // Limits the notice to the focused page of the last selected world, so that figures on other
    // pages do not raise it too. _hero is set at this point, since the subscriber in SetHero has
    // just compared against it.
    if (_hasFocus && IsLastSelectedMiniMap()) {
        App::Instance().GetMenuEvents().HeroHealedEvent.Raise(_hero->GetNode(), amount, true);
    }
}

}  // namespace pelrook
