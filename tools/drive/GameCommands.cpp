// The script commands that read the game's own state.
#include "drive/Script.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "shell/App.h"

namespace pelrook {
namespace {

void PrintProfile(Driver&, Arguments&) {
    Player* player = App::IsCreated() ? App::Instance().GetPlayerManager().CurrentPlayer() : nullptr;
    if (!player) throw DriveError("There is no player yet");
    std::string json = player->ToJson();
    std::erase(json, '\n');
    fmt::print("{}\n", json);
}

const Command ProfileCommand("profile", PrintProfile);

}  // namespace
}  // namespace pelrook
