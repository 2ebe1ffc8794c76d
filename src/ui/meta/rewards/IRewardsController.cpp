/*
 * Makes the reward reveal from its template and hands it back as the interface, so callers needn't
 * know the concrete screen.
 */
#include "ui/meta/rewards/IRewardsController.h"

#include <stdexcept>

#include "engine/resources/Resources.h"
#include "ui/framework/UIMenu.h"
#include "ui/meta/rewards/UIRewardsController.h"

namespace pelrook {

IRewardsController& CreateRewardsController(const Ref<Node>& parent) {
    const Ref<Node> root = Instantiate(IRewardsController::Template, parent ? parent : FindAppCanvas());
    IRewardsController* controller = root ? root->Find<IRewardsController>() : nullptr;
    if (!controller) throw std::runtime_error(std::string("There is no screen ") + IRewardsController::Template);
    // Only a UIRewardsController gets an Init call; another implementation is returned as it was
    // made.
    if (auto* reveal = dynamic_cast<UIRewardsController*>(controller)) reveal->Init();
    return *controller;
}

}  // namespace pelrook
