// Reads a saved profile as the start does, migrations included, and checks that what the game then saves reads back
// the same: a profile that survives one start must survive every later one.
#include "FixedClockStart.h"
#include "Harness.h"
#include "engine/core/Clock.h"
#include "player/profile/PlayerProfile.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& json) {
    std::fprintf(stderr, "%s\n%s\n", what, json.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelrook;
    const Fuzz::QuietLog quiet;
    const std::string_view text = Fuzz::Text(data, size);
    std::vector<std::string> problems;
    if (!PlayerProfile::Parse(text, &problems)) {
        if (problems.size() != 1 || problems.front().empty()) {
            Fail("A profile was refused without a reason", std::string(text));
        }
        return 0;
    }
    const std::optional<PlayerProfile> profile = PlayerProfile::FromJson(text);
    if (!profile) Fail("A profile that parses did not load", std::string(text));

    const std::string saved = profile->ToJson();
    if (!PlayerProfile::Parse(saved, &problems) || !problems.empty()) {
        Fail("The game cannot read all of the profile that it saved", saved);
    }
    const std::optional<PlayerProfile> again = PlayerProfile::FromJson(saved);
    if (!again) Fail("The game cannot read the profile that it saved", saved);
    if (again->ToJson() != saved) Fail("The saved profile changed when it was read again", saved);
    return 0;
}
