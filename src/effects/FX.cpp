/*
 * Shows battle effects in two ways. Pooled ones go through ShowPooled, which takes a copy from
 * GetFX, places it in the world and has an AutoExecute hand it to Release; the others are
 * instantiated and given an AutoDestruct, except the underwater shadow. The constructor fills the
 * pools that ShowPooled draws on, so an instance is needed for those, while the rest are static.
 * Every pooled effect has to come back through Release, which detaches it from its parent before
 * the pool takes it.
 */
#include "effects/FX.h"

#include "effects/AutoDestruct.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

// A pooled Create method shows nothing unless its effect has a row here or was given to
// AddNewPool.
constexpr std::pair<std::string_view, int> PoolSize[] = {
    {FX::FXHitImpactSnowball, 3}, {FX::FXHitImpact, 6},  {FX::FXHitImpactCritical, 3}, {FX::FXStars, 12},
    {FX::FXToxicGaz, 3},          {FX::FXPetrifyRay, 1}, {FX::FXPetrifyTarget, 1},     {FX::FXHealing, 2},
    {FX::FXDiveSplash, 4},        {FX::FXBlueFlame, 2},  {FX::FXBlueFlameBig, 1},
};

// Moves an effect 0.1 towards negative z, so that it does not share the depth of what it covers.
const Vec3 JustInFront(0, 0, -0.1f);

Ref<Node> CreateTimed(std::string_view name, const Ref<Node>& parent, float seconds) {
    Ref<Node> effect = Instantiate(FX::Load(name), parent);
    if (effect) effect->Add<AutoDestruct>()->Init(seconds);
    return effect;
}

// Without a parent the local position is the world position, which CreateStatus relies on.
Ref<Node> CreateTimedAt(std::string_view name, const Ref<Node>& parent, Vec3 localPosition, float seconds) {
    Ref<Node> effect = CreateTimed(name, parent, seconds);
    if (effect) effect->SetLocalPosition(localPosition);
    return effect;
}

// Sets the scale to 1 whatever the template has, so that the effect follows the size of its
// parent. Its position is left alone.
Ref<Node> CreateAttached(std::string_view name, const Ref<Node>& parent, float seconds) {
    Ref<Node> effect = CreateTimed(name, parent, seconds);
    if (effect) effect->SetLocalScale(1);
    return effect;
}

// A word stays readable under a mirrored parent.
void CreateStatus(std::string_view name, const Ref<Node>& parent, Vec3 position) {
    // Made without a parent first and attached afterwards with its world transform kept. Under a
    // parent scaled by -1 in x, the word gets a local scale that cancels the mirroring.
    if (const Ref<Node> word = CreateTimedAt(name, {}, position, 2)) word->SetParent(parent, Keep::World);
}

}  // namespace

FX::FX() {
    for (const auto& [name, size] : PoolSize) {
        // The pool is filed under the template's root name, so GetFX finds it only if that root is
        // named as in PoolSize.
        if (const Node* original = Load(name)) AddNewPool(*original, size);
    }
}

const Node* FX::Load(std::string_view name) {
    return Resources::Load<Node>("GameFX/" + std::string(name));
}

// Takes the whole path, without adding "GameFX/" as Load does, and sets no timer.
Ref<Node> FX::Place(std::string_view path, Vec3 position) {
    Ref<Node> effect = Instantiate(path);
    if (effect) effect->SetPosition(position);
    return effect;
}

// Both the create function and the Pool keep hold of the original without owning it, so it has to
// outlive the pool.
void FX::AddNewPool(const Node& original, int size) {
    const auto create = [&original] {
        Ref<Node> effect = original.Clone();
        // Copies wait in the pool inactive, so that they are not seen until GetFX wakes them.
        effect->SetActive(false);
        return effect;
    };
    _pool.insert_or_assign(original.Name, Pool{&original, ObjectPool<Ref<Node>>(create, original.Name, size, true)});
}

Ref<Node> FX::GetFX(std::string_view name) {
    const auto pool = _pool.find(name);
    if (pool == _pool.end()) return {};
    Ref<Node> effect = pool->second.Objects.GetObject();
    // The last use may have left other values behind, since attaching with the world transform
    // kept rewrites the local rotation and scale.
    effect->SetLocalRotation(pool->second.Original->LocalRotation());
    effect->SetLocalScale(pool->second.Original->LocalScale());
    effect->SetActive(true);
    return effect;
}

// Does nothing for an empty effect, one about to be destroyed or a name without a pool, so a late
// timer may call it too.
void FX::Release(std::string_view name, const Ref<Node>& effect) {
    const auto pool = _pool.find(name);
    if (!effect || effect->IsDoomed() || pool == _pool.end()) return;
    // On an early release the timer is still pending. Left running, it would take the effect away
    // from whoever gets it next.
    if (const auto timer = effect->Get<AutoExecute>()) timer->Cancel();
    effect->SetActive(false);

    // Left under its parent, it would be destroyed with it and spoil the pool.
    effect->SetParent({});
    pool->second.Objects.ReleaseObject(effect);
}

// The name is copied because the view may not live as long as the wait. Call this once per
// showing: a second call on the same effect makes AutoExecute run the pending release at once.
void FX::ReleaseAfter(std::string_view name, const Ref<Node>& effect, float seconds) {
    ExecuteAfter(effect, seconds, {this, [this, name = std::string(name), effect] { Release(name, effect); }});
}

Ref<Node> FX::ShowPooled(std::string_view name, const Ref<Node>& parent, Vec3 position, float seconds) {
    Ref<Node> effect = GetFX(name);
    if (!effect) return {};
    // The parent comes before the position, which is given in world coordinates. Keeping the world
    // transform stops the parent's scale or mirroring from changing the effect's look.
    effect->SetParent(parent, Keep::World);
    effect->SetPosition(position);
    ReleaseAfter(name, effect, seconds);
    return effect;
}

void FX::CreateImpact(const Ref<Node>& parent, Vec3 position, bool isCritical) {
    // The critical effect sits lower and to the left: a hit at (2, 1) shows it at (1.43, 0.63).
    if (isCritical) position -= Vec3(0.57f, 0.37f, 0);
    ShowPooled(isCritical ? FXHitImpactCritical : FXHitImpact, parent, position, 0.2f);
}

void FX::CreateSnowballImpact(const Ref<Node>& parent, Vec3 position) {
    ShowPooled(FXHitImpactSnowball, parent, position, 0.5f);
}

Ref<Node> FX::CreateToxicGaz(const Ref<Node>& parent, Vec3 position) {
    return ShowPooled(FXToxicGaz, parent, position, 0.5f);
}

Ref<Node> FX::CreateBlueFlame(const Ref<Node>& parent, Vec3 position) {
    return ShowPooled(FXBlueFlame, parent, position, 1);
}

Ref<Node> FX::CreateBlueFlameBig(const Ref<Node>& parent, Vec3 position) {
    return ShowPooled(FXBlueFlameBig, parent, position, 1);
}

Ref<Node> FX::CreatePetrifyRay(const Ref<Node>& parent, Vec3 position) {
    return ShowPooled(FXPetrifyRay, parent, position + JustInFront, 1);
}

Ref<Node> FX::CreatePetrifyTarget(const Ref<Node>& parent, Vec3 position) {
    return ShowPooled(FXPetrifyTarget, parent, position + JustInFront, 1);
}

Ref<Node> FX::CreateHealing(const Ref<Node>& parent, Vec3 position) {
    return ShowPooled(FXHealing, parent, position + JustInFront, 1);
}

Ref<Node> FX::CreateDiveSplash(const Ref<Node>& parent, Vec3 position) {
    return ShowPooled(FXDiveSplash, parent, position + JustInFront, 1);
}

void FX::CreateStarFX(Vec3 position) {
    ShowPooled(FXStars, {}, position, 0.5f);
}

void FX::CreateStatusMiss(const Ref<Node>& parent, Vec3 position) {
    CreateStatus("FXStatusMiss", parent, position);
}

void FX::CreateStatusCritical(const Ref<Node>& parent, Vec3 position) {
    CreateStatus("FXStatusCritical", parent, position);
}

void FX::CreateStatusWeak(const Ref<Node>& parent, Vec3 position) {
    CreateStatus("FXStatusWeak", parent, position);
}

void FX::CreateStatusPassiveSkill(const Ref<Node>& parent, Vec3 position) {
    CreateStatus("FXStatusPassiveSkill", parent, position);
}

void FX::CreateStatusBlock(const Ref<Node>& parent, Vec3 position) {
    CreateStatus("FXStatusBlock", parent, position);
}

// The id is appended as it stands, so "Spider" loads "FXAttackSpider". An id without such a
// template gives an empty result, which callers have to expect.
Ref<Node> FX::CreateAttackFX(const Ref<Node>& parent, std::string_view attackerId) {
    return CreateAttached("FXAttack" + std::string(attackerId), parent, 0.25f);
}

Ref<Node> FX::CreateIceFX(const Ref<Node>& parent) {
    return CreateAttached("FXIce", parent, 1);
}

Ref<Node> FX::CreateInkSmoke(const Ref<Node>& parent) {
    return CreateAttached("FXInkSmoke", parent, 1);
}

void FX::CreateBombExplosion(const Ref<Node>& parent, Vec3 localPosition) {
    CreateTimedAt("FXBombExplosion", parent, localPosition, 1);
    CreateExplosionLight(parent, localPosition);
}

void FX::CreateBarrelExplosion(const Ref<Node>& parent, Vec3 localPosition, Color color) {
    // Only the sprite that GetInChildren returns is tinted, and the template has to contain one.
    // The light below is made even if this template is missing.
    if (const Ref<Node> explosion = CreateTimedAt("FXBarrelExplosion", parent, localPosition, 1)) {
        explosion->GetInChildren<SpriteRenderer>()->SetColor(color);
    }
    CreateExplosionLight(parent, localPosition);
}

void FX::CreateBarrelExplosionParticle(const Ref<Node>& parent, Vec3 localPosition) {
    CreateTimedAt("FXBarrelExplosionParticle", parent, localPosition, 1);
}

// Pushed 0.25 along positive z, the opposite way to JustInFront, and kept for 1.5 seconds, half a
// second longer than the explosions.
void FX::CreateExplosionLight(const Ref<Node>& parent, Vec3 localPosition) {
    CreateTimedAt("FXExplosionLight", parent, localPosition + Vec3(0, 0, 0.25f), 1.5f);
}

void FX::CreateBrokenRock(const Ref<Node>& parent, Vec3 localPosition) {
    CreateTimedAt("FXBrokenRock", parent, localPosition, 1);
}

void FX::CreateProjectileLanded(const Ref<Node>& parent, Vec3 position, const Node* landingTemplate, float sign,
                                float groundDuration) {
    const Ref<Node> effect = Instantiate(landingTemplate, parent);
    if (!effect) return;
    // The absolute value makes the direction depend on the sign alone: a template with x scale
    // -0.8 becomes 0.8 for a positive sign and -0.8 for a negative one.
    effect->SetLocalScale({std::abs(effect->LocalScale().x) * Sign(sign), effect->LocalScale().y});
    effect->SetPosition(position);
    // Lies there for the ground duration, then fades over FadeDuration before it is destroyed.
    effect->Add<AutoDestruct>()->Init(groundDuration, true);
}

// Gets no AutoDestruct, unlike the other effects made for the occasion, so the returned reference
// is needed to end it.
Ref<Node> FX::CreateUnderwaterShadow(const Ref<Node>& parent, Vec3 localPosition) {
    Ref<Node> shadow = Instantiate(Load("FXUnderwater"), parent);
    if (shadow) shadow->SetLocalPosition(localPosition);
    return shadow;
}

}  // namespace pelrook
