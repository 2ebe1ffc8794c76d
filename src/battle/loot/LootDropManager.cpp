/*
 * Listens for hits on monsters, works out what each one pays and shows it as a burst to the HUD or
 * as items on the board. OnDamaged starts the work; DropCoins, DropRows and DropChainEnd choose
 * the loot, DropCurrency and DropReward wrap it in an order, and DropLoot picks the way it is
 * shown. The order's OnCollect is what pays, so the state gets the loot when that action runs and
 * not when the loot drops. _items holds what still lies on the board, without the items that are
 * already being collected or expiring.
 */
#include "battle/loot/LootDropManager.h"

#include "battle/GameState.h"
#include "battle/loot/ILootBar.h"
#include "battle/loot/RewardSpawner.h"
#include "board/GridCircle.h"
#include "characters/CharacterEvents.h"
#include "characters/Hero.h"
#include "characters/Monster.h"
#include "common/utils/RoutineExtensions.h"
#include "data/GameConstant.h"
#include "effects/AutoDestruct.h"
#include "effects/FX.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"
#include "player/events/GameEvents.h"
#include "player/heroes/BoostManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/wallet/TransactionReason.h"

namespace pelrook {

// Ties a currency's loot id to the tags of its HUD counter and of the point its pictures fly to.
// Loot without a row here lands on the board.
struct LootDropManager::Currency {
    const char* LootId;
    const char* BarTag;
    const char* TargetTag;

    static const Currency* Find(std::string_view lootId) {
        using namespace GameConstant;
        static constexpr Currency All[] = {
            {LootConfigs::LOOT_COIN, Tag_LootCoinsInGameBar, Tag_LootCoinsTargetInGame},
            {LootConfigs::LOOT_RUBY, Tag_LootRubiesInGameBar, Tag_LootRubiesTargetInGame},
            {LootConfigs::LOOT_KING_TOKEN, Tag_LootKingTokenInGameBar, Tag_LootKingTokenTargetInGame},
        };
        // Compared by text, as the id sought is a string_view. The pointer stays good after the
        // call, since the table is static.
        const Currency* found = std::ranges::find(All, lootId, &Currency::LootId);
        return found == std::end(All) ? nullptr : found;
    }
};

namespace {

constexpr float RiseSeconds = 0.3f;
constexpr float FallSeconds = 0.55f;
constexpr float CardCollectDelay = 0.25f;

bool IsHealing(const Reward& reward) {
    return reward.As<RewardLife>() || reward.As<RewardLifeWeapon>();
}

// Wider than IsHealing by the bonus to maximum life, which DropRows lets through. Redeem uses this
// wider test.
bool IsLife(const Reward& reward) {
    return IsHealing(reward) || reward.As<RewardLifeMax>();
}

int ChainAmount(const std::map<int, int>& table, int comboCount) {
    // Chains longer than 10 use the entry for 10, so 14 hits pay as 10 do. A length without an
    // entry pays 1.
    const auto found = table.find(std::clamp(comboCount, 0, 10));
    return found == table.end() ? 1 : found->second;
}

// None for a reward that does not fall.
std::optional<LootOrder> OrderFor(const std::shared_ptr<Reward>& reward) {
    if (const auto* life = reward->As<RewardLife>()) {
        return LootOrder{.LootId = LootConfigs::LOOT_LIFE, .Label = std::to_string(life->HealingAmount)};
    }
    if (const auto* life = reward->As<RewardLifeWeapon>()) {
        return LootOrder{.LootId = LootConfigs::LOOT_LIFE_WEAPON, .Label = std::to_string(life->HealingAmount)};
    }
    if (const auto* life = reward->As<RewardLifeMax>()) {
        return LootOrder{.LootId = LootConfigs::LOOT_LIFE_MAX, .Label = fmt::format("+{}%", life->HPPercentBonus)};
    }
    if (const auto* boost = reward->As<RewardBoost>()) return LootOrder{.LootId = boost->BoostId};
    if (const auto* loot = reward->As<RewardLoot>()) {
        // A monster pays its coins by the hit.
        if (loot->LootId == LootConfigs::LOOT_COIN) return std::nullopt;
        // The amount becomes the number of pictures, up to the caller's limit. The other rewards
        // keep an amount of 1 and fall as one item.
        LootOrder order{.LootId = loot->LootId, .Amount = loot->LootAmount, .ShowAmount = false};
        if (!reward->IsCard) order.Target = {-2, 3, -1};
        return order;
    }
    Log::Warning("The game is not supporting this type of reward drop: {}", ToString(reward->GetRewardType()));
    return std::nullopt;
}

const Node* LoadItem(const LootOrder& order) {
    // A card's picture depends on whether it holds a hero, not on its loot id.
    if (!order.Prize || !order.Prize->IsCard) return Resources::Load<Node>("Loot/" + order.LootId);
    return Resources::Load<Node>(order.Prize->As<RewardHero>() ? "Loot/lootRewardHero" : "Loot/lootReward");
}

// Shortens each axis of an offset that would leave the board.
Vec2 KeepOnBoard(Vec2 from, Vec2 offset) {
    const float distance = glm::length(from + offset);
    if (distance <= GridCircle::Radius) return offset;
    // Finds the point on the rim in the direction of the goal and allows each axis no more than
    // the way there. On a board of radius 5, going from x = 4 by 3 would reach 7; the room is 1,
    // so the offset becomes 1.
    const Vec2 room = glm::abs((from + offset) * (GridCircle::Radius / distance) - from);
    return Vec2(Sign(offset.x), Sign(offset.y)) * glm::min(glm::abs(offset), room);
}

}  // namespace

void LootDropManager::Init(RewardFactory& rewardFactory, const MonsterConfigs& monsters,
                           CharacterEvents& characterEvents, GameEvents& gameEvents, GameState& gameState,
                           BoostManager& boostManager) {
    _rewardFactory = rewardFactory;
    _monsters = &monsters;
    _gameEvents = &gameEvents;
    _gameState = gameState;
    _boostManager = boostManager;
    _rewardSpawner = GetNode().Add<RewardSpawner>();
    characterEvents.DamagedEvent.Subscribe(this, &LootDropManager::OnDamaged);
    characterEvents.WeaponChangedEvent.Subscribe(
        this, [this](Character&, const WeaponData&, int slot) { _weaponSlot = slot; });
}

void LootDropManager::OnDamaged(const DamageReport& hit) {
    const Ref<Character> defender = Ref(hit.Defender).As<Character>();
    // A hit without an attacker still counts; one from a character other than the hero does not.
    if (!defender || defender->IsHero() || (hit.Attacker && !hit.Attacker->IsHero())) return;
    const Ref<Monster> monster = defender.As<Monster>();
    const MonsterConfig* row = _monsters->Get(defender->Id());
    if (!row) {
        if (monster)
            Log::Warning("Can't spawn any rewards on monster damaged. Config not found for: {}", defender->Id());
        return;
    }

    const Vec3 position = defender->GetPosition();
    const bool isBoss = monster && monster->IsBoss();
    // Read before the kill sets the flag, so the killing blow on a boss still drops its death
    // rows, while later hits on it pay neither coins nor rows.
    const bool pays = !isBoss || !_gameState->BossDeadRewardReceived;
    if (pays && monster) DropCoins(*monster, hit);
    if (pays && !defender->IsChest()) DropRows(row->RewardIdHit, position);
    // Does not depend on pays. Currency from the chain flies at once, but a heart is held back
    // until the death rows have dropped.
    const auto heart =
        hit.ComboCount > 1 && hit.IsLastAttackerTarget ? DropChainEnd(hit.ComboCount, position) : nullptr;
    if (pays && defender->IsDead()) {
        if (isBoss) _gameState->OnBossDeadRewardReceived();
        DropRows(row->RewardIdDead, position);
    }
    DropReward(heart, 1, position);
    DropReward(_boostManager->GetMonsterHitDropReward(), 1, position);
}

void LootDropManager::DropCoins(Monster& monster, const DamageReport& hit) {
    int coins = monster.ExpenseCoinsOnHit(hit.Damage);
    if (auto* hero = dynamic_cast<Hero*>(hit.Attacker)) {
        const auto* power = dynamic_cast<const PowerDoubleGold*>(hero->Power());
        // Doubling comes after ExpenseCoinsOnHit, so 7 coins become 14 without a second call on
        // the monster.
        if (power && power->Execute(hero)) coins *= 2;
    }
    if (coins > 0) DropCurrency(LootConfigs::LOOT_COIN, coins, false, monster.GetPosition());
}

// Hearts come from the ends of chains alone.
void LootDropManager::DropRows(const std::vector<std::string>& rewardIds, Vec3 position) {
    for (const std::string& id : rewardIds) {
        const auto reward = _rewardFactory->Create(id, {.LastUnlockedWorldId = _gameState->WorldId()});
        // Skips ids that give no reward.
        if (reward && !IsHealing(*reward)) DropReward(reward, 6, position);
    }
}

// Gives the heart to drop, when the chain pays no currency.
std::shared_ptr<Reward> LootDropManager::DropChainEnd(int comboCount, Vec3 position) {
    const float draw = Random::Value();
    // A chain of 4 gives a heart of 5 * 4 - 5 = 15. Draws below 0.1 pay King Tokens and those from
    // 0.1 up to 0.25 pay rubies; both are sent off here, so the caller gets null.
    if (draw >= 0.25f) return std::make_shared<RewardLife>(5 * comboCount - 5, 1);
    if (draw < 0.1f) {
        DropCurrency(LootConfigs::LOOT_KING_TOKEN, ChainAmount(GameConstant::CombosKTDrop, comboCount), true, position);
    } else {
        DropCurrency(LootConfigs::LOOT_RUBY, ChainAmount(GameConstant::CombosRubyDrop, comboCount), true, position);
    }
    return nullptr;
}

void LootDropManager::DropCurrency(const char* lootId, int amount, bool showAmount, Vec3 position) {
    const auto gather = [this, lootId, amount] {
        // Pays the full amount in one go, however few pictures fly: 12 coins show as 5 pictures,
        // and RedeemLoot still gets 12.
        _gameState->RedeemLoot(lootId, amount, TransactionReason::inGameDrop);
    };
    DropLoot({.LootId = lootId, .Amount = amount, .OnCollect = {this, gather}, .ShowAmount = showAmount}, 5, position);
}

void LootDropManager::DropReward(const std::shared_ptr<Reward>& reward, int mostPictures, Vec3 position) {
    if (!reward) return;
    if (const auto* list = reward->As<RewardList>()) {
        // Each entry goes through on its own, with its own odds and its own limit of pictures.
        for (const auto& each : list->Rewards) DropReward(each, mostPictures, position);
        return;
    }
    // The odds come first, so a reward that is not drawn does not reach OrderFor and its warning.
    std::optional<LootOrder> order = reward->CheckOdds() ? OrderFor(reward) : std::nullopt;
    if (!order) return;
    order->Prize = reward;
    // Several pictures of one reward pay it once, with the first that is collected.
    order->OnCollect = {this, [this, unpaid = std::make_shared<std::shared_ptr<Reward>>(reward)] {
                            // Copies of the order share one pointer, which is emptied before
                            // Redeem runs. With 6 pictures for 10 pieces of loot, the first to
                            // arrive redeems the whole reward, and the other 5 find null and pay
                            // nothing.
                            if (*unpaid) Redeem(std::exchange(*unpaid, nullptr));
                        }};
    DropLoot(*order, mostPictures, position);
}

void LootDropManager::Redeem(const std::shared_ptr<Reward>& reward) {
    // A heart or life bonus that arrives after the hero's death is dropped unredeemed.
    if (IsLife(*reward) && _gameState->CurrentHero().IsDead()) return;
    // The slot is read on collection, so a boost goes to the weapon chosen last by then, not to
    // the one held when it fell.
    if (auto* boost = reward->As<RewardBoost>()) boost->BoostIndex = _weaponSlot;
    _gameState->Redeem(reward);
}

void LootDropManager::DropLoot(const LootOrder& order, int mostPictures, Vec3 position) {
    const int pictures = std::min(order.Amount, mostPictures);
    // An amount of zero or less shows nothing, and as OnCollect is then not run, it pays nothing
    // either.
    if (pictures <= 0) return;
    const Currency* currency = Currency::Find(order.LootId);
    // A card that holds currency lies on the board like other cards.
    if (currency && !(order.Prize && order.Prize->IsCard)) return Burst(*currency, order, pictures, position);

    const Node* original = LoadItem(order);
    // Items set off 0.02 seconds apart, so the sixth starts at 0.1. Without a template none is
    // placed.
    for (int i = 0; original && i < pictures; ++i) PlaceItem(*original, order, position, 0.02f * static_cast<float>(i));
}

void LootDropManager::Burst(const Currency& currency, const LootOrder& order, int pictures, Vec3 position) {
    const Ref<Node> counter = FindHudNode(currency.BarTag);
    const Ref<ILootBar> bar = counter ? counter->Get<ILootBar>() : nullptr;
    // A missing bar costs just its own reaction; the order is still paid.
    if (!bar) Log::Warning("Can't find UILootBar on {}", currency.BarTag);

    const auto sparkle = [this, lootId = order.LootId](Node& particle, int index) {
        // The event follows the spawn by 0.15 seconds for each place in the burst: 0.15 for the
        // first picture, 0.45 for the third. It carries the position reached by then.
        RoutineExtensions::Execute(this, 0.15f * static_cast<float>(index + 1), [this, lootId, where = Ref(particle)] {
            _gameEvents->LootDropEvent.Raise(where->Position(), lootId);
        });
    };
    const auto count = [bar, pictures] {
        // Each arrival passes the size of the whole burst, not the number that has arrived so far.
        if (bar) bar->OnLootParticleReceived(pictures);
    };
    const auto collect = [bar, onCollect = order.OnCollect] {
        // Paid first, because ILootBar counts on the state having the new amount when it is told.
        onCollect();
        if (bar) bar->OnAllLootParticleCollected();
    };
    _rewardSpawner->Spawn({.TemplatePath = "Loot/" + order.LootId,
                           .Amount = pictures,
                           .Start = position,
                           .Target = FindHudNode(currency.TargetTag),
                           .OnSpawned = {this, sparkle},
                           .OnTargetReached = {this, count},
                           .OnAllCollected = {this, collect},
                           .UseInGameDepth = true,
                           .PullForce = 34,
                           .ShowAmount = order.ShowAmount});
    // Raised when the burst sets off, whereas a board item raises it on arrival.
    _gameEvents->LootPickupEvent.Raise(order.LootId, order.Prize);
}

// Every hit pays coins, and a search of a crowded board's whole scene for the HUD's bar took a tenth of a millisecond:
// so a node once found is kept while it still is what the search would find, the only active one with its tag.
Ref<Node> LootDropManager::FindHudNode(const char* tag) {
    // Tags are matched by address here. That works because callers pass the pointers of the static
    // Currency table, which stay the same from call to call.
    auto kept = std::ranges::find(_hudNodes, tag, &std::pair<const char*, Ref<Node>>::first);
    if (kept == _hudNodes.end()) kept = _hudNodes.insert(kept, {tag, {}});
    Ref<Node>& node = kept->second;
    // A search that found nothing leaves the entry null, so the next call looks again.
    if (!node || !node->IsActive() || node->Tag != tag) node = Scenes::FindByTag(tag);
    return node;
}

// The pivot slides sideways with the shadow, while the item hops under it.
void LootDropManager::PlaceItem(const Node& original, const LootOrder& order, Vec3 position, float delay) {
    const float sideways = Random::Range(-0.8f, 0.8f);
    const float up = Random::Range(0.0f, 0.6f);
    const Vec2 offset = KeepOnBoard(position, {sideways, Random::Range(-0.4f, 0.1f)});
    // Takes the height shift alone. The sideways part is left to the pivot's slide, or it would
    // count twice.
    const Vec2 ground(position.x, position.y + offset.y);

    const Ref<Node> pivot = Node::Create("Pivot-" + order.LootId);
    pivot->SetPosition(position);
    const Ref<Node> item = original.Clone(pivot);
    item->SetPosition(Vec3(ground, GridCircle::GetPositionZ(ground)));
    const Ref<Node> shadow = Instantiate("Loot/lootShadow", pivot);
    shadow->SetPosition(item->Position() + Vec3(0, -0.2f, 0.2f));

    // Life and boosts get 3 rounds; other loot stays until it is collected.
    const bool expires = order.Prize && (IsLife(*order.Prize) || order.Prize->As<RewardBoost>());
    const Ref<LootDrop> drop = _items.emplace_back(item->Add<LootDrop>());
    drop->Init(order, expires ? 3 : LootDrop::NeverExpires, *_gameEvents);
    // Collection removes the shadow as the flight starts, while an expiring item keeps it until
    // the pivot goes.
    drop->AnimationStartedEvent.Subscribe(shadow.Get(), &Node::Destroy);
    // Both ways out unregister the item, so that _items keeps only what can still be collected.
    drop->AnimationStartedEvent.Subscribe(this, &LootDropManager::UnregisterLoot);
    drop->ExpiredEvent.Subscribe(this, &LootDropManager::UnregisterLoot);

    const auto land = [drop, pivot, item] {
        drop->OnLootDropped();
        // Sparkles come with the landing and go when collection starts. The item counts as landed
        // even if there is no effect to show.
        const Ref<Node> sparkles = Instantiate(FX::Load("FXCoinsSparkling"), pivot);
        if (!sparkles) return;
        sparkles->SetLocalPosition(item->LocalPosition());
        drop->AnimationStartedEvent.Subscribe(sparkles.Get(), &Node::Destroy);
    };
    // One slide of 0.85 seconds spans the rise of 0.3 and the fall of 0.55, so the sideways
    // movement ends as the item lands.
    Tweens::MoveX(pivot, position.x + offset.x, RiseSeconds + FallSeconds).Eased(Ease::OutCirc).Delayed(delay);
    Tweens::MoveY(item, position.y + up + 0.5f, RiseSeconds).Eased(Ease::OutBack).Delayed(delay);
    Tweens::MoveY(item, ground.y, FallSeconds)
        .Eased(Ease::OutBounce)
        .Delayed(delay + RiseSeconds)
        .OnComplete(drop.Get(), land);
    // Without a delay a card collects itself after 1.1 seconds: 0.3 up, 0.55 down and 0.25 at
    // rest.
    if (drop->IsCard()) StartRoutine(AutoCollectCR(drop, delay + RiseSeconds + FallSeconds + CardCollectDelay));
}

Routine LootDropManager::AutoCollectCR(Ref<LootDrop> card, float delay) {
    co_await Seconds(delay);
    // The card may have been collected and destroyed during the wait, which empties the Ref.
    if (!card) co_return;
    if (const Ref<Node> flash = Instantiate(FX::Load("FXCoinsSparklingCollect"))) {
        flash->SetPosition(card->GetNode().Position());
        flash->Add<AutoDestruct>()->Init(CardCollectDelay);
    }
    card->ForceCollect();
}

bool LootDropManager::CollectAll() {
    // A copy is walked, because ForceCollect leads to UnregisterLoot, which erases from _items.
    const std::vector<Ref<LootDrop>> items = _items;
    for (const Ref<LootDrop>& item : items) item->ForceCollect();
    return !items.empty();
}

bool LootDropManager::IsAnimatingRewards() const {
    // Tells of bursts to the HUD alone; items flying off the board are not counted.
    return _rewardSpawner->IsAnimatingRewards();
}

}  // namespace pelrook
