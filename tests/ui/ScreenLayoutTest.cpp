// The layouts of the real screens, reached by playing: a dialog shows no wide empty band, and marks, names, digits and
// countdowns keep clear of one another.
#include <gmock/gmock.h>

#include <sstream>

#include "data/GameConfigs.h"
#include "drive/Driver.h"
#include "drive/GalleryProfiles.h"
#include "drive/Script.h"
#include "engine/render/Drawable.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/battle/UIEndGamePanel.h"
#include "ui/battle/UIPreFightPanel.h"
#include "ui/meta/home/MetaScreens.h"
#include "ui/meta/weapons/UIWeaponsPanel.h"
#include "ui/meta/weapons/UIWeaponsPanelBox.h"

namespace pelrook {
namespace {

// A node's drawn rectangle in its canvas's units.
Rect Drawn(const Drawable& drawable, float scale) {
    const Rect bounds = drawable.WorldBounds().value_or(Rect{});
    return {bounds.Min / scale, bounds.Max / scale};
}

float ScaleOf(const Node& node) {
    return node.WorldRect().Height() / node.Size().y;
}

// The tallest stretch of a dialog's paper that nothing is drawn across, in canvas units. The frame and the mask do not
// count, nor do empty texts.
float LargestEmptyBand(const Node& paper) {
    const float scale = ScaleOf(paper);
    const Rect sheet = Drawn(*paper.FindDescendant("Frame")->Get<Image>(), scale);
    std::vector<std::pair<float, float>> spans;
    for (const Ref<Graphic>& graphic : paper.GetAllInChildren<Graphic>()) {
        const Node& node = graphic->GetNode();
        if (!node.IsActive() || !graphic->IsEnabled() || !graphic->WorldBounds() || node.Name == "Frame") continue;
        if (const auto* text = dynamic_cast<const Text*>(graphic.Get()); text && text->PlainText().empty()) continue;
        const Rect rect = Drawn(*graphic, scale);
        spans.emplace_back(std::max(rect.Min.y, sheet.Min.y), std::min(rect.Max.y, sheet.Max.y));
    }
    std::ranges::sort(spans);
    float largest = 0;
    float covered = sheet.Min.y;
    for (const auto& [bottom, top] : spans) {
        largest = std::max(largest, bottom - covered);
        covered = std::max(covered, top);
    }
    return std::max(largest, sheet.Max.y - covered);
}

void Play(Driver& driver, const std::string& script) {
    std::istringstream lines(script);
    RunScript(driver, lines, "layout");
}

template <class T>
Ref<Node> Screen() {
    const Ref<T> screen = Scenes::FindComponent<T>();
    return screen ? Ref<Node>(&screen->GetNode()) : Ref<Node>();
}

const std::string Briefing = "home\ntap Play\nuntil WeaponsHeading 2\nwait 1\n";
// The first stage, whose monsters are all mobs and get no tiles.
const std::string FirstBriefing = "wait 4\nrestart\nuntil Play 15\nwait 3\ntap Play\nuntil WeaponsHeading 2\nwait 1\n";
// A stage of the last world, whose briefing shows monsters' tiles.
const std::string LateBriefing =
    "until Play 15\nwait 3\ndrag 900 900 150 900\nwait 1.5\ndrag 900 900 150 900\nwait 1.5\n"
    "drag 900 900 150 900\nwait 2\ntap Play\nuntil WeaponsHeading 2\nwait 1\n";
const std::string Results = Briefing + "tap Play\nfight\nuntil Close 30\nwait 3\n";

struct Dialog {
    const char* Name;
    std::string_view Profile;
    std::string Script;
    Ref<Node> (*Screen)();
};

// The late player's stage pays nothing more, so its results show the notice of used-up rewards; the first player's
// do not. The monster is a yeti, which has one attack, no protection and a skill.
TEST(ScreenLayout, DialogsShowNoWideEmptyBand) {
    const Dialog dialogs[] = {
        {"briefing", "", Briefing, Screen<UIPreFightPanel>},
        {"first stage's briefing", "", FirstBriefing, Screen<UIPreFightPanel>},
        {"results", "", Results, Screen<UIEndGamePanel>},
        {"late results", LateProfile, Results, Screen<UIEndGamePanel>},
        {"late briefing", LateProfile, LateBriefing, Screen<UIPreFightPanel>},
        {"late monster", LateProfile, LateBriefing + "tap UILevelPreviewMonster\nwait 1\n",
         Screen<UIMonsterDetailsPopup>},
    };
    for (const Dialog& dialog : dialogs) {
        Driver driver({.Profile = std::string(dialog.Profile)});
        Play(driver, dialog.Script);
        const Ref<Node> screen = dialog.Screen();
        ASSERT_TRUE(screen) << dialog.Name;
        EXPECT_LT(LargestEmptyBand(*screen->FindDescendant("MainContainer")), 90) << dialog.Name;
        driver.Quit();
    }
}

// The countdown follows the notice's words on their line, and the two stand in the middle of the paper.
TEST(ScreenLayout, TheCountdownOfUsedUpRewardsEndsTheNoticesLine) {
    Driver driver({.Profile = std::string(LateProfile)});
    Play(driver, Results);
    const Ref<Node> screen = Screen<UIEndGamePanel>();
    const Node& notice = *screen->FindDescendant("RewardsLimited");
    ASSERT_TRUE(notice.IsActive());
    const float scale = ScaleOf(notice);
    const Rect words = Drawn(*notice.FindDescendant("Notice")->Get<Text>(), scale);
    const Rect countdown = Drawn(*notice.FindDescendant("Countdown")->Get<Text>(), scale);
    const Rect paper = Drawn(*screen->FindDescendant("Frame")->Get<Image>(), scale);
    EXPECT_LT(words.Height(), 60) << "one line";
    EXPECT_NEAR(countdown.Min.x - words.Max.x, 18, 12);
    EXPECT_NEAR(countdown.Center().y, words.Center().y, 8);
    EXPECT_NEAR((words.Min.x + countdown.Max.x) / 2, paper.Center().x, 12);
    driver.Quit();
}

// With every mark shown, none lies over a locked weapon's name; the damage keeps its ink and clear of its sign; an
// empty slot is a hollow that names its range, not the back of a card.
TEST(ScreenLayout, WeaponTilesKeepTheirMarksNamesAndDigitsApart) {
    Driver driver({.Profile = R"({"Story": {"i": true}, "Heroes": {"eq2": ["weaponSword", null, null]}})"});
    Play(driver, "until Play 15\nwait 3\ntap Weapons\nwait 1\n");
    const Ref<UIWeaponsPanel> page = MetaScreens::Find(MetaScreens::Weapons)->GetNode().Get<UIWeaponsPanel>();
    int locked = 0;
    for (const Ref<UIWeaponsPanelBox>& tile : page->GetNode().GetAllInChildren<UIWeaponsPanelBox>()) {
        const Node& node = tile->GetNode();
        if (!node.IsActive() || tile->IsEmpty()) continue;
        for (const char* mark : {"Good", "Bad"}) node.FindDescendant(mark)->Get<Image>()->SetEnabled(true);
        driver.Step();
        const float scale = ScaleOf(node);
        const std::string& id = tile->GetWeaponConfig()->Id;
        if (!tile->IsUnlocked()) {
            ++locked;
            const Rect name = Drawn(*node.FindDescendant("LockedTitle")->Get<Text>(), scale);
            for (const char* mark : {"Good", "Bad"}) {
                EXPECT_FALSE(Drawn(*node.FindDescendant(mark)->Get<Image>(), scale).Overlaps(name)) << id << mark;
            }
            continue;
        }
        const Ref<Text> damage = node.FindDescendant("Stats/Damage")->Get<Text>();
        const Color ink = damage->GetColor();
        EXPECT_NEAR(ink.R, 49 / 255.f, 0.01f) << id;
        EXPECT_NEAR(ink.G, 74 / 255.f, 0.01f) << id;
        EXPECT_NEAR(ink.B, 87 / 255.f, 0.01f) << id;
        EXPECT_FLOAT_EQ(ink.A, 1) << id;
        const Rect sign = Drawn(*node.FindDescendant("Stats/Sword")->Get<Image>(), scale);
        EXPECT_GE(sign.Min.x - Drawn(*damage, scale).Max.x, 8) << id;
    }
    EXPECT_GT(locked, 5);

    const Node& empty = *page->SelectedWeapons()[2]->GetNode().FindDescendant("Empty");
    EXPECT_TRUE(empty.IsActive());
    EXPECT_EQ(empty.FindDescendant("Label")->Get<Text>()->PlainText(), "Long range");
    EXPECT_EQ(empty.FindDescendant("Range")->Get<Image>()->GetSprite(),
              Resources::Load<Sprite>("UI/iconWeaponRangeLong"));
    driver.Quit();
}

}  // namespace
}  // namespace pelrook
