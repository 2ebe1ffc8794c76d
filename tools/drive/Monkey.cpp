#include "drive/Monkey.h"

#include "engine/core/Clock.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "ui/framework/BackKey.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"

namespace pelrook {
namespace {

// Enough of what came before an error to play it again by hand.
constexpr size_t InputsKept = 25;

// What a curious hand does, and how often: mostly the controls that it can see.
enum class Move { TapControl, TapAnywhere, Drag, Escape, Type, Wait, Pause, SkipTime, Restart, Kill };
constexpr std::pair<Move, int> Weights[] = {
    {Move::TapControl, 600}, {Move::TapAnywhere, 90}, {Move::Drag, 80},     {Move::Escape, 50}, {Move::Type, 10},
    {Move::Wait, 120},       {Move::Pause, 20},       {Move::SkipTime, 20}, {Move::Restart, 6}, {Move::Kill, 4}};

// What the screens call the button that closes them: a popup's cross, a page's back button.
constexpr std::string_view CloseName = "Close";

constexpr const char* Typed[] = {"a", "Pelrook", "12345", "  ", "<b>bold</b>", "ÄÖÜ ñ 漢字", "x\ty"};

}  // namespace

Monkey::Monkey(Driver& driver, MonkeyOptions options)
    : _driver(driver), _options(options), _dice(driver.Seed() * 7919 + 17) {}

MonkeyResult Monkey::Play() {
    const double end = _options.Minutes * 60.0;
    while (_seconds < end) {
        const int before = Clock::FrameCount();
        try {
            if (!_driver.IsRunning()) {
                Note("start");
                _driver.Restart();
            }
            Act();
            Watch();
        } catch (const DriveError& error) {
            ++_result.Errors;
            _result.Reports.push_back(Report(error.what()));
            break;
        }
        const int after = Clock::FrameCount();
        _seconds += static_cast<double>(after >= before ? after - before : after) * Driver::FrameSeconds;
    }
    return _result;
}

void Monkey::Act() {
    int total = 0;
    for (const auto& [move, weight] : Weights) total += weight;
    int roll = _dice.Range(0, total);
    Move chosen = Move::Wait;
    for (const auto& [move, weight] : Weights) {
        if (roll < weight) {
            chosen = move;
            break;
        }
        roll -= weight;
    }
    ++_result.Inputs;
    switch (chosen) {
        case Move::TapControl: TapControl(); break;
        case Move::TapAnywhere: TapAnywhere(); break;
        case Move::Drag: DragAnywhere(); break;
        case Move::Escape: PressBackKey(); break;
        case Move::Type: {
            const char* word = Typed[_dice.Range(0, static_cast<int>(std::size(Typed)))];
            Note(fmt::format("type {}", word));
            _driver.Type(word);
            break;
        }
        case Move::Wait: {
            const float seconds = _dice.Range(0.2f, 4.0f);
            Note(fmt::format("wait {:.1f}", seconds));
            _driver.Wait(seconds);
            break;
        }
        case Move::Pause: PauseAWhile(); break;
        case Move::SkipTime: SkipTime(); break;
        case Move::Restart:
            Note("restart");
            _driver.Restart();
            break;
        case Move::Kill:
            Note("kill");
            _driver.Kill();
            break;
    }
    // A person's hand does not move at every frame.
    if (_driver.IsRunning()) _driver.Wait(_dice.Range(0.05f, 0.6f));
}

void Monkey::TapControl() {
    const std::vector<Sighting> controls = Sight::Controls();
    if (controls.empty()) return TapAnywhere();
    const Sighting& chosen = controls[_dice.Range(0, static_cast<int>(controls.size()))];
    Note(fmt::format("tap {}", chosen.Text.empty() ? chosen.Subject->Name : '"' + chosen.Text + '"'));
    _driver.Tap(chosen);
    WatchClose(chosen);
}

// On a phone the back key is how a screen is left: a screen whose back-key button it presses must go as by a tap. A
// screen that comes up in the same frame takes the key instead, and the stack is then still busy with it.
void Monkey::PressBackKey() {
    const auto isStackBusy = [] { return UIMenuStack::IsCreated() && UIMenuStack::Instance().IsBusy(); };
    const Ref<UIGameButton> button = isStackBusy() ? nullptr : BackKey::Target();
    const Ref<UIMenu> menu = button ? button->GetNode().GetInParents<UIMenu>() : nullptr;
    Note("key escape");
    _driver.PressKey(Key::Escape);
    if (menu && !(isStackBusy() && menu->HasFocus())) WatchLeaving(menu, "the back key");
}

void Monkey::TapAnywhere() {
    const Vec2 point = AnyPoint();
    Note(fmt::format("tap {:.0f} {:.0f}", point.x, point.y));
    _driver.TapAt(point);
}

// Half of them swipe sideways, as pagers and the aim want, and some scroll up or down.
void Monkey::DragAnywhere() {
    const Vec2 from = AnyPoint();
    Vec2 to = AnyPoint();
    const float kind = _dice.Value();
    if (kind < 0.5f)
        to.y = from.y;
    else if (kind < 0.75f)
        to.x = from.x;
    const float seconds = _dice.Range(0.05f, 0.8f);
    Note(fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f}", from.x, from.y, to.x, to.y));
    _driver.Drag(from, to, seconds);
}

// As when the phone rings: the game goes to the background, some time passes, and it comes back.
void Monkey::PauseAWhile() {
    const int minutes = _dice.Range(1, 90);
    Note(fmt::format("pause, skip-time {}m, resume", minutes));
    _driver.Pause();
    _driver.SkipTime(TimeSpan::FromMinutes(minutes));
    _driver.Resume();
}

void Monkey::SkipTime() {
    // Mostly minutes, now and then a night or a long holiday.
    constexpr float Hours[] = {0.1f, 0.5f, 2, 8, 30, 24 * 9};
    const float hours = Hours[_dice.Range(0, static_cast<int>(std::size(Hours)))];
    Note(fmt::format("skip-time {}m", RoundToInt(hours * 60)));
    _driver.SkipTime(TimeSpan::FromSeconds(hours * 3600));
}

// A game that shows the same screen whatever is done to it is stuck, and sooner so when it has nothing to tap. A
// story that is swiped through has no controls, but its screen changes.
void Monkey::Watch() {
    if (!_driver.IsRunning()) return;
    std::string screen = _driver.DescribeScreen();
    if (screen != _lastScreen) {
        _unchangedSince = _controllessSince = _seconds;
        _lastScreen = std::move(screen);
    }
    if (!Sight::Controls().empty()) _controllessSince = _seconds;
    const bool controlless = _seconds - _controllessSince > _options.ControllessSeconds;
    const bool unchanged = _seconds - _unchangedSince > _options.UnchangedMinutes * 60;
    if (controlless || unchanged)
        return Stuck(controlless ? "Stuck: nothing to tap" : "Stuck: the screen does not change");
    WatchStrays();
}

namespace {

bool IsOnStack(const UIMenu& menu) {
    return (UIMenuStack::IsCreated() && UIMenuStack::Instance().Contains(menu)) ||
           (UIMenuStackRewards::IsCreated() && UIMenuStackRewards::Instance().Contains(menu));
}

// A menu inside another screen is part of it, as a world page's cover of a locked world is.
bool IsOwnScreen(const UIMenu& menu) {
    const Node* parent = menu.GetNode().ParentNode();
    return !parent || !parent->GetInParents<UIMenu>();
}

// The screen's name and its first words, which is how a player would tell it.
std::string Named(const UIMenu& menu) {
    const std::vector<Ref<Text>> labels = menu.GetNode().GetAllInChildren<Text>();
    const auto title = std::ranges::find(labels, std::string_view("Title"), [](const Ref<Text>& label) {
        return std::string_view(label->GetNode().Name);
    });
    const Ref<Text> label = title != labels.end() ? *title : labels.empty() ? nullptr : labels.front();
    return label ? fmt::format("{} (\"{}\")", menu.GetNode().Name, label->PlainText()) : menu.GetNode().Name;
}

}  // namespace

// A screen that is active and on no stack, not animating out, is drawn without anything that could close it: its
// close asks the stack, which does not know it. A push that waits for another to finish leaves a screen so for a
// moment, so only one that stays so is stuck.
void Monkey::WatchStrays() {
    std::vector<std::pair<Ref<UIMenu>, double>> strays;
    for (const auto& root : Scenes::Roots()) {
        for (const Ref<UIMenu>& menu : root->GetAllInChildren<UIMenu>()) {
            if (!menu->GetNode().IsActive() || menu->IsLeaving() || IsOnStack(*menu) || !IsOwnScreen(*menu)) continue;
            const auto known = std::ranges::find(_strays, menu, &std::pair<Ref<UIMenu>, double>::first);
            strays.emplace_back(menu, known == _strays.end() ? _seconds : known->second);
        }
    }
    _strays = std::move(strays);
    for (const auto& [menu, since] : _strays) {
        if (_seconds - since > _options.StraySeconds) {
            return Stuck(
                fmt::format("Stuck: the screen {} stands on no menu stack, so nothing closes it", Named(*menu)));
        }
    }
}

void Monkey::WatchClose(const Sighting& tapped) {
    const auto* button = tapped.Subject ? tapped.Subject->Find<UIGameButton>() : nullptr;
    if (!button || tapped.Subject->Name != CloseName || !button->IsInteractable() || tapped.Cover) return;
    WatchLeaving(tapped.Subject->GetInParents<UIMenu>(), "a tap on its close");
}

// A close that was pressed takes its screen away, or covers it with a question, within its animation. The monkey gives
// it that time before its next input, so that nothing of its own brings the screen back meanwhile; a screen that the
// game itself shows again is seen leaving first.
void Monkey::WatchLeaving(const Ref<UIMenu>& menu, std::string_view pressed) {
    const auto isGoneOrCovered = [&] {
        return !menu || !menu->GetNode().IsActive() || menu->IsLeaving() || (IsOnStack(*menu) && !menu->HasFocus());
    };
    if (isGoneOrCovered()) return;
    const std::string name = Named(*menu);
    if (!_driver.WaitUntil(isGoneOrCovered, _options.CloseSeconds)) {
        Stuck(fmt::format("Stuck: the screen {} is still there after {}", name, pressed));
    }
}

void Monkey::Stuck(std::string_view what) {
    ++_result.Stuck;
    _result.Reports.push_back(Report(what));
    // Only a new start gets such a game going again; it goes on from there.
    Note("kill");
    _driver.Kill();
    _controllessSince = _unchangedSince = _seconds;
    _strays.clear();
}

void Monkey::Note(std::string input) {
    _lastInputs.push_back(fmt::format("{:>8.1f}s  {}", _seconds, std::move(input)));
    if (_lastInputs.size() > InputsKept) _lastInputs.pop_front();
}

std::string Monkey::Report(std::string_view what) const {
    std::string report =
        fmt::format("{} (seed {}, after {:.1f} game seconds)\nThe last inputs:\n", what, _driver.Seed(), _seconds);
    for (const std::string& input : _lastInputs) report += "  " + input + '\n';
    if (_driver.IsRunning()) report += "The screen:\n" + _driver.DescribeScreen();
    return report;
}

Vec2 Monkey::AnyPoint() {
    return {_dice.Range(0.0f, 1080.0f), _dice.Range(0.0f, 1920.0f)};
}

}  // namespace pelrook
