#include "app/App.h"
#include "battle/RulesTest.h"
#include "common/events/AppEvents.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "player/account/PlayerTutorialManager.h"
#include "player/rewards/Rewards.h"
#include "player/wallet/PlayerLootManager.h"
#include "services/ads/GameAdsController.h"
#include "ui/battle/UIEndGamePanel.h"
#include "ui/battle/UILootBar.h"
#include "ui/battle/UIMenuGameOverContinue.h"
#include "ui/battle/UIPreFightPanel.h"
#include "ui/battle/UIStorySelector.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"

namespace pelrook {
namespace {

// The real screens beside the battle's stand-ins, which keep making the offer and noting the results.
class BattleEndScreensTest : public RulesTest {
protected:
    // The arena comes first, because the canvas is looked up in the scene that it starts and the
    // offer is bound to that game's manager. The canvas gets its tag before the two screens are
    // made, so a lookup of the main canvas by tag already finds it.
    void StartWithScreens(const Arena& arena = {}) {
        StartArena(arena);
        const Ref<Node> canvas = Scenes::Find("Canvas");
        canvas->Tag = "MainAppCanvas";
        _results = Instantiate<UIEndGamePanel>("UI/UIEndGamePanel", canvas);
        _offer = Instantiate<UIMenuGameOverContinue>("UI/GameOverContinue", canvas);
        _offer->Init(Game().GameOverManager());
    }

    // Books the loot straight into the battle's state, with no drop on the board to wait for. The
    // order of the calls matters, as the results list the loot in the order it came.
    void Gather(const char* lootId, int amount) const {
        State().Redeem(std::make_shared<RewardLoot>(LootProfile{lootId, amount}));
    }

    void ShowResults() {
        ASSERT_TRUE(Screens().AreResultsShown);
        _results->ShowResults(Game().Level(), State());
    }

    // The stand-in has started the offer already.
    void ShowOffer() {
        _offer->Show();
        Step(30);
        TakeWarnings();
    }

    std::string TextOf(const std::string& path) const {
        return Results().GetNode().FindDescendant(path)->Get<Text>()->PlainText();
    }
    // Reads the text with its markup, where TextOf reads the plain words, because the price is
    // compared together with the sprite tag that draws the ruby.
    std::string OfferText(const std::string& path) const {
        return _offer->GetNode().FindDescendant(path)->Get<Text>()->GetText();
    }
    Ref<Image> ImageOf(const std::string& path) const { return Results().GetNode().FindDescendant(path)->Get<Image>(); }
    bool IsStampShown(const std::string& block) const { return ImageOf(block + "/Stamp")->IsEnabled(); }
    // Whatever is not the success picture counts as a fail, and a stamp that is still hidden has
    // an answer too. Ask IsStampShown as well where the moment matters.
    std::string StampOf(const std::string& block) const {
        return ImageOf(block + "/Stamp")->GetSprite() == Resources::Load<Sprite>("UI/quest_result_success") ? "success"
                                                                                                            : "fail";
    }
    // A plain image carries no material of its own, so having one at all is taken as the sign of
    // being greyed out.
    bool IsGrey(const std::string& path) const { return ImageOf(path)->GetMaterial() != nullptr; }
    bool IsActive(const std::string& path) const { return Results().GetNode().FindDescendant(path)->IsActive(); }
    int LootLines() const {
        return static_cast<int>(Results().GetNode().FindDescendant("LootList")->GetAllInChildren<UILootItem>().size());
    }

    UIEndGamePanel& Results() const { return *_results; }
    UIMenuGameOverContinue& Offer() const { return *_offer; }
    // Raises the click directly, so nothing lying over the button can catch it. It reaches the
    // offer's buttons only; those of the results are looked up in the case that needs them.
    void Press(const std::string& path) const {
        _offer->GetNode().FindDescendant(path)->Get<UIGameButton>()->ClickEvent.Raise();
    }

    Ref<UIEndGamePanel> _results;
    Ref<UIMenuGameOverContinue> _offer;
};

// Rubies come in twice, around the coins, so the list has to merge 2 + 1 into one line of 3 and
// keep that line first, where the rubies were first gathered.
TEST_F(BattleEndScreensTest, AWinStampsTheQuestsPaysTheTokensAndListsTheLootInTheOrderItCame) {
    StartWithScreens({.WorldId = "w01", .LevelIndex = 2});
    Gather("lootRuby", 2);
    Gather("lootCoin", 7);
    Gather("lootRuby", 1);
    CompleteMainQuests();
    // The quests must be complete before the state is asked to settle, and the level must be
    // settled before the game ends, or the end would not count as a win.
    State().MaybeSetLevelCompleted();
    Game().OnEndGame();
    ShowResults();
    // The pending outcome supplies the expected token count, so the case does not depend on the
    // tuning of rewards. It must be above zero, or the token's appearance would prove nothing.
    const auto result = MiniMapState::Pending();
    ASSERT_GT(result->BonusKingTokenReceived, 0);

    Step(2);
    EXPECT_EQ(TextOf("Ribbon/Title"), "Stage  3");
    EXPECT_EQ(TextOf("MainQuest/RewardTitle"), "Reward");
    EXPECT_EQ(TextOf("MainQuest/Reward/Amount"), std::to_string(result->BonusKingTokenReceived));
    // The results name the goal of 99 even though the quest is done, unlike the HUD's box, which
    // empties its amount on completion.
    EXPECT_EQ(TextOf("MainQuest/Objective1/Amount"), "\u00d799");
    EXPECT_FALSE(IsActive("MainQuest/Objective2"));
    EXPECT_FALSE(IsActive("Close"));

    // The popup's own 0.2 s, then the stamp at 0.6 s and the token at 1.1 s.
    RunFor(0.7f);
    // The stamp is due at 0.2 + 0.6 = 0.8 s, between the looks at 0.7 s and 0.85 s. The token is
    // due at 0.2 + 1.1 = 1.3 s, so it is missing at 0.85 s and there at 1.35 s.
    EXPECT_FALSE(IsStampShown("MainQuest"));
    RunFor(0.15f);
    EXPECT_TRUE(IsStampShown("MainQuest"));
    EXPECT_EQ(StampOf("MainQuest"), "success");
    EXPECT_FALSE(ImageOf("MainQuest/Reward/Token")->IsEnabled());
    RunFor(0.5f);
    EXPECT_TRUE(ImageOf("MainQuest/Reward/Token")->IsEnabled());
    EXPECT_FALSE(ImageOf("MainQuest/Reward/TokenFailed")->IsEnabled());
    EXPECT_FALSE(IsGrey("MainQuest/Background"));
    // The bonus quest was left undone. It keeps its own verdict, so a won level can still show a
    // failed, grey second block.
    EXPECT_EQ(StampOf("SecondaryQuest"), "fail");
    EXPECT_TRUE(IsGrey("SecondaryQuest/Objective1/Icon"));

    // The sequence, from 0.1 s on, lasts 3 s; the lines come 0.2 s after it and apart, and then the close button.
    RunFor(2.0f);
    // By now 0.7 + 0.15 + 0.5 + 2 = 3.35 s have run and the list is still empty; the first line is
    // there at 3.55 s and the second by 4.05 s.
    EXPECT_EQ(LootLines(), 0);
    RunFor(0.2f);
    EXPECT_EQ(LootLines(), 1);
    EXPECT_FALSE(IsActive("Close"));
    RunFor(0.5f);
    const auto lines = Results().GetNode().FindDescendant("LootList")->Children();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->FindDescendant("AmountText")->Get<Text>()->PlainText(), "3");
    EXPECT_TRUE(IsActive("Close"));
    EXPECT_FALSE(IsActive("Skip"));
}

TEST_F(BattleEndScreensTest, ALossGreysBothBlocksAndASkipHurriesTheWaitsButNotThePopIns) {
    StartWithScreens();
    Gather("lootCoin", 4);
    KillHero();
    // The offer has to be turned down and the fight run on before the results are due; until then
    // ShowResults would fail its assertion.
    Game().GameOverManager().DeclineOffer();
    RunToNextChoice();
    ShowResults();
    Step(2);
    Results().GetNode().FindDescendant("Skip")->Get<UIGameButton>()->ClickEvent.Raise();
    EXPECT_FLOAT_EQ(Results().GetTimeScale(), UIEndGamePanel::SkipTimeScale);
    EXPECT_FALSE(IsActive("Skip"));

    // Everything but the pop-ins goes eight times as fast: 3.3 s of choreography and loot in well under a second.
    RunFor(0.8f);
    // At eight times the speed, 3.3 s take about 0.41 s, which leaves nearly half of the 0.8 s for
    // the pop-ins at their normal pace.
    EXPECT_EQ(LootLines(), 1);
    EXPECT_TRUE(IsActive("Close"));
    for (const char* block : {"MainQuest", "SecondaryQuest"}) {
        EXPECT_EQ(StampOf(block), "fail") << block;
        EXPECT_TRUE(IsGrey(std::string(block) + "/Background")) << block;
        EXPECT_TRUE(ImageOf(std::string(block) + "/Reward/TokenFailed")->IsEnabled()) << block;
    }
}

TEST_F(BattleEndScreensTest, TheFirstFallIsFreeAndTellsItsStoryAndTheNextCostsRubiesOrAVideo) {
    StartWithScreens();
    KillHero();
    ShowOffer();
    EXPECT_EQ(OfferText("Purchase/Label"), "CONTINUE\nFREE");
    EXPECT_FALSE(_offer->GetNode().FindDescendant("PurchaseAds")->IsActive());
    EXPECT_THAT(OfferText("RemainingTurns"), testing::HasSubstr("remaining turns"));

    // The story covers the offer, whose clock waits for it.
    const Ref<UIMenuStory> story = Scenes::Find("Canvas")->GetInChildren<UIMenuStory>();
    ASSERT_TRUE(story);
    // The story counts as seen once it opens, not once it is closed, so leaving the game in the
    // middle of it would not bring it back.
    EXPECT_TRUE(GetPlayer().IsStoryGameOverSeen());
    RunFor(12);
    EXPECT_TRUE(Game().GameOverManager().IsOfferActive());
    Journal stories;
    App::Instance().Events().StoryCompletedEvent.Subscribe(story.Get(),
                                                           [&](const std::string& id) { stories.Note(id); });
    story->GetNode().FindDescendant("Quit")->Get<UIGameButton>()->ClickEvent.Raise();
    RunFor(0.5f);
    EXPECT_EQ(stories.Take(), "gameOver");

    // A failed video does not put a price on the free revive.
    GameAdsController::Instance().Events.VideoPlayFailedEvent.Raise("HeroRevive", 1, "none");
    EXPECT_EQ(OfferText("Purchase/Label"), "CONTINUE\nFREE");
    Press("Purchase");
    EXPECT_TRUE(GetPlayer().TutorialManager().IsTutorialCompleted(TutorialType::GameOver));
    // The free revive is booked as a finished tutorial and not as a continue. A revive by video
    // does raise the count, as the next case shows.
    EXPECT_EQ(Game().GameOverManager().ContinueCount(), 0);
    RunToNextChoice();

    KillHero();
    ShowOffer();
    EXPECT_EQ(OfferText("Purchase/Label"), "CONTINUE\n30<sprite=3>");
    EXPECT_TRUE(_offer->GetNode().FindDescendant("PurchaseAds")->IsActive());
    EXPECT_FALSE(Scenes::Find("Canvas")->GetInChildren<UIMenuStory>());

    // Without the rubies, the shop is offered and the clock stops under it.
    GetPlayer().LootManager().Expense("lootRuby", GetPlayer().LootManager().GetLoot("lootRuby").Amount(),
                                      TransactionReason::generic);
    // The balance was emptied just before, so the press cannot buy the revive and has to open the
    // popup about missing rubies on top of the offer.
    Press("Purchase");
    RunFor(12);
    EXPECT_TRUE(Game().GameOverManager().IsOfferActive());
    EXPECT_EQ(UIMenuStack::Instance().Peek()->GetNode().FindDescendant("Title")->Get<Text>()->PlainText(),
              "NOT ENOUGH RUBIES");
}

TEST_F(BattleEndScreensTest, TheVideoRevivesAndAWaitClosedEarlyPlaysNoVideo) {
    StartWithScreens();
    // With the tutorial done and the story seen, the very first fall already gets the paid offer
    // with its video button, and nothing covers it.
    GetPlayer().TutorialManager().OnTutorialCompleted(TutorialType::GameOver);
    GetPlayer().SetStoryGameOverSeen(true);
    Journal videos;
    GameAdsController::Instance().Events.VideoRequestedEvent.Subscribe(
        &Offer(), [&](const std::string& placement) { videos.Note(placement); });
    KillHero();
    ShowOffer();

    Press("PurchaseAds");
    Step(13);
    const Ref<UIMenu> wait = UIMenuStack::Instance().Peek();
    ASSERT_NE(wait.Get(), &Offer());
    wait->GetNode().FindDescendant("Close")->Get<UIGameButton>()->ClickEvent.Raise();
    // One second is also what the second attempt gets, and there it is enough for the video to be
    // requested. The silence here therefore comes from closing the wait, not from looking too
    // soon.
    RunFor(1);
    EXPECT_EQ(videos.Take(), "");
    EXPECT_EQ(UIMenuStack::Instance().Peek().Get(), &Offer());

    Press("PurchaseAds");
    RunFor(1);
    EXPECT_EQ(videos.Take(), "HeroRevive");
    ASSERT_TRUE(RunUntil([this] { return !GetHero().IsDead(); }, 30));
    EXPECT_EQ(Game().GameOverManager().ContinueCount(), 1);
}

TEST_F(BattleEndScreensTest, ConfirmingTheSkipTwiceEndsTheLevelOnce) {
    StartWithScreens();
    Scenes::Find("Canvas")->Tag = "MainAppCanvas";
    Journal ends;
    Game().Events().GameEndedEvent.Subscribe(&Game(),
                                             [&](bool hasWon, auto...) { ends.Note(hasWon ? "won" : "lost"); });
    CompleteMainQuests();
    State().MaybeSetLevelCompleted();
    const Ref<UIMainQuestCompletedPopup> popup =
        UIMainQuestCompletedPopup::Create({&Game(), [this] { Game().OnEndGame(); }});
    popup->Show();
    Step(20);
    const Ref<UIGameButton> skip = popup->GetNode().FindDescendant("SkipButton")->Get<UIGameButton>();
    // No frame passes between the two clicks, so the popup has no time to go away and the second
    // click really arrives.
    skip->ClickEvent.Raise();
    skip->ClickEvent.Raise();
    EXPECT_EQ(ends.Take(), "won");
    // The game's own end is guarded as well: called once more from outside the popup, it raises no
    // second event.
    Game().OnEndGame();
    EXPECT_EQ(ends.Take(), "");
}

// Such a level is won by surviving; its results have no main quest to stamp as done.
TEST_F(BattleEndScreensTest, ALevelWithoutMainQuestsShowsThemAsNotCompleted) {
    StartWithScreens({.MainQuests = ""});
    Game().OnEndGame();
    ShowResults();
    RunFor(1);
    EXPECT_EQ(StampOf("MainQuest"), "fail");
    // The first objective loses just its icon, while the second one is hidden as a whole.
    EXPECT_FALSE(IsActive("MainQuest/Objective1/Icon"));
    EXPECT_FALSE(IsActive("MainQuest/Objective2"));
}

TEST_F(BattleEndScreensTest, TheHudsQuestBoxCountsDownToItsCheck) {
    StartWithScreens();
    const Ref<UILevelQuestBox> box = Instantiate<UILevelQuestBox>("UI/LevelQuestBox", Scenes::Find("Canvas"));
    const std::shared_ptr<Quest> quest = State().MainQuests().front();
    box->Init(quest);
    const auto amount = [&] { return box->GetNode().FindDescendant("Amount")->Get<Text>()->GetText(); };
    const auto isChecked = [&] { return box->GetNode().FindDescendant("Check")->IsActiveSelf(); };
    EXPECT_EQ(amount(), "99");
    EXPECT_FALSE(isChecked());
    // 99 - 97.5 leaves 1.5, so a fraction is shown and not rounded away. No frame is stepped here:
    // the box follows its quest at once.
    quest->AddProgress(97.5f);
    EXPECT_EQ(amount(), "1.5");
    quest->ForceComplete();
    EXPECT_EQ(amount(), "");
    EXPECT_TRUE(isChecked());
}

}  // namespace
}  // namespace pelrook
