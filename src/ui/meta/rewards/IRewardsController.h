// What the screens that give something ask of the reward reveal, whose screen belongs with the home screen. It is found
// by its template, like the services' screens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"

namespace pelrook {

class Node;
class Reward;
enum class TransactionReason;

class IRewardsController {
public:
    static constexpr const char* Template = "UI/RewardsController";

    virtual ~IRewardsController() = default;

    // The rewards have been credited already; the player is saved, and they are shown once that save is stored.
    // They are merged, and shown with the chest's look when an id is given; once nothing is left to show,
    // RewardMenuClosedEvent of MenuEvents is raised.
    virtual void Show(std::vector<std::shared_ptr<Reward>> rewards, Action onDone, std::string chestId,
                      TransactionReason reason) = 0;
};

// A new reveal under the node, or under the application canvas. Throws when its template is missing.
IRewardsController& CreateRewardsController(const Ref<Node>& parent);

}  // namespace pelrook
