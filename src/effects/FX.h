// The battle's effect factory. Frequent effects come from pools and go back by themselves; the others are made for the
// occasion and destroyed after it. A parent may be empty, and a missing template shows nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "common/utils/ObjectPool.h"
#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace pelrook {

class FX : public Tracked {
public:
    static constexpr std::string_view FXHitImpact = "FXHitImpact";
    static constexpr std::string_view FXHitImpactCritical = "FXHitImpactCritical";
    static constexpr std::string_view FXHitImpactSnowball = "FXSnowball";
    static constexpr std::string_view FXStars = "FXStars";
    static constexpr std::string_view FXToxicGaz = "FXToxicGaz";
    static constexpr std::string_view FXPetrifyRay = "FXPetrifyRay";
    static constexpr std::string_view FXPetrifyTarget = "FXPetrifyTarget";
    static constexpr std::string_view FXHealing = "FXHealing";
    static constexpr std::string_view FXDiveSplash = "FXDiveSplash";
    static constexpr std::string_view FXBlueFlame = "FXBlueFlame";
    static constexpr std::string_view FXBlueFlameBig = "FXBlueFlameBig";

    // Fills the pools with objects of the current scene.
    FX();

    // The template "GameFX/" + name.
    static const Node* Load(std::string_view name);

    // A copy of any template that ends by itself, at a position in the world.
    static Ref<Node> Place(std::string_view path, Vec3 position);

    // Named after the template's root; it replaces a pool of that name.
    void AddNewPool(const Node& original, int size);

    // Active, and turned and scaled as its template is. Empty when no pool has that name.
    Ref<Node> GetFX(std::string_view name);
    void Release(std::string_view name, const Ref<Node>& effect);
    void ReleaseAfter(std::string_view name, const Ref<Node>& effect, float seconds);

    // ---- Pooled, at a position in the world.

    void CreateImpact(const Ref<Node>& parent, Vec3 position, bool isCritical);
    void CreateSnowballImpact(const Ref<Node>& parent, Vec3 position);
    Ref<Node> CreateToxicGaz(const Ref<Node>& parent, Vec3 position);
    Ref<Node> CreateBlueFlame(const Ref<Node>& parent, Vec3 position);
    Ref<Node> CreateBlueFlameBig(const Ref<Node>& parent, Vec3 position);
    Ref<Node> CreatePetrifyRay(const Ref<Node>& parent, Vec3 position);
    Ref<Node> CreatePetrifyTarget(const Ref<Node>& parent, Vec3 position);
    Ref<Node> CreateHealing(const Ref<Node>& parent, Vec3 position);
    Ref<Node> CreateDiveSplash(const Ref<Node>& parent, Vec3 position);
    void CreateStarFX(Vec3 position);

    // ---- Made for the occasion.

    static void CreateStatusMiss(const Ref<Node>& parent, Vec3 position);
    static void CreateStatusCritical(const Ref<Node>& parent, Vec3 position);
    static void CreateStatusWeak(const Ref<Node>& parent, Vec3 position);
    static void CreateStatusPassiveSkill(const Ref<Node>& parent, Vec3 position);
    static void CreateStatusBlock(const Ref<Node>& parent, Vec3 position);

    // Most attackers have none.
    static Ref<Node> CreateAttackFX(const Ref<Node>& parent, std::string_view attackerId);
    static Ref<Node> CreateIceFX(const Ref<Node>& parent);
    static Ref<Node> CreateInkSmoke(const Ref<Node>& parent);

    // Both explosions bring their light.
    static void CreateBombExplosion(const Ref<Node>& parent, Vec3 localPosition);
    static void CreateBarrelExplosion(const Ref<Node>& parent, Vec3 localPosition, Color color);
    static void CreateBarrelExplosionParticle(const Ref<Node>& parent, Vec3 localPosition);
    static void CreateExplosionLight(const Ref<Node>& parent, Vec3 localPosition);
    static void CreateBrokenRock(const Ref<Node>& parent, Vec3 localPosition);

    // Mirrored for a negative sign.
    static void CreateProjectileLanded(const Ref<Node>& parent, Vec3 position, const Node* landingTemplate, float sign,
                                       float groundDuration);

    // Stays until the caller destroys it.
    static Ref<Node> CreateUnderwaterShadow(const Ref<Node>& parent, Vec3 localPosition);

private:
    struct Pool {
        const Node* Original;
        ObjectPool<Ref<Node>> Objects;
    };

    Ref<Node> ShowPooled(std::string_view name, const Ref<Node>& parent, Vec3 position, float seconds);

    std::map<std::string, Pool, std::less<>> _pool;
};

}  // namespace pelrook
