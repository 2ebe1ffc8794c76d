// The attack area of every shipped weapon: what it shows is what it hits.
#include "characters/visual/CharacterVisual.h"
#include "characters/weapons/WeaponShape.h"
#include "characters/weapons/WeaponTemplate.h"
#include "engine/physics/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "player/heroes/WeaponData.h"
#include "support/BattleTest.h"

namespace pelrook {
namespace {

class AttackAreaTest : public BattleTest {};

// The area's picture and its polygons come from one drawing; the colliders must take every polygon and lie where the
// picture shows it, in both of the hero's areas.
TEST_F(AttackAreaTest, EveryWeaponHitsWhereItsPictureShows) {
    StartArena();
    TakeWarnings();
    const GameConfigs& configs = GetPlayer().Configs();
    for (const WeaponConfig* config : configs.Weapons.GetConfigs()) {
        SCOPED_TRACE(config->Id);
        const WeaponTemplate* look = WeaponTemplate::Load(config->Id);
        ASSERT_TRUE(look && look->WeaponShapeSprite);
        const Sprite& picture = *look->WeaponShapeSprite;
        ASSERT_FALSE(picture.Polygons.empty());
        const WeaponData weapon(*config, configs);

        for (const Ref<WeaponShape>& area : {GetHero().Visual().WeaponShape1(), GetHero().Visual().WeaponShape2()}) {
            area->SetShape(weapon, GetHero().GetStatus());
            area->GetNode().SetLocalRotation(-37);
            const Ref<SpriteRenderer> drawing = area->GetNode().Get<SpriteRenderer>();
            ASSERT_EQ(drawing->GetSprite(), &picture);
            const Affine& toWorld = drawing->GetNode().LocalToWorld();

            std::vector<Ref<PolygonCollider>> colliders = area->Colliders();
            std::erase_if(colliders, [](const auto& each) { return !each->IsEnabled(); });
            ASSERT_EQ(colliders.size(), picture.Polygons.size()) << "the hero's area has too few colliders";
            for (size_t i = 0; i < colliders.size(); ++i) {
                const Outline outline = colliders[i]->WorldOutline();
                ASSERT_EQ(outline.Points.size(), picture.Polygons[i].size());
                for (size_t j = 0; j < outline.Points.size(); ++j) {
                    const Vec2 shown = toWorld * (picture.Polygons[i][j] / CanvasUnitsPerWorldUnit);
                    EXPECT_LT(glm::distance(outline.Points[j], shown), 0.001f) << "polygon " << i << " point " << j;
                }
            }

            // A thrown trap lands on a pivot of each polygon, inside it, on a ring that a trap can stand on.
            if (!IsTrap(config->AttackType)) continue;
            const std::vector<Vec3> pivots = area->GetExtraPivotPos();
            EXPECT_GE(colliders.size(), 2u);
            ASSERT_EQ(pivots.size(), colliders.size());
            for (size_t i = 0; i < pivots.size(); ++i) {
                const Outline outline = colliders[i]->WorldOutline();
                EXPECT_TRUE(outline.Contains(Vec2(pivots[i]))) << "pivot " << i << " lies outside its polygon";
                const Cell* cell = Game().Grid().GetCell(Vec2(pivots[i]));
                ASSERT_TRUE(cell) << "pivot " << i << " is off the board";
                EXPECT_LE(cell->Layer, GridCircle::LastLayer - 1) << "pivot " << i;
            }
        }
        EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
    }
}

class UndrawnWeaponTest : public BattleTest {
protected:
    UndrawnWeaponTest() {
        OwnSheets[ConfigType::Weapon] =
            FullSheet(ConfigType::Weapon,
                      {"Id|Damage|WorldId|WeaponType|RangeType|PushDirection|Rarity",
                       "weaponSword|10|w00|Melee|Short|None|Common", "weaponUndrawn|10|w00|Melee|Medium|None|Common"});
    }
};

// A weapon that has no drawing keeps the area of the one before it, and the turn goes on.
TEST_F(UndrawnWeaponTest, KeepsTheAreaOfTheWeaponBefore) {
    StartArena({}, {"weaponSword", "weaponUndrawn"});
    const Sprite* swordArea = WeaponTemplate::Load("weaponSword")->WeaponShapeSprite;
    WeaponData& undrawn = *GetHero().GetWeapons()[1];
    GetHero().OnWeaponChanged(undrawn, 1);
    Step();
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("weaponUndrawn has no attack area")));
    EXPECT_EQ(GetHero().Visual().WeaponShape1()->GetNode().Get<SpriteRenderer>()->GetSprite(), swordArea);
    StrikeAt(90);
    RunToNextChoice();
    EXPECT_TRUE(IsIn<GameStateRotating>());
}

}  // namespace
}  // namespace pelrook
