// The record that the world map has yet to play is kept on the application's node, which outlasts the scenes.
#include "battle/MiniMapState.h"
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

}  // namespace pelrook
