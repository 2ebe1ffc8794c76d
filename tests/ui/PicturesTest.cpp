// Every id of the shipped tables that the screens show must have its pictures.
#include "data/ShopProductCatalog.h"
#include "engine/resources/Resources.h"
#include "support/BoardTest.h"

namespace pelrook {
namespace {

class PicturesTest : public BoardTest {
protected:
    static void ExpectPictures(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) EXPECT_NE(Resources::Load<Sprite>(path), nullptr) << path;
    }
};

TEST_F(PicturesTest, EveryLootHasItsIconAndItsRewardCard) {
    for (const LootConfig* loot : Configs->Loots.GetConfigs()) {
        ExpectPictures({"UI/" + loot->Id, "UI/UI_" + loot->Id, "UI/UI_reward_" + loot->Id});
    }
}

TEST_F(PicturesTest, EveryWeaponIsDrawnInHandAndOnTheScreens) {
    for (const WeaponConfig* weapon : Configs->Weapons.GetAllConfigs()) {
        const std::string folder = "Weapons/" + weapon->Id + "/";
        ExpectPictures({folder + "hand"});
        // Only the heroes' weapons have cards, tiles and attack areas.
        if (weapon->WorldId.empty()) continue;
        ExpectPictures({folder + "UI_w_" + weapon->Id, folder + "target-shape_" + weapon->Id, folder + "shape",
                        folder + "shapeOverlay", "UI/UI_reward_" + weapon->Id});
    }
}

TEST_F(PicturesTest, EveryQuestAndProductHasItsIcon) {
    for (const QuestConfig* quest : Configs->Quests.GetConfigs()) {
        ExpectPictures({"UI/iconQuest" + ToString(quest->QuestType)});
        if (quest->QuestScope == QuestScope::Daily) ExpectPictures({"UI/ico_quest_" + ToString(quest->QuestType)});
    }
    for (const ShopProductConfig* product : ShopProductCatalog::GetAllConfigs()) ExpectPictures({product->ImagePath});
}

// The baker keeps one pixel of a view that draws nothing, such as one whose parts lead nowhere or lie outside it.
TEST_F(PicturesTest, NoPictureIsBlank) {
    const std::vector<const Sprite*> all = Resources::LoadAll<Sprite>("");
    EXPECT_GT(all.size(), 1000u);
    for (const Sprite* sprite : all) {
        EXPECT_GT(std::min(sprite->Content.Width(), sprite->Content.Height()), 4) << sprite->Path;
    }
}

TEST_F(PicturesTest, TheStoriesHaveTheirPagesAndDots) {
    ExpectPictures({"UI/story_dot01", "UI/story_dot02", "UI/story_intro01", "UI/story_intro02", "UI/story_intro03",
                    "UI/story_gameOver01", "UI/story_gameOver02"});
}

}  // namespace
}  // namespace pelrook
