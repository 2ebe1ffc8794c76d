#include <gtest/gtest.h>

#include "drive/Driver.h"
#include "engine/ui/InputHandler.h"
#include "ui/framework/BackKey.h"
#include "ui/framework/Popups.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"

namespace pelrook {
namespace {

// What a scene does with the back key when no button took it: the home screen's question, a fight's pause.
struct SceneAnswer : Component {
    int Count = 0;

    void OnUpdate() override {
        if (BackKey::Instance().IsLeftToScene()) ++Count;
    }
};

DriverOptions EmptyCanvas() {
    return {.Scene = "Empty", .Prepare = [] {
                Resources::AddTemplate("Scenes/Empty", R"(
                    <Camera>
                      <Canvas name="Canvas" tag="MainAppCanvas"><CanvasScaler/></Canvas>
                    </Camera>)");
            }};
}

Ref<UIMessagePopup> ShowPopup(Driver& driver, const Ref<IMenuStack>& stack = {}) {
    const Ref<UIMessagePopup> popup = UIMessagePopup::Create();
    popup->Init("BACK", "A popup closed by its cross");
    popup->ShowOn(stack);
    driver.Wait(0.5f);
    return popup;
}

// The back key presses the close only where a tap at its middle would, and otherwise leaves the key to the scene,
// except over a reveal, where nothing answers it.
TEST(BackKey, PressesTheTopScreensBackKeyButtonOnlyWhereATapWouldReachIt) {
    const struct {
        const char* Case;
        std::function<void(Driver&, UIGameButton& close)> Spoil;
        bool IsClosed;
        int LeftToScene;
    } cases[] = {
        {"within reach", [](Driver&, UIGameButton&) {}, true, 0},
        {"hidden", [](Driver&, UIGameButton& close) { close.GetNode().SetActive(false); }, false, 1},
        {"disabled", [](Driver&, UIGameButton& close) { close.SetInteractable(false); }, false, 1},
        {"covered",
         [](Driver&, UIGameButton& close) {
             const Ref<Node> cover = Node::Create("Cover", close.GetNode().Parent());
             cover->SetAnchors(Vec2(0), Vec2(1));
             cover->Add<HitArea>();
         },
         false, 1},
        {"under a reveal", [](Driver& driver, UIGameButton&) { ShowPopup(driver, UIMenuStackRewards::Instance()); },
         false, 0},
    };
    for (const auto& each : cases) {
        Driver driver(EmptyCanvas());
        const Ref<SceneAnswer> scene = FindAppCanvas()->Add<SceneAnswer>();
        const Ref<UIMessagePopup> popup = ShowPopup(driver);
        const Ref<UIGameButton> close = popup->GetNode().FindDescendant("Close")->Get<UIGameButton>();
        each.Spoil(driver, *close);
        EXPECT_EQ(BackKey::Target() == close, each.IsClosed) << each.Case;
        driver.PressKey(Key::Escape);
        driver.Wait(0.5f);
        EXPECT_EQ(!popup, each.IsClosed) << each.Case;
        EXPECT_EQ(scene->Count, each.LeftToScene) << each.Case;
        EXPECT_EQ(UIMenuStackRewards::Instance().Count(), each.Case == std::string("under a reveal")) << each.Case;
    }
}

// Whoever asks first in a frame, the key is answered once, by one press or by the scene.
TEST(BackKey, IsAnsweredOnceAFrameWhoeverAsks) {
    Driver driver(EmptyCanvas());
    const Ref<SceneAnswer> first = FindAppCanvas()->Add<SceneAnswer>();
    const Ref<UIMessagePopup> popup = ShowPopup(driver);
    int clicks = 0;
    popup->GetNode().FindDescendant("Close")->Get<UIGameButton>()->ClickEvent.Subscribe(&*first, [&] { ++clicks; });
    const Ref<SceneAnswer> second = Node::Create("Second")->Add<SceneAnswer>();
    driver.PressKey(Key::Escape);
    EXPECT_EQ(clicks, 1);
    driver.Wait(0.5f);
    EXPECT_FALSE(popup);
    driver.PressKey(Key::Escape);
    EXPECT_EQ(first->Count, 1);
    EXPECT_EQ(second->Count, 1);
}

}  // namespace
}  // namespace pelrook
