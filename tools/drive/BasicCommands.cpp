// The script commands that know nothing of the game.
#include "drive/Script.h"
#include "engine/core/Strings.h"

namespace pelrook {

// Reads one number followed by one unit letter: "90m" gives 90 * 60 = 5400 seconds, "2d" gives
// 172,800. A bare "45", an unknown unit and an empty text give nothing; the empty text ends with
// no unit, so the substr below never sees a size of zero.
std::optional<TimeSpan> ParseSpan(std::string_view text) {
    constexpr std::pair<char, double> Units[] = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86'400}};
    for (const auto& [unit, seconds] : Units) {
        if (!text.ends_with(unit)) continue;
        const std::optional<float> count = ParseFloat(text.substr(0, text.size() - 1));
        // The units share no letter, so a count that cannot be read matches no later unit and
        // falls through to the empty result.
        if (count) return TimeSpan::FromSeconds(*count * seconds);
    }
    return std::nullopt;
}

namespace {

Piece Wait(Driver& driver, Arguments& arguments) {
    return driver.WaitCR(arguments.TakeNumber());
}

Piece Until(Driver& driver, Arguments& arguments) {
    const Target target = arguments.TakeTarget();
    return driver.UntilCR(target, arguments.TakeNumberOr(Driver::DefaultPatience));
}

Piece Absent(Driver& driver, Arguments& arguments) {
    driver.ExpectAbsent(arguments.TakeTarget());
    return {};
}

Piece Tap(Driver& driver, Arguments& arguments) {
    // Two or more arguments left mean a point, as in "tap 270 480"; a single one is a target. The
    // count has to be read before anything is taken.
    if (arguments.Remaining() > 1) return driver.TapAtCR(arguments.TakePoint());
    return driver.TapCR(arguments.TakeTarget());
}

Piece Drag(Driver& driver, Arguments& arguments) {
    // Taken in a statement of its own, because C++ leaves the order in which a call's arguments
    // are evaluated open, and the two points could otherwise change places.
    const Vec2 from = arguments.TakePoint();
    return driver.DragCR(from, arguments.TakePoint());
}

Piece PressKey(Driver& driver, Arguments& arguments) {
    const std::optional<Key> key = EnumFromName<Key>(arguments.TakeText());
    if (!key) arguments.Fail();
    return driver.PressKeyCR(*key);
}

Piece Type(Driver& driver, Arguments& arguments) {
    // Further words are joined with one space each, so the command types them as a single text.
    std::string text = arguments.TakeText();
    while (arguments.Remaining() > 0) text += ' ' + arguments.TakeText();
    return driver.TypeCR(text);
}

Piece SkipTime(Driver& driver, Arguments& arguments) {
    const std::optional<TimeSpan> span = ParseSpan(arguments.TakeText());
    if (!span) arguments.Fail();
    driver.SkipTime(*span);
    return {};
}

Piece Pause(Driver& driver, Arguments&) {
    driver.Pause();
    return {};
}

Piece Texts(Driver& driver, Arguments&) {
    fmt::print("{}", driver.DescribeScreen());
    return {};
}

Piece Shot(Driver& driver, Arguments& arguments) {
    driver.Shot(arguments.TakeText());
    return {};
}

const Command Commands[] = {
    {"wait SECONDS", Wait},
    {"until TARGET [SECONDS]", Until},
    {"absent TARGET", Absent},
    {"tap TARGET | X Y", Tap},
    {"drag X1 Y1 X2 Y2", Drag},
    {"key escape | enter | backspace | ...", PressKey},
    {"type TEXT", Type},
    {"skip-time 45s | 90m | 6h | 2d", SkipTime},
    {"pause", Pause},
    {"resume", [](Driver& driver, Arguments&) { return driver.ResumeCR(); }},
    {"restart", [](Driver& driver, Arguments&) { return driver.RestartCR(); }},
    {"kill", [](Driver& driver, Arguments&) { return driver.KillCR(); }},
    {"texts", Texts},
    {"shot FILE.png", Shot},
};

}  // namespace
}  // namespace pelrook
