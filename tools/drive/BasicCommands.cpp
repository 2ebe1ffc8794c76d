// The script commands that know nothing of the game.
#include "drive/Script.h"
#include "engine/core/Strings.h"

namespace pelrook {

std::optional<TimeSpan> ParseSpan(std::string_view text) {
    constexpr std::pair<char, double> Units[] = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86'400}};
    for (const auto& [unit, seconds] : Units) {
        if (!text.ends_with(unit)) continue;
        const std::optional<float> count = ParseFloat(text.substr(0, text.size() - 1));
        if (count) return TimeSpan::FromSeconds(*count * seconds);
    }
    return std::nullopt;
}

namespace {

void Wait(Driver& driver, Arguments& arguments) {
    driver.Wait(arguments.TakeNumber());
}

void Until(Driver& driver, Arguments& arguments) {
    const Target target = arguments.TakeTarget();
    driver.Until(target, arguments.TakeNumberOr(Driver::DefaultPatience));
}

void Absent(Driver& driver, Arguments& arguments) {
    driver.ExpectAbsent(arguments.TakeTarget());
}

void Tap(Driver& driver, Arguments& arguments) {
    if (arguments.Remaining() > 1) return driver.TapAt(arguments.TakePoint());
    driver.Tap(arguments.TakeTarget());
}

void Drag(Driver& driver, Arguments& arguments) {
    const Vec2 from = arguments.TakePoint();
    driver.Drag(from, arguments.TakePoint());
}

void PressKey(Driver& driver, Arguments& arguments) {
    const std::optional<Key> key = EnumFromName<Key>(arguments.TakeText());
    if (!key) arguments.Fail();
    driver.PressKey(*key);
}

void Type(Driver& driver, Arguments& arguments) {
    std::string text = arguments.TakeText();
    while (arguments.Remaining() > 0) text += ' ' + arguments.TakeText();
    driver.Type(text);
}

void SkipTime(Driver& driver, Arguments& arguments) {
    const std::optional<TimeSpan> span = ParseSpan(arguments.TakeText());
    if (!span) arguments.Fail();
    driver.SkipTime(*span);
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
    {"pause", [](Driver& driver, Arguments&) { driver.Pause(); }},
    {"resume", [](Driver& driver, Arguments&) { driver.Resume(); }},
    {"restart", [](Driver& driver, Arguments&) { driver.Restart(); }},
    {"kill", [](Driver& driver, Arguments&) { driver.Kill(); }},
    {"texts", [](Driver& driver, Arguments&) { fmt::print("{}", driver.DescribeScreen()); }},
    {"shot FILE.png", [](Driver& driver, Arguments& arguments) { driver.Shot(arguments.TakeText()); }},
};

}  // namespace
}  // namespace pelrook
