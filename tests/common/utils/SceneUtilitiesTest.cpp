/*
 * Exercises on-demand singletons, delayed actions and pivot moves on real nodes. Destroyed nodes
 * and a scene load are what end things here, so the tests run the engine on after them and then
 * look at what is left.
 */
#include "common/utils/ComponentSingleton.h"
#include "common/utils/RoutineExtensions.h"
#include "common/utils/TransformExtensions.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"
#include "support/Journal.h"

namespace pelrook {
namespace {

struct Counter : ComponentSingleton<Counter> {
    void Init() override { ++InitCount; }
    int InitCount = 0;
};

using SceneUtilitiesTest = EngineTest;

TEST_F(SceneUtilitiesTest, ASingletonIsMadeOnceAndAfreshAfterItsDestruction) {
    const Ref<Counter> first = Counter::Instance();
    EXPECT_EQ(first->GetNode().Name, "Counter");
    // A second Counter added by hand while the singleton exists does not get its Init call.
    EXPECT_EQ(Node::Create("Duplicate")->Add<Counter>()->InitCount, 0);

    first->Destroy();
    EXPECT_FALSE(Counter::IsCreated());
    const Ref<Counter> second = Counter::Instance();
    Step();
    EXPECT_TRUE(second == &Counter::Instance());
    EXPECT_EQ(second->InitCount, 1);
}

TEST_F(SceneUtilitiesTest, DelayedActionsEndWithTheirHostOrElseWithTheScene) {
    Journal journal;
    const Ref<Component> host = Node::Create("Host")->Add<EmptyBehaviour>();
    RoutineExtensions::Execute(host, 0, journal.Noting("now"));
    RoutineExtensions::Execute(host, 0.5f, journal.Noting("hosted"));
    RoutineExtensions::Execute(0.5f, {nullptr, journal.Noting("ownerless")});
    RoutineExtensions::Execute(2, {nullptr, journal.Noting("next-scene")});
    EXPECT_EQ(journal.Take(), "now");

    host->GetNode().Destroy();
    RunFor(1);
    Resources::AddTemplate("Scenes/Next", "<Node/>");
    Scenes::Load("Next");
    RunFor(2);
    // "hosted" was due at 0.5 s but lost its host before that. "next-scene" was due at 2 s, and
    // the load came after about 1 s, so it stays silent even though the new scene runs long enough
    // to reach it.
    EXPECT_EQ(journal.Take(), "ownerless");
}

TEST_F(SceneUtilitiesTest, MovingThePivotLeavesTheRectangleWhereItIs) {
    const Ref<Node> parent = Node::Create("Parent");
    parent->SetSize({400, 400});
    const Ref<Node> node = Node::Create("Node", parent);
    node->SetAnchors({0, 1}, {1, 1});
    node->SetSizeDelta({-100, 50});
    const Rect before = node->WorldRect();
    // The pivot's y of 2 lies outside the rectangle, and the anchors differ in x but coincide in
    // y, so the position has to be corrected for both kinds of axis.
    TransformExtensions::SetPivot(node, {0, 2});
    EXPECT_EQ(node->WorldRect(), before);
}

}  // namespace
}  // namespace pelrook
