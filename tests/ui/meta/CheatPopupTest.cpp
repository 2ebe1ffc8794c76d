/*
 * Checks the hidden developer popup behind the settings: how it opens, what its gifts do to the
 * home screen, what it copies and which prepared saves it loads. The fixture's constructor starts
 * the app and leaves it with the settings open; from there, ten taps on a hidden spot bring up the
 * popup. Tests then compare its effects with the wallet, the clipboard and the stored preferences.
 */
#include <gmock/gmock.h>

#include "app/App.h"
#include "drive/Driver.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "player/Player.h"
#include "player/profile/PlayerProfile.h"
#include "player/wallet/PlayerLootManager.h"
#include "ui/meta/cheats/UIMenuCheat.h"
#include "ui/meta/home/UIHomePanel.h"

namespace pelrook {
namespace {

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

// The home screen of a player who has seen the story, with the settings open.
class CheatPopupTest : public testing::Test {
protected:
    CheatPopupTest() : Game({.Profile = R"({"Story": {"i": true}})"}) {
        Game.Until("Play", 15);
        Game.Wait(3);
        OpenSettings();
    }

    void OpenSettings() {
        Game.Tap("Settings");
        Game.Wait(0.6f);
    }

    // The taps follow each other without a wait, and the count is kept by the app, so separate
    // calls add up while the settings keep the focus.
    void TapHiddenSpot(int times) {
        for (int i = 0; i < times; ++i) Game.Tap("CheatSpot");
        Game.Wait(0.6f);
    }

    Driver Game;
};

TEST_F(CheatPopupTest, TenTapsInARowOpenItAndTheCountStartsAgainWhenTheSettingsLoseTheFocus) {
    // Nine taps are one short. Opening and closing the language menu takes the focus away and
    // resets the count, so the next 1 and 8 make nine again, and only the last tap makes ten.
    TapHiddenSpot(9);
    Game.Tap("Language");
    Game.Wait(0.6f);
    Game.Tap("Close");
    Game.Wait(0.6f);
    TapHiddenSpot(1);
    Game.ExpectAbsent(Target::Text("DEVELOPERS"));
    TapHiddenSpot(8);
    Game.ExpectAbsent(Target::Text("DEVELOPERS"));
    TapHiddenSpot(1);
    EXPECT_TRUE(Game.IsVisible(Target::Text("DEVELOPERS")));
}

TEST_F(CheatPopupTest, GiftsLeaveTheHomeScreenAsItIsAndCardChangesRebuildIt) {
    // Kept as a probe: it stays true while this very panel exists and turns false when the panel
    // is destroyed.
    const Ref<UIHomePanel> home = UIHomePanel::Instance();
    TapHiddenSpot(10);
    const Ref<UIMenuCheat> popup = FindAppCanvas()->GetInChildren<UIMenuCheat>();
    ASSERT_TRUE(popup);
    Game.Tap("AddCoins");
    Game.Tap("Close");
    Game.Wait(1);
    EXPECT_FALSE(popup);
    EXPECT_TRUE(home);
    EXPECT_EQ(CurrentPlayer().LootManager().GetLoot("lootCoin").Amount(), UIMenuCheat::CheatCoins);
    EXPECT_TRUE(Game.IsVisible(Target::Text("9 999")));

    // The popup was destroyed on closing, so it takes another ten taps to get a new one.
    TapHiddenSpot(10);
    Game.Tap("AddWeaponXP");
    Game.Tap("Close");
    // Waits for both halves of the rebuild, the old panel gone and a new one in place. The coins
    // must survive it.
    ASSERT_TRUE(Game.WaitUntil([&] { return !home && UIHomePanel::Instance(); }, 10));
    EXPECT_EQ(CurrentPlayer().LootManager().GetLoot("lootCoin").Amount(), UIMenuCheat::CheatCoins);
}

TEST_F(CheatPopupTest, CopyingGivesTheSaveAsItIsStored) {
    TapHiddenSpot(10);
    // Added after the popup opened, so the copy must hold the state at the moment of copying.
    CurrentPlayer().LootManager().Add("lootRuby", 5, TransactionReason::generic);
    Game.Tap("CopyProgress");
    const std::string copied = Device::Requests().Clipboard;
    EXPECT_EQ(copied, Preferences::GetString(App::ProfileVersion));
    const std::optional<PlayerProfile> profile = PlayerProfile::Parse(copied);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Loots.Loots.Find("lootRuby")->Amount,
              CurrentPlayer().LootManager().GetLoot("lootRuby").Amount());
}

TEST_F(CheatPopupTest, EachPreparedSaveOpensItsWorldAfterTheOnesBefore) {
    // A save for world n holds n world profiles. For 3, the first two are completed up to level
    // index 9, and the third is open, has a hero, and is both the last selected and the last
    // unlocked.
    for (int world = 2; world <= 5; ++world) {
        SCOPED_TRACE(world);
        const std::optional<PlayerProfile> profile = PlayerProfile::Parse(UIMenuCheat::PreparedProfile(world));
        ASSERT_TRUE(profile);
        const Records<WorldProfile>& worlds = profile->Worlds.Worlds;
        ASSERT_EQ(static_cast<int>(worlds.size()), world);
        for (int before = 0; before < world - 1; ++before) {
            EXPECT_TRUE(worlds[before]->Completed);
            EXPECT_EQ(worlds[before]->LastCompletedLevelIndex, 9);
        }
        EXPECT_FALSE(worlds.back()->Completed);
        EXPECT_FALSE(worlds.back()->CurrentHeroId.empty());
        EXPECT_EQ(profile->Worlds.LastSelectedWorldId, worlds.back()->Id);
        EXPECT_EQ(profile->Worlds.LastUnlockedWorldId, worlds.back()->Id);
    }
}

TEST_F(CheatPopupTest, APreparedSaveWipesEveryPreferenceAndBootsIntoIt) {
    // A key of the test's own, to show that the wipe reaches beyond the saved profile.
    Preferences::SetString("SomethingOfOurOwn", "1");
    TapHiddenSpot(10);
    Game.Tap("World5");
    // Loading the save boots the game again, so the test waits for the home screen anew.
    Game.Until("Play", 20);
    Game.Wait(3);
    EXPECT_EQ(Preferences::GetString("SomethingOfOurOwn"), "");
    EXPECT_TRUE(Game.IsVisible(Target::Text("World 5")));
    EXPECT_EQ(CurrentPlayer().LootManager().GetLoot("lootCoin").Amount(), 12'500);
}

}  // namespace
}  // namespace pelrook
