// What the explosions of barrels and of bomb monsters have in common.
#pragma once

namespace pelrook {

class Character;
class Entity;
struct Hit;

namespace Blast {

// The target is warned first, and escapes if it has teleported; false then.
bool Strike(Character& attacker, Entity& target, Hit hit);

}  // namespace Blast
}  // namespace pelrook
