/*
 * Checks the coroutines that scripts are made of: where they stop, how failures and destruction
 * pass between them, and how a page can play a script one frame at a time. The small pieces at the
 * top write what they do into a shared vector, and the tests compare that record with the stops
 * that Advance returns. The last test runs a whole script on a driver and counts its frames.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "drive/Script.h"
#include "engine/core/Clock.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

using Stop = Piece::Stop;

// The vector is held by reference across each stop, so it must outlive the piece.
Piece Frames(int count, std::vector<std::string>& said) {
    for (int frame = 0; frame < count; ++frame) {
        said.push_back("frame");
        co_await FrameEnd();
    }
}

Piece FailsAfterAFrame(std::vector<std::string>& said) {
    co_await Frames(1, said);
    throw DriveError("broken");
}

// Says when it is destroyed, as a piece's locals are.
struct Witness {
    // A reference, so the note is still there to read once the witness is gone.
    std::vector<std::string>& Said;
    ~Witness() { Said.push_back("destroyed"); }
};

// Never ends by itself: the witness lives in the suspended coroutine and goes only when the piece
// is destroyed.
Piece StopsForEver(std::vector<std::string>& said) {
    const Witness witness{said};
    for (;;) co_await FrameShown();
}

// Stops three times at a frame, twice in Frames and once inside the piece that fails. The failure
// then comes out of co_await as an ordinary exception, and the piece plays on after catching it.
Piece Awaits(std::vector<std::string>& said) {
    co_await Frames(2, said);
    try {
        co_await FailsAfterAFrame(said);
    } catch (const DriveError& error) {
        said.push_back(error.what());
    }
    co_await FrameShown();
    co_await StopsForEver(said);
}

// The limit is needed because a piece such as StopsForEver never returns End.
std::vector<Stop> StopsUpTo(Piece& piece, int most) {
    std::vector<Stop> stops;
    while (std::ssize(stops) < most && (stops.empty() || stops.back() != Stop::End)) stops.push_back(piece.Advance());
    return stops;
}

TEST(PieceTest, StopsAtEachFrameAndCarriesAFailureToTheAwaitingPiece) {
    std::vector<std::string> said;
    {
        // The inner scope destroys the piece while it is stopped two levels deep, before the check
        // for the witness.
        Piece piece = Awaits(said);
        EXPECT_TRUE(said.empty()) << "nothing plays before the first Advance";
        EXPECT_THAT(StopsUpTo(piece, 5),
                    testing::ElementsAre(Stop::Frame, Stop::Frame, Stop::Frame, Stop::Shown, Stop::Shown));
        EXPECT_THAT(said, testing::ElementsAre("frame", "frame", "frame", "broken"));
        EXPECT_FALSE(piece.HasEnded());
    }
    EXPECT_EQ(said.back(), "destroyed") << "a piece destroyed where it stopped takes the pieces it awaits with it";

    Piece failing = FailsAfterAFrame(said);
    EXPECT_EQ(failing.Advance(), Stop::Frame);
    // Nobody awaits this piece, so its failure comes out of Advance itself, and the piece counts
    // as ended.
    EXPECT_THROW(failing.Advance(), DriveError);
    EXPECT_TRUE(failing.HasEnded());
}

Piece FinishesAnother(std::vector<std::string>& said) {
    Frames(1, said).Finish();
    co_return;
}

// A piece that ran another to its end would stand the page still for as long as that one plays.
TEST(PieceTest, APieceMustAwaitAnotherRatherThanFinishIt) {
    std::vector<std::string> said;
    EXPECT_THAT([&] { FinishesAnother(said).Finish(); },
                testing::ThrowsMessage<DriveError>(testing::HasSubstr("has to await it")));
    // The refusal comes before the inner piece has played anything. From outside a piece, as on
    // the next line, Finish is allowed.
    EXPECT_TRUE(said.empty());
    Frames(3, said).Finish();
    EXPECT_EQ(said.size(), 3);
}

Piece ShowFrame() {
    co_await FrameShown();
}

// What a page does: each of its animation frames plays the game one frame on and shows it.
TEST(PieceTest, AScriptShownFrameByFramePlaysOneFrameAtEachShowing) {
    Driver driver({.Size = {405, 720}, .Scene = "Test", .Prepare = [] {
                       Resources::AddTemplate("Scenes/Test", R"(
        <Node><Camera name="Camera"/><Canvas name="Canvas"><CanvasScaler/>
          <Button name="Press" size="200"><Text name="Label" Text="OK"/></Button>
        </Canvas></Node>)");
                   }});
    // Gives each step of the game a piece that stops once at Shown, which is what hands control
    // back to the loop below after a single frame.
    driver.WatchFrames([](const Driver::StepTime&) { return ShowFrame(); });
    std::istringstream script("wait 0.5\ntap Press\ntexts\nuntil Press\ndrag 10 10 500 500\nkey escape\n");
    Piece piece = RunScriptCR(driver, script, "test");
    const int began = Clock::FrameCount();
    int showings = 0;
    testing::internal::CaptureStdout();
    // The frame count is read before each advance, first in the initialiser and then in the step,
    // so the check inside proves that exactly one frame was played between two showings.
    for (int frames = Clock::FrameCount(); piece.AdvanceToShown() == Stop::Shown; frames = Clock::FrameCount()) {
        ASSERT_EQ(Clock::FrameCount(), frames + 1) << "at showing " << showings;
        ++showings;
    }
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("\"OK\""));
    EXPECT_EQ(showings, Clock::FrameCount() - began);
    // The wait, the tap, the drag (down, its moves, the lift) and the key.
    EXPECT_EQ(showings, 30 + 2 + (1 + 15 + 2) + 1);
}

}  // namespace
}  // namespace pelrook
