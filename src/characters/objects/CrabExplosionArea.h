// The blast area of a monster that has turned into a bomb. It hangs under the monster until it has gone off.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace pelrook {

class Character;
class Entity;
class MapObjectShape;
struct GameEvents;

class CrabExplosionArea : public Component {
public:
    // From the start of the fuse on.
    bool Exploding = false;

    static Ref<CrabExplosionArea> Create(Character& parent);

    void SetPosition(Vec2 pos);

    // The blast comes after a second. The area destroys itself when the dust has settled.
    void Explode(Character& hero, GameEvents& gameEvents);

    // True when it hit anyone. The hero is in reach from the inner ring only.
    bool DamageTargets(const Ref<Character>& hero);
    std::vector<Ref<Entity>> GetTouchedEntities(const std::vector<std::string>& tags) const;
    void Hide();

protected:
    void Describe(Fields& fields) override;

private:
    void Init(Character& parent);
    Routine ExplosionCR(Ref<Character> hero, GameEvents* gameEvents);

    Ref<MapObjectShape> _shape;
    Ref<Character> _crab;
};

}  // namespace pelrook
