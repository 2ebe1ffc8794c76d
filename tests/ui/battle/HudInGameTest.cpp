// The HUD in the game as a player reaches it: from the home screen's Play into the first stage.
#include <gmock/gmock.h>

#include "battle/GameController.h"
#include "drive/Driver.h"
#include "engine/scene/Scenes.h"
#include "ui/battle/UIGameHUD.h"

namespace pelrook {
namespace {

TEST(HudInGame, PlayBringsTheWholeHudIntoView) {
    Driver driver;
    driver.Wait(4);
    driver.Restart();
    driver.Until("Play", 15);
    driver.Wait(3);
    driver.Tap("Play");
    driver.Until("WeaponsHeading", 2);
    driver.Tap("Play");
    driver.Until("WeaponButton0", 15);
    driver.Wait(1);
    const Ref<Node> canvas = Scenes::FindByTag("MainAppCanvas");
    const Rect screen = canvas->WorldRect();
    for (const char* name : {"PauseButton", "LevelTopBar", "WeaponButton0", "WeaponButton2", "CoinsBar"}) {
        const Rect rect = Scenes::Find(name)->WorldRect();
        EXPECT_GE(rect.Min.y, screen.Min.y) << name;
        EXPECT_LE(rect.Max.y, screen.Max.y + 0.01f)
            << name << " " << Scenes::Find(name)->AnchoredPosition().y << " pivot " << Scenes::Find(name)->Pivot().y
            << " size " << Scenes::Find(name)->Size().y << " parent " << Scenes::Find(name)->Parent()->Name;
    }
}

}  // namespace
}  // namespace pelrook
