// The bars in a fight, and as it draws them. Set PELROOK_TEST_PICTURES to a folder to keep the pictures and look at
// them.
#include <cstdlib>

#include "characters/CharacterEvents.h"
#include "characters/CharacterStatus.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/text/Text.h"
#include "player/events/GameEvents.h"
#include "player/heroes/PlayerCardManager.h"
#include "support/BattleTest.h"
#include "support/PictureTest.h"
#include "ui/battle/UIStatusBarCharacter.h"

namespace pelrook {
namespace {

// The fixture's window size is static state of Screen, so the size found at the start is put back
// when a test ends and later tests don't inherit a phone's shape.
class StatusBarFightTest : public BattleTest {
protected:
    ~StatusBarFightTest() override { Screen::SetWindowSize(_formerSize); }

    // Resizes the window first and only then makes the offscreen context and captures, so the
    // picture has the new size. The context lives until the end of the call, while the picture
    // stays in _picture for Seen to read. Call it before the first Seen and again after every
    // change.
    void Draw(Vec2 size, const std::string& name) {
        Screen::SetWindowSize(size);
        const OffscreenContext context;
        _picture = Renderer().Capture();
        if (const char* folder = std::getenv("PELROOK_TEST_PICTURES")) {
            _picture.Save(std::filesystem::path(folder) / fmt::format("{}-{}x{}.png", name, size.x, size.y));
        }
    }

    // Where the bar's point this far from its centre (in canvas units) shows in the last picture.
    Bitmap::Pixel Seen(const Character& character, Vec2 offset) const {
        // A world unit is 150 canvas units here, so an offset of 30 moves the point by 0.2.
        const Vec2 world = Vec2(character.StatusBar()->GetNode().Position()) + offset / 150.0f;
        // The picture may have more or fewer pixels than the screen has units, so the point is
        // scaled by the ratio of their widths.
        const Vec2 screen = Camera::WorldToScreen(world) * (float(_picture.Width) / Screen::Size().x);
        // Screen y counts up from the bottom and picture rows count down from the top. In a
        // picture 720 high, a y of 0 reads row 719.
        return _picture.At(FloorToInt(screen.x), _picture.Height - 1 - FloorToInt(screen.y));
    }

    // The bar doesn't follow SetHP by itself, so the event is raised too, and after it, so that
    // listeners find the new health.
    static void Hurt(Character& character, int hp) {
        character.SetHP(hp);
        character.Events().DamagedEvent.Raise({nullptr, character, nullptr, 1, 0, false, AttackType::Melee});
    }

private:
    const Vec2 _formerSize = Screen::WindowSize();
    Bitmap _picture;
};

// Passes when the channel leads both others by at least 50. For Red, (200, 150, 90) passes and
// (200, 151, 90) fails.
MATCHER_P(Mostly, channel, "") {
    const int values[] = {arg.R, arg.G, arg.B};
    *result_listener << fmt::format("which is #{:02x}{:02x}{:02x}", arg.R, arg.G, arg.B);
    for (int other = 0; other < 3; ++other) {
        if (other != channel && values[channel] < values[other] + 50) return false;
    }
    return true;
}

// The shield's face, a pale blue-grey under the world's light.
MATCHER(Light, "") {
    *result_listener << fmt::format("which is #{:02x}{:02x}{:02x}", arg.R, arg.G, arg.B);
    return std::min({arg.R, arg.G, arg.B}) > 180 && arg.B >= arg.R;
}

constexpr int Red = 0;
constexpr int Green = 1;

TEST_F(StatusBarFightTest, HeroMonstersAndAGuardedMonsterShowTheirBarsAtBothEndsOfTheSizes) {
    StartArena();
    const Ref<Monster> plain = Spawn("spider", 1, 3);
    const Ref<Monster> hurt = Spawn("skeleton", 2, 8);
    const Ref<Monster> guarded = Spawn("soldier", 1, 16);
    const Ref<Monster> blocking = Spawn("rock", 3, 20);
    blocking->GetStatus().Set(CharacterStatusType::Blocking, true);
    plain->StatusBar()->SetRemainingTurnText(3);
    // Multiplied before it is divided, as 3 / 5 alone is 0 in integers. A maximum of 100 gives 60,
    // which still covers the point left of the centre that is looked at below.
    Hurt(GetHero(), GetHero().HPMax() * 3 / 5);
    Hurt(*hurt, 2);
    RunFor(0.8f);

    // Both sizes are 9:16, so only the scale differs between the two rounds.
    for (const Vec2 size : {Vec2(405, 720), Vec2(1080, 1920)}) {
        Draw(size, "statusBars");
        EXPECT_THAT(Seen(GetHero(), {-30, -4}), Mostly(Green)) << size.x;
        EXPECT_THAT(Seen(*plain, {0, -2}), Mostly(Red)) << size.x;
        // The trail has caught up, so the right of the hurt one's bar is the empty track.
        EXPECT_THAT(Seen(*hurt, {24, 0}), Looks("#47335e")) << size.x;
        EXPECT_THAT(Seen(*guarded, {-48, 12}), Light()) << size.x;
        EXPECT_THAT(Seen(*blocking, {-48, 12}), Light()) << size.x;
    }

    // With 4 left the fill ends far to the left, so a point right of the centre shows the track.
    Hurt(GetHero(), 4);
    RunFor(0.8f);
    Draw({405, 720}, "statusBarsLowHP");
    EXPECT_THAT(Seen(GetHero(), {30, 0}), Looks("#47335e"));
}

TEST_F(StatusBarFightTest, TheHerosBarFollowsTheCardsLevelUpsUntilTheFightIsLeft) {
    StartArena();
    Hero& hero = GetHero();
    const Ref<Text> number = hero.StatusBar()->GetNode().FindDescendant("HPText")->Get<Text>();
    hero.SetHP(30);
    CardEvents& cards = GetPlayer().CardManager().Events;
    cards.LevelUpEvent.Raise("weaponSword");
    EXPECT_NE(number->GetText(), "30");
    cards.LevelUpEvent.Raise(hero.Id());
    EXPECT_EQ(number->GetText(), "30");

    // Copied because leaving the scene takes the hero away, and the event is raised with the id
    // once more afterwards.
    const std::string heroId = hero.Id();
    LeaveScene();
    cards.LevelUpEvent.Raise(heroId);
    Step();
    // The reference turns empty once the text is destroyed. The level-up raised just before must
    // therefore find no bar that still listens.
    EXPECT_FALSE(number);
}

}  // namespace
}  // namespace pelrook
