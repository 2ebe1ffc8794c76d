/*
 * Exercises saved games, sign-in and achievements through PlatformGameServices while a game runs,
 * and the byte layout of the save slot without one. Handlers made by Noting write their outcome
 * into a shared Journal, and Outcome lets the game run before it takes the notes, so a test
 * compares one string that also shows the order of the answers. AwkwardService stands in for the
 * local provider where a refused prompt or a throwing commit is wanted.
 */
#include "engine/platform/Preferences.h"
#include "player/quests/NonLevelQuestManager.h"
#include "services/Providers.h"
#include "services/ServicesTest.h"
#include "services/games/PlatformGameServices.h"
#include "services/games/SlotFormat.h"
#include "services/local/LocalGamesService.h"
#include "support/Journal.h"

namespace pelrook {
namespace {

using namespace std::string_literals;

TEST(SlotFormat, HoldsOneStringAndRefusesWhateverIsNotOne) {
    const std::string opening = "\0\1\0\0\0\xff\xff\xff\xff\1\0\0\0\0\0\0\0\6\1\0\0\0"s;
    // 300 characters need a length of two bytes, seven bits in each with the low bits first: 300 =
    // 2 * 128 + 44, so 44 + 128 gives ac and then comes 02.
    const std::string text(300, 'x');
    const std::string bytes = SlotFormat::JsonToBinary(text);
    EXPECT_EQ(bytes, opening + "\xac\x02" + text + "\x0b");
    // Zero bytes after the closing 0b are accepted, and an empty slot reads as an empty text
    // instead of a failure.
    EXPECT_EQ(SlotFormat::BinaryToJson(bytes + "\0\0\0"s), text);
    EXPECT_EQ(SlotFormat::BinaryToJson(""), "");

    // Starts at 1 because size 0 is the valid empty slot. Every shorter cut of the bytes must be
    // refused.
    for (size_t size = 1; size < bytes.size(); ++size) EXPECT_FALSE(SlotFormat::BinaryToJson(bytes.substr(0, size)));
    // A length far beyond the one character that follows, a length that runs on for seven bytes,
    // and a length of 1 before two characters. None holds a zero byte, which would end the string
    // early.
    for (const char* rest : {"\xff\xff\xff\xff\x7fx\x0b", "\x80\x80\x80\x80\x80\x80\x01", "\x01xy\x0b"}) {
        EXPECT_FALSE(SlotFormat::BinaryToJson(opening + rest));
    }
}

class GamesServiceTest : public ServicesTest {
protected:
    GamesServiceTest() { Start(); }

    static PlatformGameServices& Adapter() { return PlatformGameServices::Instance(); }

    PlatformGameServices::TextHandler Noting(const std::string& outcome) {
        // The outcome is captured by copy, since the handler can run after the argument has gone.
        return {nullptr, [=, this](const std::string& text) { Notes.Note(outcome + "(" + text + ")"); }};
    }

    std::string Outcome() {
        // Answers may come some frames after the call, so the game runs on before the notes are
        // taken.
        Game->Wait(0.1f);
        return Notes.Take();
    }

    Journal Notes;
};

// It signs in only through its own screen, and cannot commit.
class AwkwardService : public LocalGamesService {
    void Authenticate(SignInPrompt prompt, Callback<GamesStatus> onAnswer) override {
        if (prompt != SignInPrompt::Always) return onAnswer(GamesStatus::UiSignInRequired);
        LocalGamesService::Authenticate(prompt, onAnswer);
    }

    // Throws without ever calling the answer, so the adapter has to turn the exception into a
    // failure itself.
    void Commit(SavedGame&, const std::string&, TimeSpan, const std::string&, SlotAnswer) override {
        throw std::runtime_error("no room");
    }
};

TEST_F(GamesServiceTest, TheSlotIsWrittenReadAndDeletedOnlyWhileSignedIn) {
    const auto load = [&] {
        Adapter().LoadFromCloud(Noting("loaded"), Noting("failed"));
        return Outcome();
    };
    SignIn();
    EXPECT_EQ(Preferences::GetInt("UsePlatformGameLoginKey"), 1);
    EXPECT_EQ(load(), "loaded()");
    // Has no success handler and is followed by the next save without a frame between them; the
    // later text must be the one that stays.
    Adapter().SaveToCloud("one", {}, {}, Noting("failed"));
    Adapter().SaveToCloud("two", {}, Noting("saved"), Noting("failed"));
    EXPECT_THAT(Outcome(), testing::StartsWith("saved(Saved game at 2026-01-05 14:00:"));
    EXPECT_EQ(load(), "loaded(two)");

    Set("Faults.GamesService", "Garbage");
    EXPECT_EQ(load(), "failed(The saved game is unreadable)");
    Set("Faults.GamesService", "None");
    Adapter().DeleteFromCloud({}, Noting("failed"));
    EXPECT_EQ(load(), "loaded()");

    Adapter().Logout();
    EXPECT_FALSE(Adapter().HasLoggedIn());
    EXPECT_EQ(load(), "failed(LoadFromCloud failed: OpenSavedGame() failed because user not logged in)");
}

TEST_F(GamesServiceTest, OnlyALoginThatMayPromptTriesAgainAndACommitThatThrowsIsAFailure) {
    AwkwardService service;
    Providers::Games = service;
    // With true the login may not prompt, so the refusal is final. With false below, the failure
    // is still reported first and the second try then succeeds.
    Adapter().Login({nullptr, Notes.Noting("in")}, Noting("failed"), true);
    EXPECT_EQ(Outcome(), "failed(UiSignInRequired)");
    Adapter().Login({nullptr, Notes.Noting("in")}, Noting("failed"), false);
    EXPECT_EQ(Outcome(), "failed(UiSignInRequired) in");

    Adapter().SaveToCloud("one", {}, Noting("saved"), Noting("failed"));
    EXPECT_EQ(Outcome(), "failed(no room)");
}

TEST_F(GamesServiceTest, AnAchievementIsKeptFromTheNextSignInAndShownOnEveryDevice) {
    GetPlayer().GetNonLevelQuestManager().GetAchievementQuests().back()->ForceComplete();
    SignIn();
    // Another device has its own data folder but shares the slot folder, which is how the
    // achievement gets across.
    Start("b");
    SignIn();
    Adapter().ShowAchievements();
    Game->Until(Target::Text("1 of 16 unlocked"), 1);
    EXPECT_TRUE(Game->IsVisible(Target::Text("Unlocked")));
}

}  // namespace
}  // namespace pelrook
