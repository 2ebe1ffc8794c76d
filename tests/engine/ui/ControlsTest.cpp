/*
 * Drives the controls as a player would: Show builds a canvas from markup, then pointer, wheel and
 * key messages are queued and frames are stepped to deliver them. The tests read the outcome from
 * the controls' states and positions, from ray casts, or from the calls that the spy buttons note
 * in a shared list. Taps deliver press and release within a single frame, while drags spread over
 * many, and that difference decides what several tests see.
 */
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pager.h"
#include "engine/ui/Slider.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Shared by the spy buttons, which templates create out of a test's reach. Show empties it, so a
// test must call Show before it reads the list.
std::vector<std::string> calls;

// Notes its pointer calls and clicks after the base class has handled them. A tap reads down, up,
// click, so the click is raised after OnPointerUp has returned and not from inside it.
class SpyButton : public Button {
public:
    SpyButton() {
        ClickEvent.Subscribe(this, [] { calls.push_back("click"); });
    }

protected:
    void OnPointerDown(const PointerEvent& pointer) override {
        Button::OnPointerDown(pointer);
        calls.push_back("down");
    }
    void OnPointerUp(const PointerEvent& pointer) override {
        Button::OnPointerUp(pointer);
        calls.push_back(pointer.IsDragging ? "dragged away" : "up");
    }
};

PELROOK_COMPONENT(SpyButton);

// Points are canvas units from the middle of the screen.
class ControlsTest : public EngineTest {
protected:
    void Show(const std::string& nodes) {
        calls.clear();
        Screen::SetWindowSize({1080, 1920});
        Resources::AddTemplate("Test", "<Canvas><CanvasScaler/>" + nodes + "</Canvas>");
        _root = Instantiate("Test");
        // Gives the new nodes one frame before the test looks at or touches them.
        Step();
    }

    template <class T = Node>
    Ref<T> The(std::string_view name) const {
        if constexpr (std::is_same_v<T, Node>) {
            return _root->FindDescendant(name);
        } else {
            return The(name)->template Get<T>();
        }
    }

    // Moves the origin from the middle to the corner: on a screen of 1080 by 1920, the point (0,
    // 0) is sent as (540, 960).
    static Vec2 At(Vec2 point) { return point + Screen::Size() / 2.0f; }

    void Send(const Input::Message& message) {
        Input::Queue(message);
        Step();
    }

    // Queues both messages before the one step, so the press and the release arrive in the same
    // frame.
    void Tap(Vec2 point) {
        Input::Queue(Input::PointerDown{At(point)});
        Send(Input::PointerUp{At(point)});
    }

    // Takes ten moves of one frame each. Holding still before the release lets the pointer's speed
    // die down; with no hold, it is let go in full motion, which can count as a swipe or set a
    // list coasting.
    void Drag(Vec2 from, Vec2 to, float holdSeconds = 0) {
        Send(Input::PointerDown{At(from)});
        for (int i = 1; i <= 10; ++i) Send(Input::PointerMove{At(Lerp(from, to, static_cast<float>(i) / 10.0f))});
        RunFor(holdSeconds);
        Send(Input::PointerUp{At(to)});
    }

    static std::vector<std::string> Hits(Vec2 point) {
        std::vector<std::string> names;
        for (const Ref<Graphic>& hit : RayCast(At(point))) names.push_back(hit->GetNode().Name);
        return names;
    }

    // The node's top left corner, right of and below its parent's, and then its size.
    std::vector<float> Box(std::string_view name) const {
        const Ref<Node> node = The(name);
        // Measures between the two top left corners, so the result does not depend on either
        // node's pivot. Y grows upwards in the scene, hence the sign change below.
        const Vec2 corner =
            Vec2(node->LocalPosition()) + node->LocalRect().At({0, 1}) - node->Parent()->LocalRect().At({0, 1});
        return {corner.x, -corner.y, node->Size().x, node->Size().y};
    }

private:
    Ref<Node> _root;
};

TEST_F(ControlsTest, RaysHitFrontFirstAndHonourMasksGroupsAndRotation) {
    Show(R"(<Canvas name="Above" SortingOrder="5"><HitArea name="Top" size="20"/></Canvas>
            <Image name="Clear" size="800" Color="#fff0" TakesRays="true"/>
            <Image name="Picture" size="800"/>
            <Mask name="Window" size="100"><Button name="Masked" size="800"/></Mask>
            <CanvasGroup name="Ghost" BlocksRays="false"><Button name="InGhost" size="800"/></CanvasGroup>
            <Use template="UI/Kit/Bar"/>
            <HitArea name="Flat" size="800" scale="0"/>
            <HitArea name="Turned" size="600 20" rotation="45"/>)");
    // Top wins by its canvas's sorting order, and after it later siblings come first. Clear is hit
    // although transparent, because it takes rays; Picture does not ask for them, Ghost's group
    // lets them through, and Flat has no area.
    EXPECT_THAT(Hits({0, 0}), ElementsAre("Top", "Turned", "Masked", "Clear"));
    // This point is about 212 along the turned strip, within its half length of 300, but outside
    // the mask, which reaches 50 from the middle. The point after it lies 212 across the strip,
    // far beyond its half height of 10.
    EXPECT_THAT(Hits({150, 150}), ElementsAre("Turned", "Clear"));
    EXPECT_THAT(Hits({150, -150}), ElementsAre("Clear"));
}

// A cast passes over subtrees without a graphic, so each change to where the graphics are must be seen by the next one.
TEST_F(ControlsTest, RaysFindGraphicsWhereverTheyHaveMovedSinceTheLastCast) {
    Show(R"(<Node name="Plain" size="800"><Node name="Deep" size="800"/></Node><Node name="Other" size="800"/>)");
    EXPECT_THAT(Hits({0, 0}), IsEmpty());
    const Ref<HitArea> area = The("Deep")->Add<HitArea>();
    EXPECT_THAT(Hits({0, 0}), ElementsAre("Deep"));
    // Adding and moving a graphic must show in a cast within the same frame. Removing and
    // destroying, further down, are followed by a step before the cast.
    The("Deep")->SetParent(The("Other"));
    EXPECT_THAT(Hits({0, 0}), ElementsAre("Deep"));
    area->RemoveFromNode();
    Step();
    EXPECT_THAT(Hits({0, 0}), IsEmpty());

    Resources::AddTemplate("Spot", R"(<Node name="Spot"><HitArea name="Area" size="800"/></Node>)");
    const Ref<Node> spot = Instantiate("Spot", The("Plain"));
    EXPECT_THAT(Hits({0, 0}), ElementsAre("Area"));
    spot->Destroy();
    Step();
    EXPECT_THAT(Hits({0, 0}), IsEmpty());
    The("Plain")->Add<HitArea>();
    EXPECT_THAT(Hits({0, 0}), ElementsAre("Plain"));
}

TEST_F(ControlsTest, ATapWithinOneFrameClicksAndShowsInThatFrameAlone) {
    Show(R"(<SpyButton name="B" size="200"/>)");
    Tap({0, 0});
    EXPECT_THAT(calls, ElementsAre("down", "up", "click"));
    // Press and release both count for this frame, yet the pointer is not held at its end.
    EXPECT_TRUE(Input::PointerWentDown() && Input::PointerWentUp() && !Input::IsPointerHeld());
    Step();
    EXPECT_FALSE(Input::PointerWentDown());
}

TEST_F(ControlsTest, OnlyAPrimaryReleaseOverAnInteractableButtonClicks) {
    Show(R"(<CanvasGroup name="Group"><SpyButton name="B" size="200"/></CanvasGroup>)");
    // Released outside the button, so there is no click. Nothing here can be dragged, so the spy
    // notes a plain up.
    Drag({0, 0}, {300, 0});
    EXPECT_EQ(The<Button>("B")->State(), ControlState::Selected);
    Send(Input::PointerDown{At({0, 0}), PointerButton::Secondary});
    Send(Input::PointerUp{At({0, 0}), PointerButton::Secondary});
    EXPECT_EQ(The<Button>("B")->State(), ControlState::Highlighted);
    The<CanvasGroup>("Group")->Interactable = false;
    // A disabled button still gets its pointer calls, but it neither clicks nor leaves the
    // Disabled state.
    Tap({0, 0});
    EXPECT_EQ(The<Button>("B")->State(), ControlState::Disabled);
    EXPECT_THAT(calls, ElementsAre("down", "up", "down", "up", "down", "up"));
}

TEST_F(ControlsTest, AHandlerMayThrowOrDestroyItsButton) {
    Show(R"(<SpyButton name="B" size="200"/>)");
    // The spy subscribed in its constructor, so its click is noted before this handler destroys
    // the button and throws.
    The<Button>("B")->ClickEvent.Subscribe(nullptr, [this] {
        The("B")->Destroy();
        throw std::runtime_error("broken");
    });
    // Together with the tap, two full taps arrive in one frame. The first destroys the button, so
    // the second must find nothing, and the exception ends as one logged error.
    Input::Queue(Input::PointerDown{At({0, 0})});
    Input::Queue(Input::PointerUp{At({0, 0})});
    Tap({0, 0});
    Drag({0, 0}, {0, 300});
    EXPECT_THAT(calls, ElementsAre("down", "up", "click"));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("broken")));
}

// Three pages, the first a list with a button 4000 high. On a screen of 1920 that leaves 2080 to
// scroll, so dragging by 208 moves the list by 0.1.
constexpr const char* ListInPager = R"(
    <Pager name="Pager" anchor="stretch"><Node name="Content">
      <Use template="UI/Kit/ScrollView" name="List"><SpyButton name="Tall" size="0 4000"/></Use>
      <Node name="Second"/><Node name="Third"/>
    </Node></Pager>)";

TEST_F(ControlsTest, ADragLeavesTheButtonForWhateverMovesAlongIt) {
    Show(ListInPager);
    // Mostly upwards, so the list takes the drag and the pager stays. The hold keeps the list from
    // coasting on after the release.
    Drag({0, 0}, {20, 208}, 1);
    EXPECT_NEAR(The<ScrollView>("List")->NormalizedPosition().y, 0.1f, 1e-3f);
    EXPECT_EQ(The<Pager>("Pager")->NormalizedPosition().x, 0);

    // Mostly sideways, so now the pager takes it. The second of three pages is at 0.5.
    Drag({0, 0}, {-300, 40});
    RunFor(1);
    EXPECT_NEAR(The<ScrollView>("List")->NormalizedPosition().y, 0.1f, 1e-3f);
    EXPECT_NEAR(The<Pager>("Pager")->NormalizedPosition().x, 0.5f, 1e-4f);
    EXPECT_THAT(calls, ElementsAre("down", "dragged away", "down", "dragged away"));
}

TEST_F(ControlsTest, AScrollViewCoastsSpringsBackAndFollowsTheWheel) {
    Show(ListInPager);
    const Ref<ScrollView> list = The<ScrollView>("List");
    const auto position = [&] { return list->NormalizedPosition().y; };
    Drag({0, 0}, {0, -400}, 0.5f);
    // The list was at its top already, so pulling down takes it past the end, below zero, until it
    // springs back.
    EXPECT_LT(position(), -0.02f);
    RunFor(1);
    EXPECT_NEAR(position(), 0, 1e-5f);

    Drag({0, 0}, {0, 208});
    RunFor(3);
    // The drag alone gives 0.1; the rest is coasting, as the pointer was let go in motion.
    EXPECT_GT(position(), 0.25f);

    Send(Input::Wheel{{0, -100}});
    RunFor(1);
    EXPECT_NEAR(position(), 1, 1e-4f);
    list->SetNormalizedPosition({0, 0.5f});
    RunFor(1);
    // A position set by code must stay, with no motion left over from the wheel.
    EXPECT_NEAR(position(), 0.5f, 1e-4f);
}

TEST_F(ControlsTest, APagerTellsSwipesFromSlowDragsAndObeysCodeWhileLocked) {
    Show(ListInPager);
    const Ref<Pager> pager = The<Pager>("Pager");
    std::vector<std::string> events;
    pager->PageChangedEvent.Subscribe(nullptr, [&](int page) { events.push_back(fmt::format("page {}", page)); });
    pager->ChangeEndedEvent.Subscribe(nullptr, [&](int page) { events.push_back(fmt::format("rest {}", page)); });
    pager->SwipedEvent.Subscribe(nullptr, [&] { events.push_back("swiped"); });
    // Lets the pager come to rest, then hands over the events and empties the list for the next
    // drag.
    const auto outcome = [&] {
        RunFor(1);
        return std::exchange(events, {});
    };

    // With the speed gone, distance decides: 400 is less than half a page of 1080, so the pager
    // returns to page 0. The next drag covers 700, more than 540, and changes the page.
    Drag({400, 0}, {0, 0}, 0.5f);
    EXPECT_THAT(outcome(), ElementsAre("rest 0"));
    Drag({400, 0}, {-300, 0}, 0.5f);
    EXPECT_THAT(outcome(), ElementsAre("page 1", "rest 1"));
    // Only 200, but let go in motion, so it counts as a swipe. The same swipe on the last page
    // finds no page to go to and reports just the rest.
    Drag({0, 0}, {-200, 0});
    EXPECT_THAT(outcome(), ElementsAre("page 2", "swiped", "rest 2"));
    Drag({0, 0}, {-200, 0});
    EXPECT_THAT(outcome(), ElementsAre("rest 2"));

    // Locks out dragging only: the call to go back a page still works.
    pager->Horizontal = false;
    Drag({0, 0}, {400, 0});
    EXPECT_THAT(outcome(), IsEmpty());
    pager->GoToPreviousPage();
    EXPECT_THAT(outcome(), ElementsAre("page 1", "rest 1"));
    EXPECT_NEAR(The("Second")->Position().x, 0, 1e-4f);
}

TEST_F(ControlsTest, ASliderFollowsThePointerAndItsFillKeepsItsShape) {
    Show(R"(<Use template="UI/Kit/Slider" size="480 100"/>)");
    const Ref<Slider> slider = The<Slider>("Slider");
    int ends = 0;
    slider->DragEndedEvent.Subscribe(nullptr, [&] { ++ends; });
    Drag({150, 0}, {-100, 200});
    // The value follows the pointer's place along a travel from -200 to 200: (-100 + 200) / 400 =
    // 0.25. Being far above the slider does not matter.
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    EXPECT_EQ(ends, 1);

    slider->SetValue(0.01f);
    // Near zero the fill stops shrinking once it is as wide as it is high; at zero it is empty.
    EXPECT_NEAR(The("Fill")->Size().x, The("Fill")->Size().y, 1e-3f);
    slider->SetValue(NAN);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_TRUE(The("Fill")->WorldRect().IsEmpty());
}

TEST_F(ControlsTest, AnInputFieldFiltersAndListensOnlyWhileFocused) {
    Show(R"(<Use template="UI/Kit/InputField" active="false" Content="Digits"/>)");
    const Ref<InputField> field = The<InputField>("InputField");
    // Asked for while the field is inactive, so the focus must still hold once the field becomes
    // active.
    field->Activate();
    field->SetActive(true);
    // Leaves 123, of which the backspace takes the last. The tap outside then ends the focus, so
    // the 9 is lost.
    Send(Input::TypedText{"1a-2é3"});
    Send(Input::KeyDown{Key::Backspace});
    Tap({0, 500});
    Send(Input::TypedText{"9"});
    EXPECT_EQ(field->GetText(), "12");
}

TEST_F(ControlsTest, NestedLayoutsSettleInOneFrame) {
    Show(R"(<VerticalLayout name="Column" size="400 0" Padding="10 20 30 40" Spacing="5" Stretch="true">
              <SizeToContent Height="true"/>
              <GridLayout name="Grid" CellSize="100 50" Spacing="10" Alignment="TopLeft">
                <SizeToContent Height="true"/>
                <Node name="A"/><Node name="B"/><Node name="C"/><Node name="D"/>
              </GridLayout>
              <Node name="Hidden" size="99" active="false"/>
              <Node name="Ignored" size="99"><LayoutElement IgnoreLayout="true"/></Node>
              <HorizontalLayout name="Row" size="0 60" Spacing="10" Alignment="Bottom">
                <Node name="Fixed" size="50 20" pivot="1 0"/>
                <Use template="UI/Kit/Bar" name="Wide" size="0 60" Value=".5"><LayoutElement Flexible="1"/></Use>
              </HorizontalLayout>
            </VerticalLayout>)");
    // Padding is left 10, top 20, right 30 and bottom 40, so the content is 360 wide. Three cells
    // fit a row, so the grid's two rows take 50 + 10 + 50 = 110, and the column is 20 + 110 + 5 +
    // 60 + 40 = 235 high. Hidden and Ignored take neither room nor spacing.
    EXPECT_EQ(The("Column")->Size(), Vec2(400, 235));
    EXPECT_THAT(Box("D"), ElementsAre(0, 60, 100, 50));
    EXPECT_THAT(Box("Row"), ElementsAre(10, 135, 360, 60));
    EXPECT_THAT(Box("Fixed"), ElementsAre(0, 40, 50, 20));
    // Takes what the fixed node and the spacing leave: 360 - 50 - 10 = 300. The fill has 12 less
    // each way, and half of 288 is 144.
    EXPECT_THAT(Box("Wide"), ElementsAre(60, 0, 300, 60));
    EXPECT_THAT(Box("Fill"), ElementsAre(0, 0, 144, 48));

    The("A")->Destroy();
    Step();
    // Three cells need one row, so the row below moves up to 20 + 50 + 5 = 75.
    EXPECT_THAT(Box("Row"), ElementsAre(10, 75, 360, 60));

    The("Column")->SetActive(false);
    The("Hidden")->SetActive(true);
    // Works at once, without a frame and on an inactive node. The shown node adds 99 and one
    // spacing: 75 + 104 = 179.
    Layouts::Rebuild(*The("Column"));
    EXPECT_THAT(Box("Row"), ElementsAre(10, 179, 360, 60));
}

}  // namespace
}  // namespace pelrook
