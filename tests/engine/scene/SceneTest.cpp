/*
 * Drives nodes, components and scenes through whole frames and checks the order of what happens.
 * The components here write their hooks into one shared journal, and a test compares the text it
 * takes from there with the expected sequence. Step carries out a frame, so a test first sets the
 * scene up, often throws away the notes of that, then acts and steps again. The last tests look at
 * transforms and rectangles directly.
 */
#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"
#include "support/Journal.h"

namespace pelrook {
namespace {

// Shared by all the tests and components here. Taking the text also empties it, so each comparison
// covers only what came since the last one.
Journal journal;

// Notes each of its hooks as the node's name and the hook's. The two functions let a test act from
// inside a hook, where the order of changes is hardest to keep.
class Witness : public Component {
public:
    std::function<void()> OnUpdateAlso;
    std::function<void()> OnDestroyAlso;
    Ref<Node> Friend;

protected:
    void Describe(Fields& fields) override { fields("Friend", Friend); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override {
        // A witness that never had a friend notes "destroy", as an empty reference is not a dead
        // one. In the family test b refers to a, which ends first, and still notes "destroy":
        // references must hold until the last hooks have run.
        Note(Friend.IsDead() ? "bereft" : "destroy");
        if (OnDestroyAlso) OnDestroyAlso();
    }
    void OnUpdate() override {
        // Comes before the note, so an update whose function throws leaves no "update" in the
        // journal, and whatever the function sets off is noted ahead of it.
        if (OnUpdateAlso) OnUpdateAlso();
        Note("update");
    }

private:
    void Note(const char* hook) const { journal.Note(GetNode().Name + "." + hook); }
};

PELROOK_COMPONENT(Witness);

// Outlives the single test, so the test that uses it clears it first.
Event<> ping;

// Hears the ping for the whole of its life, and again for each enabled life.
class Hearer : public Component {
public:
    void HearWhileEnabled() { ping.Subscribe(WhileEnabled(), this, &Hearer::OnPing); }

protected:
    void OnCreate() override {
        // Bound to the component itself and not to its enabled life, so it is still heard while
        // the component is disabled and ends when it is destroyed.
        ping.Subscribe(this, [this] { journal.Note(GetNode().Name + ".always"); });
    }
    void OnEnable() override {
        // Asked for twice on purpose: the same object and method must be subscribed once, so a
        // ping gives a single "h.enabled".
        HearWhileEnabled();
        HearWhileEnabled();
    }
    // Expected to be 1, the subscription from OnCreate: the one for the enabled life must be gone
    // before this hook runs.
    void OnDisable() override { journal.Note("hearers:" + std::to_string(ping.Count())); }

private:
    void OnPing() { journal.Note(GetNode().Name + ".enabled"); }
};

// Has a late update of its own, and the default update, which does nothing.
class LateWitness : public Component {
protected:
    void OnLateUpdate() override { journal.Note(GetNode().Name + ".late"); }
};

// Has neither hook of a frame.
class Idle : public Component {};

class SceneTest : public EngineTest {
protected:
    // Drops whatever the end of an earlier test noted after its last comparison.
    SceneTest() { journal.Take(); }
};

TEST_F(SceneTest, HooksComeInOrderAndWaitForTheFirstActivation) {
    Resources::AddTemplate("Family", R"(
        <Witness name="a"><Witness name="b" Friend="a"/><Witness name="c" active="false"/></Witness>)");
    const Ref<Node> a = Instantiate("family");
    // The whole tree is created before any of it is enabled, parents first. The inactive c gets no
    // hook yet, not even its create.
    EXPECT_EQ(journal.Take(), "a.create b.create a.enable b.enable");
    Step();
    EXPECT_EQ(journal.Take(), "a.start b.start a.update b.update");

    a->SetActive(false);
    // Under an inactive parent this changes only c's own switch, so nothing is noted for it until
    // a is active again.
    a->FindChild("c")->SetActive(true);
    EXPECT_EQ(journal.Take(), "a.disable b.disable");
    a->SetActive(true);
    EXPECT_EQ(journal.Take(), "c.create a.enable b.enable c.enable");

    a->Destroy();
    // Destroying only marks the node. It lives through the next frame's starts and updates, and
    // the reference turns false after the endings that follow them.
    EXPECT_TRUE(a);
    Step();
    EXPECT_EQ(journal.Take(),
              "c.start a.update b.update c.update a.disable a.destroy b.disable b.destroy c.disable c.destroy");
    EXPECT_FALSE(a);
}

TEST_F(SceneTest, EachHookThatAComponentHasComesEveryFrameWhateverTheOtherIs) {
    Node::Create("w")->Add<Witness>();
    const Ref<LateWitness> late = Node::Create("l")->Add<LateWitness>();
    Step();
    Step();
    // Off and on again between two frames must leave the late update neither lost nor doubled.
    late->SetEnabled(false);
    late->SetEnabled(true);
    Step();
    EXPECT_EQ(journal.Take(), "w.create w.enable w.start w.update l.late w.update l.late w.update l.late");
}

// Those without hooks drop out of the frame's round, which must not disturb the others as they come and go.
TEST_F(SceneTest, ComponentsWithoutHooksComingAndGoingLeaveTheOthersInOrder) {
    const Ref<Witness> first = Node::Create("w1")->Add<Witness>();
    const Ref<Idle> idle = Node::Create("i1")->Add<Idle>();
    Node::Create("l")->Add<LateWitness>();
    const Ref<Idle> doomed = Node::Create("i2")->Add<Idle>();
    const Ref<Witness> second = Node::Create("w2")->Add<Witness>();
    Step();
    Step();
    journal.Take();

    // Disabling takes w1 out of the round and enabling puts it back at the end, so w2 now updates
    // before it. The idle ones come and go around that change and must not shift anything else.
    idle->SetEnabled(false);
    first->SetEnabled(false);
    first->SetEnabled(true);
    doomed->GetNode().Destroy();
    idle->SetEnabled(true);
    Step();
    EXPECT_EQ(journal.Take(), "w1.disable w1.enable w2.update w1.update l.late");
    // Destroyed between frames, w2 still updates once more before it ends; the second step then
    // has only w1 and the late one left.
    second->GetNode().Destroy();
    idle->GetNode().Destroy();
    Step();
    Step();
    EXPECT_EQ(journal.Take(), "w2.update w1.update l.late w2.disable w2.destroy w1.update l.late");
    EXPECT_FALSE(doomed);
}

TEST_F(SceneTest, WhatAComponentTakesWhileEnabledEndsBeforeItsDisableAndIsTakenAgain) {
    ping.Clear();
    const Ref<Hearer> hearer = Node::Create("h")->Add<Hearer>();
    ping.Raise();
    EXPECT_EQ(journal.Take(), "h.always h.enabled");

    hearer->SetEnabled(false);
    ping.Raise();
    EXPECT_EQ(journal.Take(), "hearers:1 h.always");
    // Asked for while disabled, the subscription is refused with an error, so the next ping brings
    // only the lasting one.
    hearer->HearWhileEnabled();
    ping.Raise();
    EXPECT_EQ(journal.Take(), "h.always");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Hearer on h asks for its enabled life while it is not live"));

    // Each return to life subscribes anew and each end takes that away. After enabling,
    // deactivating and activating, the ping is therefore heard once by each subscription and not
    // once for each round.
    hearer->SetEnabled(true);
    hearer->SetActive(false);
    hearer->SetActive(true);
    ping.Raise();
    EXPECT_EQ(journal.Take(), "hearers:1 h.always h.enabled");

    hearer->GetNode().Destroy();
    Step();
    ping.Raise();
    EXPECT_EQ(journal.Take(), "hearers:1");
}

TEST_F(SceneTest, AComponentMayDieOrFailInsideItsOwnUpdate) {
    const Ref<Witness> dying = Node::Create("dying")->Add<Witness>();
    const Ref<Witness> failing = Node::Create("failing")->Add<Witness>();
    Node::Create("last")->Add<Witness>();
    Step();
    journal.Take();

    // The destruction waits for the end of the frame but the deactivation acts at once, so
    // "disable" comes before the note of the very update that caused it. No second disable follows
    // at the end, only the destroy.
    dying->OnUpdateAlso = [&] {
        dying->GetNode().Destroy();
        dying->SetActive(false);
    };
    // The exception is caught for this component alone: it is reported with its type and node, and
    // the last witness still gets its update.
    failing->OnUpdateAlso = [] { throw std::runtime_error("boom"); };
    Step();
    EXPECT_EQ(journal.Take(), "dying.disable dying.update last.update dying.destroy");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Witness on failing: boom"));
}

TEST_F(SceneTest, WhatALastHookDestroysGoesInTheSameFrame) {
    const Ref<Witness> first = Node::Create("first")->Add<Witness>();
    const Ref<Witness> second = Node::Create("second")->Add<Witness>();
    // Runs while the frame is already ending things. The second node has had its update by then
    // and must still go now, not a frame later.
    first->OnDestroyAlso = [&] { second->GetNode().Destroy(); };
    Step();
    journal.Take();
    first->GetNode().Destroy();
    Step();
    EXPECT_EQ(journal.Take(), "first.update second.update first.disable first.destroy second.disable second.destroy");
    EXPECT_FALSE(second);
}

// Each of these adds to the doomed node only in its last hook, after what it holds has been gathered for ending.
TEST_F(SceneTest, WhatALastHookAddsToADoomedNodeEndsInTheSameFrame) {
    // A new component, a new child and an existing node moved in from outside. The added witnesses
    // have no function of their own, so the chain stops with them.
    const std::pair<std::function<void(Node&)>, std::string> cases[] = {
        {[](Node& doomed) { doomed.Add<Witness>(); }, "first.create first.enable first.disable first.destroy"},
        {[](Node& doomed) { Node::Create("child", doomed)->Add<Witness>(); },
         "child.create child.enable child.disable child.destroy"},
        {[](Node& doomed) { Scenes::Find("moved")->SetParent(doomed); }, "moved.disable moved.destroy"},
    };
    for (const auto& [add, journalled] : cases) {
        const Ref<Witness> first = Node::Create("first")->Add<Witness>();
        const Ref<Witness> moved = Node::Create("moved")->Add<Witness>();
        Step();
        // Refers to variables of this round of the loop, which is enough because the hook runs in
        // the step below, inside the same round.
        first->OnDestroyAlso = [&, &add = add] { add(first->GetNode()); };
        journal.Take();
        first->GetNode().Destroy();
        Step();
        EXPECT_EQ(journal.Take(), "first.update moved.update first.disable first.destroy " + journalled);
        // In the last case moved has died with its new parent and the reference is false; in the
        // others it lives on without a parent.
        EXPECT_FALSE(moved && moved->GetNode().Parent()) << journalled;
        // Cleared away so that the next case's search by name finds its own node and not this one.
        if (moved) moved->GetNode().Destroy();
        Step();
    }
}

// Notes its freeing, which ending does not wait for.
class Mortal : public Component {
public:
    // Reads the node's name while being freed, so a node must not go before its components.
    ~Mortal() override { journal.Note(GetNode().Name); }
};

// Dead at once, freed within a few frames, the last destroyed first; and whatever is left goes with the engine.
TEST_F(SceneTest, WhatIsDestroyedDiesAtOnceAndIsFreedOverAFewFrames) {
    // Three times what a frame may free, so that one step cannot finish the work.
    constexpr int Count = 3 * World::NodesFreedAFrame;
    std::vector<Ref<Node>> nodes;
    for (int i = 0; i < Count; ++i) nodes.push_back(Node::Create(std::to_string(i)));
    for (const Ref<Node>& node : nodes) node->Add<Mortal>();
    Step();
    for (const Ref<Node>& node : nodes) node->Destroy();
    Step();
    // All are dead to their references after the step, though many are not yet freed.
    EXPECT_TRUE(std::ranges::none_of(nodes, [](const Ref<Node>& node) { return bool(node); }));
    const std::string first = journal.Take();
    // The names are the numbers in order of creation and destruction, so freeing the last
    // destroyed first begins with Count - 1 and Count - 2.
    EXPECT_TRUE(first.starts_with(std::to_string(Count - 1) + " " + std::to_string(Count - 2))) << first;
    // Names hold no space, so the spaces plus one give the number freed.
    EXPECT_LT(std::ranges::count(first, ' ') + 1, Count);
    Step(3);
    // Joined with one space, the two parts count as a single list. Exactly Count means that none
    // was missed and none freed twice.
    EXPECT_EQ(std::ranges::count(first + " " + journal.Take(), ' ') + 1, Count);

    nodes.clear();
    for (int i = 0; i < Count; ++i) nodes.push_back(Node::Create("left"));
    for (const Ref<Node>& node : nodes) node->Add<Mortal>()->GetNode().Destroy();
    Step();
    const std::string before = journal.Take();
    // After a single step part of the nodes still waits to be freed, and the reset has to free
    // that part at once.
    Scenes::Reset();
    EXPECT_EQ(std::ranges::count(before + " " + journal.Take(), ' ') + 1, Count);
}

TEST_F(SceneTest, ACloneRefersToItsOwnNodesAndKeepsOutsideReferences) {
    const Ref<Node> outside = Node::Create("outside");
    const Ref<Node> root = Node::Create("root");
    const Ref<Node> child = Node::Create("child", root);
    root->Add<Witness>()->Friend = child;
    child->Add<Witness>()->Friend = outside;

    const Ref<Node> clone = root->Clone();
    // The clone's reference must lead to the clone's own child; a plain copy would still point
    // into the original tree.
    EXPECT_TRUE(clone->Get<Witness>()->Friend == clone->FindChild("child"));
    EXPECT_TRUE(clone->FindChild("child")->Get<Witness>()->Friend == outside);
}

TEST_F(SceneTest, AnObjectCanReloadItsOwnSceneAndKeptNodesSurvive) {
    Resources::AddTemplate("Scenes/Room", R"(<Witness name="room" tag="Room"/>)");
    const Ref<Node> kept = Node::Create("kept");
    Scenes::KeepAcrossScenes(*kept);
    Scenes::Load("Room");
    Step();
    const Ref<Node> first = Scenes::FindByTag("Room");
    // The load asked for in the update waits until the updates are over, so the room can finish
    // its hook before it ends. The new room has no such function and does not load again; it
    // starts in the same frame but has no update in it.
    first->Get<Witness>()->OnUpdateAlso = [] { Scenes::Load("Room"); };
    journal.Take();

    Step();
    EXPECT_EQ(journal.Take(), "room.update room.disable room.destroy room.create room.enable room.start");
    EXPECT_FALSE(first);
    EXPECT_TRUE(kept);
}

// A page carries out a frame that changes scenes in stages, one a call: the old scene goes, the new one is made, and
// then started, in the order that Step keeps in one call.
TEST_F(SceneTest, AFrameInStagesChangesScenesAsStepDoesInOne) {
    Resources::AddTemplate("Scenes/Room", R"(<Witness name="room" tag="Room"/>)");
    Scenes::Load("Room");
    Step();
    Scenes::FindByTag("Room")->Get<Witness>()->OnUpdateAlso = [] { Scenes::Load("Room"); };
    journal.Take();

    Engine& engine = Engine::Get();
    engine.BeginStep(FrameSeconds);
    // BeginStep has carried out the updates by now, and its notes form the first stage. Each call
    // of ContinueStep that returns true adds one more, three in all.
    std::vector<std::string> stages{journal.Take()};
    while (engine.ContinueStep()) stages.push_back(journal.Take());
    EXPECT_THAT(stages, testing::ElementsAre("room.update", "room.disable room.destroy", "room.create room.enable",
                                             "room.start"));
    // The call that returned false must have done nothing, and a further one must say the same.
    EXPECT_EQ(journal.Take(), "");
    EXPECT_FALSE(engine.ContinueStep());
}

TEST_F(SceneTest, TheLastSceneAskedForWinsAndTagsFindActiveNodesOnly) {
    Resources::AddTemplate("Scenes/One", R"(<Node name="One" tag="Tagged"/>)");
    Resources::AddTemplate("Scenes/Two", R"(<Node name="Two"/>)");
    Scenes::Load("One");
    Scenes::Load("Two");
    Step();
    EXPECT_EQ(Scenes::CurrentName(), "Two");
    // One was replaced before the frame came, so it was never made.
    EXPECT_FALSE(Scenes::Find("One"));
    Scenes::Load("One");
    Step();
    ASSERT_TRUE(Scenes::FindByTag("Tagged"));
    Scenes::Find("One")->SetActive(false);
    EXPECT_FALSE(Scenes::FindByTag("Tagged"));
}

TEST_F(SceneTest, AnAsynchronousLoadWaitsAtItsGate) {
    Resources::AddTemplate("Scenes/Room", "<Node/>");
    const auto load = Scenes::LoadAsync("Room");
    load->IsActivationAllowed = false;
    RunFor(1);
    // The load stops at 0.9 while its gate is closed, and the current scene stays as it was. Once
    // the gate opens, a single step completes it.
    EXPECT_FLOAT_EQ(load->Progress, 0.9f);
    EXPECT_EQ(Scenes::CurrentName(), "");
    load->IsActivationAllowed = true;
    Step();
    EXPECT_TRUE(load->IsDone);
    EXPECT_TRUE(Scenes::Find("Room"));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseUnderMirrorsAndSurvivesZeroScale) {
    const Ref<Node> parent = Node::Create("parent");
    parent->SetPosition(Vec3(1, 2, 3));
    parent->SetLocalRotation(90);
    parent->SetLocalScale({-2, 2});
    const Ref<Node> node = Node::Create("node");
    node->SetPosition(Vec3(5, 6, 7));
    node->SetLocalRotation(30);
    // A corner away from the node's origin also shows changes of rotation and scale, which the
    // position alone would hide.
    const Vec2 corner = node->LocalToWorld() * Vec2(1, 1);

    node->SetParent(parent, Keep::World);
    EXPECT_LT(glm::distance(node->LocalToWorld() * Vec2(1, 1), corner), 1e-4f);
    EXPECT_FLOAT_EQ(node->Position().z, 7);

    // At zero scale each local position lands on the same point, so no local position can put the
    // node at 9 9. The call must leave the old one alone, and with the scale back the node is at 5
    // 6 again.
    parent->SetLocalScale(0);
    node->SetPosition(Vec2(9, 9));
    parent->SetLocalScale({-2, 2});
    EXPECT_LT(glm::distance(Vec2(node->Position()), Vec2(5, 6)), 1e-4f);
}

TEST_F(SceneTest, RectanglesFollowTheirParentWhileInactive) {
    Resources::AddTemplate("Panel", R"(
        <Node size="100 200" active="false">
          <Node name="Inner" inset="10 20 30 40"><Node name="Bar" anchor="stretch-top" pivot=".5 1" size="0 8"/></Node>
        </Node>)");
    const Ref<Node> panel = Instantiate("Panel");
    const Ref<Node> bar = panel->FindDescendant("Bar");
    // The panel spans -50 to 50 and -100 to 100. Insets of 10 left, 20 top and 30 right give the
    // inner one -40 to 20 with its top at 80, and the bar hangs 8 down from there.
    EXPECT_EQ(bar->WorldRect(), (Rect{{-40, 72}, {20, 80}}));
    panel->SetSize({200, 100});
    bar->SetPivot({0.5f, -2});
    // No step is run, so the rectangles must follow on request. The panel's top is now 50 and the
    // inner one's 30. A pivot of -2 lies 16 below the bar's lower edge, which puts the bar at 46
    // to 54.
    EXPECT_EQ(bar->WorldRect(), (Rect{{-90, 46}, {70, 54}}));
}

}  // namespace
}  // namespace pelrook
