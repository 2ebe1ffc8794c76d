// The script commands that read the game's own state.
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "drive/Script.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

namespace pelrook {
namespace {

std::string ProfileJson() {
    Player* player = App::IsCreated() ? App::Instance().GetPlayerManager().CurrentPlayer() : nullptr;
    if (!player) throw DriveError("There is no player yet");
    return player->ToJson();
}

// With no words, prints the profile. With a JSON pointer and a JSON value ("/wallet/lootCoin" 25), fails unless the
// profile holds that value there, so that a script checks what its taps saved.
Piece Profile(Driver&, Arguments& arguments) {
    std::string json = ProfileJson();
    if (arguments.Remaining() == 0) {
        std::erase(json, '\n');
        fmt::print("{}\n", json);
        return {};
    }
    const std::string pointer = arguments.TakeText();
    const std::string expectedText = arguments.TakeText();
    if (arguments.Remaining() > 0) arguments.Fail();

    nlohmann::json expected = nlohmann::json::parse(expectedText, nullptr, false);
    if (expected.is_discarded()) expected = expectedText;  // a bare word is a string
    const nlohmann::json profile = nlohmann::json::parse(json);
    nlohmann::json::json_pointer path;
    try {
        path = nlohmann::json::json_pointer(pointer);
    } catch (const nlohmann::json::exception&) {
        throw DriveError(fmt::format("\"{}\" is not a JSON pointer", pointer));
    }
    if (!profile.contains(path))
        throw DriveError(fmt::format("The profile has nothing at {} (a field at its default is left out)", pointer));
    const nlohmann::json& actual = profile.at(path);
    if (actual != expected) {
        throw DriveError(fmt::format("The profile has {} at {}, not {}", actual.dump(), pointer, expected.dump()));
    }
    return {};
}

const Command ProfileCommand("profile [POINTER VALUE]", Profile);

}  // namespace
}  // namespace pelrook
