/*
 * Drives the running app from its home screen and checks the world pages, the list of worlds, and
 * the checkpoint flags and offers on a map. The base fixture boots the app and finds pages, covers
 * and profiles by world id; the second fixture builds on it and adds a checkpoint path made from
 * an inline template. Tests write straight into the player's live profiles, then refresh a screen
 * or let driver time pass, and read the outcome from the scene nodes. Warnings are collected by a
 * log capture and taken out as they are read, so a check has to drop earlier ones first.
 */
#include <gmock/gmock.h>

#include "app/App.h"
#include "common/events/AppEvents.h"
#include "common/events/MenuEvents.h"
#include "data/GameConfigs.h"
#include "drive/Driver.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pager.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/wallet/TransactionReason.h"
#include "player/worlds/PlayerLevelCheckpointManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/map/UIMiniMap.h"
#include "ui/map/UIWorldSelector.h"
#include "ui/map/worlds/UIMiniMapCheckpoints.h"
#include "ui/map/worlds/UINextWorldPopup.h"
#include "ui/map/worlds/UIWorldsPanel.h"
#include "ui/meta/home/MetaScreens.h"
#include "ui/meta/home/UIHomePanel.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The home screen of a player in the first world, with its row of world pages.
class WorldScreensTest : public testing::Test {
protected:
    // Declared before the log capture, so it is built first and destroyed last: the capture ends
    // while the driver still exists.
    Driver driver;
    Log::Capture log;

    // Gives the first run 4 seconds, restarts it, and then needs the home panel within 15 seconds.
    // A failed assertion here keeps the test body from running. The last 2.5 seconds let the home
    // screen settle before a test reads it.
    void SetUp() override {
        driver.Wait(4);
        driver.Restart();
        ASSERT_TRUE(driver.WaitUntil([] { return bool(UIHomePanel::Instance()); }, 15));
        driver.Wait(2.5f);
    }

    Player& CurrentPlayer() { return App::Instance().GetPlayer(); }
    PlayerWorldManager& Worlds() { return CurrentPlayer().WorldManager(); }
    // Returns a reference to the player's own profile, so a test that assigns to a field changes
    // the running game. The lookup is dereferenced unchecked: the id must belong to a world that
    // has a profile.
    WorldProfile& Profile(const std::string& worldId) { return *Worlds().GetWorldProfile(worldId); }

    // Each world's page is a node named after the world's id, somewhere below the selector.
    static Ref<Node> Page(const std::string& worldId) { return Scenes::Find("WorldSelector")->FindDescendant(worldId); }
    static Ref<UINextWorldPopup> Cover(const std::string& worldId) {
        return Page(worldId)->FindDescendant("NextWorldPopup")->Get<UINextWorldPopup>();
    }
    // Reads the child's own flag. A child can count as shown here although a parent above it is
    // inactive, which is why the cover's own node is checked separately.
    static bool IsShown(const Ref<UINextWorldPopup>& cover, std::string_view child) {
        return cover->GetNode().FindDescendant(child)->IsActiveSelf();
    }
    static std::string Said(const Ref<UINextWorldPopup>& cover) {
        return cover->GetNode().FindDescendant("NotReady")->Get<Text>()->GetText();
    }
    static int StackCount() { return UIMenuStack::Instance().Count(); }

    // Taking empties the capture for this level, so a second call returns just what was logged
    // since the first. Some tests call it and drop the result to start from a clean slate.
    std::vector<std::string> Warnings() { return log.Take(Log::Level::Warning); }
};

// Ids count from zero and the texts from one: the cover of w01 waits for w00, which it calls World
// 1, and the cover of w03 waits for w02, which it calls World 3.
TEST_F(WorldScreensTest, TheCoverOfALockedWorldNamesTheWorldToClearAndOffersTheUnlockOnceItCanBeDone) {
    const Ref<UINextWorldPopup> second = Cover("w01");
    const Ref<UINextWorldPopup> fourth = Cover("w03");
    EXPECT_TRUE(second->GetNode().IsActiveSelf());
    EXPECT_EQ(Said(second), "Clear World 1 to unlock");
    EXPECT_TRUE(IsShown(second, "NotReady"));
    EXPECT_TRUE(IsShown(second, "Back"));
    EXPECT_FALSE(IsShown(second, "Unlock"));
    EXPECT_FALSE(IsShown(second, "Ready"));

    // A world beyond the next one names its own previous world, and keeps the way back.
    Profile("w00").Completed = true;
    // The flag was written directly into the profile, so both covers are told to work out their
    // state again. With w00 completed, w01 is next in line, while w03 still waits for w02.
    for (const Ref<UINextWorldPopup>& cover : {second, fourth}) cover->UpdateMainBox();
    EXPECT_EQ(Said(fourth), "Clear World 3 to unlock");
    EXPECT_TRUE(IsShown(fourth, "Back"));
    EXPECT_FALSE(IsShown(fourth, "Unlock"));
    EXPECT_FALSE(fourth->AmINextWorldToUnlock());

    EXPECT_TRUE(second->AmINextWorldToUnlock());
    EXPECT_FALSE(IsShown(second, "NotReady"));
    EXPECT_FALSE(IsShown(second, "Back"));
    ASSERT_TRUE(IsShown(second, "Unlock"));
    const Ref<Node> unlock = second->GetNode().FindDescendant("Unlock");
    // Shows that the button pulses. Of three samples taken 0.2 seconds apart the largest must
    // exceed 1.02, and the first two must differ, so a button that merely stays enlarged fails
    // too.
    std::vector<float> scales;
    for (int i = 0; i < 3; ++i) {
        driver.Wait(0.2f);
        scales.push_back(unlock->LocalScale().x);
    }
    EXPECT_GT(*std::ranges::max_element(scales), 1.02f);
    EXPECT_NE(scales[0], scales[1]);
}

TEST_F(WorldScreensTest, TheCoversButtonsGoBackToTheWorldInReachAndUnlockIt) {
    const Ref<UIWorldSelector> selector = Scenes::Find("WorldSelector")->Get<UIWorldSelector>();
    // Page 3 belongs to w03, as the pages follow the worlds from w00 on. The wait lets the scroll
    // finish before the selected world is read.
    selector->GoToPageIndex(3);
    driver.Wait(1.5f);
    ASSERT_EQ(selector->SelectedWorldId(), "w03");
    // From w03 the way back leads past the locked w02 and w01 straight to w00.
    driver.Tap("Back");
    driver.Wait(1.5f);
    EXPECT_EQ(selector->SelectedWorldId(), "w00");

    // The cover offers its unlock button only after w00 is completed and the cover has been
    // updated, so both happen before the page is opened and the button tapped.
    Profile("w00").Completed = true;
    Cover("w01")->UpdateMainBox();
    selector->GoToPageIndex(1);
    driver.Wait(1.5f);
    // Cleared already: once it is unlocked, the cover of the world after it offers the unlock too.
    Profile("w01").Completed = true;
    // No test code updates the cover of w02 after this tap. Its unlock button can appear only if
    // unlocking w01 refreshes the other cover as well.
    driver.Tap("Unlock");
    driver.Wait(1);
    EXPECT_TRUE(Worlds().IsWorldUnlocked("w01"));
    EXPECT_FALSE(Cover("w01")->GetNode().IsActiveSelf());
    EXPECT_TRUE(IsShown(Cover("w02"), "Unlock"));
    EXPECT_FALSE(IsShown(Cover("w02"), "Back"));
}

TEST_F(WorldScreensTest, TheListShowsTheLastWorldFirstAndGreysTheLockedOnes) {
    // Both profiles are changed before the list is created, so its boxes are filled from these
    // values. Level index 3 is expected as Stage 4.
    Profile("w00").LastSelectedLevelIndex = 3;
    Profile("w02").CurrentHeroId = "heroNash";
    const Ref<UIWorldsPanel> list = UIWorldsPanel::Create(nullptr);
    list->Show();
    driver.Wait(1);
    EXPECT_FALSE(list->GetNode().FindDescendant("HeroBox")->IsActiveSelf());

    // The order is taken from the children of the scroller's content, as that is how the boxes are
    // laid out. The lookup by world id used further down would say nothing about it.
    const Ref<Node> content = list->GetNode().FindDescendant("Scroller/Content");
    std::vector<std::string> order;
    for (const Ref<Node>& box : content->Children())
        order.push_back(box->Get<UIWorldsPanelBox>()->GetWorldData()->Config.Id);
    EXPECT_THAT(order, ElementsAre("w04", "w03", "w02", "w01", "w00"));

    // Every box has the same child names, such as IndexBox and Preview, so a search has to start
    // inside the box of one world. An id without a box makes the lookup throw.
    const auto part = [&](const std::string& worldId, std::string_view path) {
        return list->Boxes().at(worldId)->GetNode().FindDescendant(path);
    };
    const auto text = [&](const std::string& worldId, std::string_view path) {
        return part(worldId, path)->Get<Text>()->GetText();
    };
    EXPECT_EQ(text("w00", "IndexBox/Index"), "World <size=130%>1</size>");
    EXPECT_EQ(text("w00", "Title"), "Enchanted Woods");
    EXPECT_EQ(text("w00", "HeroBox/Stage"), "Stage 4");
    EXPECT_TRUE(part("w00", "HeroBox")->IsActiveSelf());
    EXPECT_TRUE(list->Boxes().at("w00")->Button().IsInteractable());
    EXPECT_FLOAT_EQ(part("w00", "IndexBox")->Get<Image>()->GetColor().A, 1);

    // The pictures are compared with this pointer, so they must use the very material that loading
    // by this name yields, not a look-alike copy.
    const Material* grey = Resources::Load<Material>("GrayscaleMat");
    for (const std::string worldId : {"w01", "w02"}) {
        const UIWorldsPanelBox& box = *list->Boxes().at(worldId);
        EXPECT_FALSE(box.Button().IsInteractable()) << worldId;
        // A locked world is darkened, not faded: the colour channels drop to 0.375 while alpha
        // stays at 1.
        const Color index = part(worldId, "IndexBox")->Get<Image>()->GetColor();
        EXPECT_FLOAT_EQ(index.R, 0.375f) << worldId;
        EXPECT_FLOAT_EQ(index.B, 0.375f) << worldId;
        EXPECT_FLOAT_EQ(index.A, 1) << worldId;
        const std::vector<Ref<Image>> pictures = part(worldId, "Preview")->GetAllInChildren<Image>();
        ASSERT_FALSE(pictures.empty());
        for (const Ref<Image>& picture : pictures) EXPECT_EQ(picture->GetMaterial(), grey) << worldId;
    }
    // The previews stand still.
    for (const std::string worldId : {"w00", "w01"}) {
        // One open and one locked world are checked, so a still preview is no sign of a lock.
        EXPECT_FALSE(part(worldId, "Preview")->GetInChildren<Animator>()->IsEnabled()) << worldId;
    }
    // A locked world shows its hero only when it has one.
    EXPECT_TRUE(part("w02", "HeroBox")->IsActiveSelf());
    EXPECT_FALSE(part("w01", "HeroBox")->IsActiveSelf());
}

// A world that the art does not know yet gets a box without a picture.
TEST_F(WorldScreensTest, AWorldWithoutAPreviewGetsABoxAllTheSame) {
    // Built by hand, because the id must be one without a preview. Index 9 has to come out as
    // World 10.
    WorldConfig config;
    config.Id = "w99";
    config.Title = "Far Away";
    config.Index = 9;
    WorldProfile profile{.Id = "w99"};
    WorldData world(config, profile, App::Instance().Configs().Levels, nullptr);
    const Ref<UIWorldsPanelBox> box = Instantiate<UIWorldsPanelBox>(UIWorldsPanelBox::Template);
    box->Init(world);
    // The absent picture is reported as a warning that names the resource path. The box is still
    // filled: its preview has no children, but its index text is set.
    EXPECT_THAT(Warnings(), testing::Contains(HasSubstr("UI/w99Preview")));
    EXPECT_TRUE(box->GetNode().FindDescendant("Preview")->Children().empty());
    EXPECT_EQ(box->GetNode().FindDescendant("IndexBox/Index")->Get<Text>()->GetText(), "World <size=130%>10</size>");
    // The test instantiated the box itself and so destroys it itself, then runs one more frame
    // before the driver goes away.
    box->GetNode().Destroy();
    driver.Step();
}

// Opened from the hero's details over the heroes page, the list goes away with both of them as soon as a world is
// chosen, even while it is still sliding in.
TEST_F(WorldScreensTest, ChoosingAWorldGivesItTheHeroAndUnstacksDownToTheHomeScreen) {
    std::vector<std::string> scrolledTo;
    // Collects every world the map is asked to scroll to. The list is read once, after both cases,
    // so the number of requests counts as well as their target.
    App::Instance().Events().MiniMapScrollRequestEvent.Subscribe(
        &*UIHomePanel::Instance(), [&](const std::string& worldId) { scrolledTo.push_back(worldId); });
    // Stage index 4 is both the furthest unlocked and the selected one. Both cases expect it
    // unchanged, whichever hero arrives.
    Profile("w00").LastUnlockedLevelIndex = 4;
    Profile("w00").LastSelectedLevelIndex = 4;
    Worlds().SetHero("w00", "heroTheobald");

    struct Case {
        std::string HeroId, WorldId, ExpectedHero;
        int ExpectedStage;
    };
    // Theobald is already there and nothing changes; Lora takes his place and keeps the world's stage.
    const Case cases[] = {{"heroTheobald", "w00", "heroTheobald", 4}, {"heroLora", "w00", "heroLora", 4}};
    for (const Case& each : cases) {
        ASSERT_TRUE(MetaScreens::Show(MetaScreens::Heroes));
        driver.Wait(1);
        const Ref<UIMenu> worlds = MetaScreens::Find(IWorldsScreen::Template, false);
        const Ref<UIWorldsPanel> list = worlds->GetNode().Get<UIWorldsPanel>();
        // The hero is handed over before the list is shown; choosing a world then places this hero
        // there.
        list->Init(each.HeroId);
        list->Show();
        // Just three frames pass, so the choice is made while the list is still moving. The stack
        // holds the home screen, the heroes page and the list.
        driver.Step(3);
        EXPECT_EQ(StackCount(), 3);
        // Raises the click directly, since a real tap would depend on where the sliding box
        // happens to be.
        list->Boxes().at(each.WorldId)->Button().ClickEvent.Raise();
        // The stack must be down to the home screen after a single frame. The list itself gets
        // another second to disappear.
        driver.Step();
        EXPECT_EQ(StackCount(), 1) << each.HeroId;
        EXPECT_TRUE(UIHomePanel::Instance()->HasFocus());
        driver.Wait(1);
        // The reference turns false when its object is destroyed, so this tells a destroyed list
        // from one that is only hidden.
        EXPECT_FALSE(list) << each.HeroId;
        EXPECT_EQ(Profile(each.WorldId).CurrentHeroId, each.ExpectedHero);
        EXPECT_EQ(Profile(each.WorldId).LastSelectedLevelIndex, each.ExpectedStage);
    }
    // The first case asks for the scroll too, although its hero was already in that world.
    EXPECT_THAT(scrolledTo, ElementsAre("w00", "w00"));

    // The stack still works afterwards.
    ASSERT_TRUE(MetaScreens::Show(MetaScreens::Heroes));
    driver.Wait(1);
    EXPECT_EQ(StackCount(), 2);
}

// A path of three stages, the first without an offer and the third missing its button.
class MapCheckpointsTest : public WorldScreensTest {
protected:
    // The base setup comes first, because the map and the canvas used below exist only once the
    // home screen is up.
    void SetUp() override {
        WorldScreensTest::SetUp();
        Resources::AddTemplate("Test/Checkpoints", R"(
            <UIMiniMapCheckpoints>
              <Node name="Flags">
                <Use template="UI/Map/CheckpointFlag" name="F0"/>
                <Use template="UI/Map/CheckpointFlag" name="F1" pos="200 0"/>
                <Use template="UI/Map/CheckpointFlag" name="F2" pos="400 0"/>
              </Node>
              <Node name="Offers">
                <Node name="O0"/>
                <Use template="UI/Map/CheckpointOffer" name="O1" pos="200 0"/>
                <Node name="O2"/>
              </Node>
            </UIMiniMapCheckpoints>)");
        // Init receives the map of w00. That is why the tests expect calls and events for w00 to
        // act and those for w01 to change nothing.
        map = Page("w00")->FindDescendant("MiniMap")->Get<UIMiniMap>();
        checkpoints = Instantiate<UIMiniMapCheckpoints>("Test/Checkpoints", Scenes::FindByTag("MainAppCanvas"));
        // Flags and offers are all switched on beforehand, so finding them hidden later proves
        // that Init hid them.
        for (const Ref<UICheckpointFlag>& flag : checkpoints->Flags()) flag->SetActive(true);
        for (const Ref<Node>& panel : checkpoints->OfferPanels()) panel->SetActive(true);
        // Drops what has been logged so far; the next take then holds only what Init reports.
        Warnings();
        checkpoints->Init(*map);
    }

    std::vector<bool> FlagsShown() const {
        std::vector<bool> shown;
        for (const Ref<UICheckpointFlag>& flag : checkpoints->Flags()) shown.push_back(flag->GetNode().IsActiveSelf());
        return shown;
    }

    Ref<UIMiniMap> map;
    Ref<UIMiniMapCheckpoints> checkpoints;
};

TEST_F(MapCheckpointsTest, AMapStartsWithEveryFlagAndOfferHiddenAndWarnsOfAMissingButtonPastTheFirstStage) {
    EXPECT_THAT(FlagsShown(), ElementsAre(false, false, false));
    for (const Ref<Node>& panel : checkpoints->OfferPanels()) EXPECT_FALSE(panel->IsActiveSelf());
    // Stage 0 has no button either, yet only index 2 is reported.
    EXPECT_THAT(Warnings(), ElementsAre("InitCheckpoint() level index 2 is missing it's checkpoint button"));

    // A flag planted with its animation comes up after the wait and says where it stands.
    std::vector<Vec3> added;
    App::Instance().GetMenuEvents().CheckpointAddedEvent.Subscribe(&*checkpoints,
                                                                   [&](Vec3 at) { added.push_back(at); });
    // The first call names another world and must do nothing. Only the second may plant a flag,
    // hence the single position expected at the end.
    checkpoints->OnNewCheckpoint("w01", 1);
    checkpoints->OnNewCheckpoint("w00", 1);
    // Two looks bracket the wait: after 0.5 seconds the flag is still hidden and the offer panel
    // is up, after 0.7 seconds the flag stands.
    driver.Wait(0.5f);
    EXPECT_THAT(FlagsShown(), ElementsAre(false, false, false));
    EXPECT_TRUE(checkpoints->OfferPanels()[1]->IsActiveSelf());
    driver.Wait(0.2f);
    EXPECT_THAT(FlagsShown(), ElementsAre(false, true, false));
    EXPECT_EQ(added.size(), 1u);
}

TEST_F(MapCheckpointsTest, FlagsHideByStageOrAllAtOnceAndOnlyForTheirOwnWorld) {
    // Takes away the warning about index 2 that the setup left behind, so that the next check sees
    // only the one about index 5.
    Warnings();
    checkpoints->ShowCheckpointFlag(0, false);
    checkpoints->ShowCheckpointFlag(2, false);
    // The path has stages 0 to 2. An index beyond them gives a warning and leaves the flags as
    // they are.
    checkpoints->ShowCheckpointFlag(5, false);
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("failed to find a check point at level index 5")));
    driver.Wait(0.5f);
    ASSERT_THAT(FlagsShown(), ElementsAre(true, false, true));

    PlayerLevelCheckpointManager& manager = CurrentPlayer().LevelCheckpointManager();
    // The event carries a world id and a level index. For w01 nothing changes; for w00 the flag of
    // stage 0 is gone at once, with no time passing in between.
    manager.CheckpointRemovedEvent.Raise("w01", 0);
    EXPECT_THAT(FlagsShown(), ElementsAre(true, false, true));
    manager.CheckpointRemovedEvent.Raise("w00", 0);
    EXPECT_THAT(FlagsShown(), ElementsAre(false, false, true));

    // Every visible flag shrinks away; the hidden ones are left as they are.
    checkpoints->HidePlantedFlag(-1, true);
    // The index -1 stands for all stages. Flag 2 is still active after 0.1 seconds, as it is
    // shrinking, and inactive after 0.6.
    driver.Wait(0.1f);
    EXPECT_THAT(FlagsShown(), ElementsAre(false, false, true));
    driver.Wait(0.5f);
    EXPECT_THAT(FlagsShown(), ElementsAre(false, false, false));

    checkpoints->ShowCheckpointOffer(1);
    EXPECT_TRUE(checkpoints->OfferPanels()[1]->IsActiveSelf());
    // This event names a world but no stage: the offer stays for w01 and is hidden for w00.
    manager.HideCheckpointOfferedEvent.Raise("w01");
    EXPECT_TRUE(checkpoints->OfferPanels()[1]->IsActiveSelf());
    manager.HideCheckpointOfferedEvent.Raise("w00");
    EXPECT_FALSE(checkpoints->OfferPanels()[1]->IsActiveSelf());
}

TEST_F(MapCheckpointsTest, TheOfferSavesWithAFlagFromTheWalletOrForRubies) {
    std::vector<std::string> overlays;
    App::Instance().GetMenuEvents().TextOverlayRequestedEvent.Subscribe(
        &*checkpoints, [&](const std::string& text, Vec3, bool) { overlays.push_back(text); });
    PlayerLootManager& wallet = CurrentPlayer().LootManager();
    checkpoints->ShowCheckpointOffer(1);
    driver.Wait(0.5f);

    // The flags owned decide the label. With none the button names a price of 15; with two it asks
    // for one flag, and saving raises an overlay for that one.
    struct Case {
        int Flags;
        std::string Label;
        std::vector<std::string> Overlays;
    };
    const Case cases[] = {
        {0, "BUY AND SAVE\n15<sprite=3>", {}},
        {2, "SAVE\n1<sprite=11>", {"<size=200%>-1<sprite=11>"}},
    };
    for (const Case& each : cases) {
        // Adds the difference to what the wallet holds, so it ends at exactly the number of the
        // case. Going from 0 to 2 adds 2.
        wallet.Add("lootCheckpoint", each.Flags - wallet.GetLoot("lootCheckpoint").Amount(),
                   TransactionReason::generic);
        // Cleared after the wallet has changed, so only texts raised from the tap onwards are
        // compared.
        overlays.clear();
        driver.Tap("O1");
        driver.Wait(0.5f);
        const Ref<UICheckpointOfferPopup> offer = Scenes::Find("CheckpointOfferPopup")->Get<UICheckpointOfferPopup>();
        // Fatal, because the lines below dereference the popup. The reference is tested before its
        // focus is asked for.
        ASSERT_TRUE(offer && offer->HasFocus());
        EXPECT_EQ(offer->GetSaveButtonString(), each.Label);
        EXPECT_EQ(offer->GetNode().FindDescendant("Save/Label")->Get<Text>()->GetText(), each.Label);
        EXPECT_EQ(offer->GetNode().FindDescendant("Inventory/Amount")->Get<Text>()->GetText(),
                  wallet.GetLoot("lootCheckpoint").ToString());
        // Two taps with no wait between them must act as one: the second case expects one overlay,
        // not two.
        driver.Tap("Save");
        driver.Tap("Save");
        driver.Wait(1);
        EXPECT_FALSE(offer) << each.Flags;
        EXPECT_EQ(overlays, each.Overlays) << each.Flags;
        // Checkpoints are switched off: saving spends nothing.
        EXPECT_EQ(wallet.GetLoot("lootCheckpoint").Amount(), each.Flags);
        Warnings();
    }
}

}  // namespace
}  // namespace pelrook
