#include "battle/MiniMapState.h"

#include <fmt/core.h>

#include "engine/scene/Node.h"
#include "shell/App.h"

namespace pelrook {
namespace {

struct PendingMiniMapState : Component {
    std::shared_ptr<const MiniMapState> State;
};

std::shared_ptr<const MiniMapState>& PendingSlot() {
    return App::Instance().GetNode().GetOrAdd<PendingMiniMapState>()->State;
}

}  // namespace

std::shared_ptr<const MiniMapState> MiniMapState::Pending() {
    return App::IsCreated() ? PendingSlot() : nullptr;
}

void MiniMapState::SetPending(MiniMapState state) {
    PendingSlot() = std::make_shared<const MiniMapState>(std::move(state));
}

void MiniMapState::ClearPending() {
    if (App::IsCreated()) PendingSlot() = nullptr;
}

std::string MiniMapState::ToString() const {
    return fmt::format("[MiniMapState] HasCompletedMainQuest = {}, CanReceiveToken = {}, NextLevelIndex = {}",
                       HasCompletedMainQuest, CanReceiveToken, NextLevelIndex);
}

}  // namespace pelrook
