#include "drive/GallerySheets.h"

#include <fmt/format.h>

#include <set>

#include "drive/ContactSheet.h"
#include "effects/world/WorldRenderer.h"
#include "effects/world/WorldSkin.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Lights.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

// Effects take a while to show what they are: a flash first, then sparks and puffs, and what lingers.
const std::vector<float> EffectMoments = {0.05f, 0.2f, 0.6f};
constexpr Vec2 EffectCell{330, 400};

// The battle is dressed as a fight dresses it; CanvasSettings widens the view on tall screens as the game does.
constexpr const char* BattlePage = R"(
    <Node>
      <Camera name="Camera"/>
      <Canvas name="Canvas" SortingOrder="80"><CanvasScaler/><CanvasSettings Camera="Camera"/></Canvas>
      <Use template="World/Stage" name="Stage"/>
    </Node>)";

// A sprite with all of its names under one folder, most often its poses.
struct Picture {
    const Sprite* Look = nullptr;
    std::vector<std::string> Names;

    std::string Label() const {
        return Names.size() == 1 ? Names.front() : fmt::format("{} +{}", Names.front(), Names.size() - 1);
    }
};

std::string ParentOf(std::string_view path) {
    return std::string(path.substr(0, path.rfind('/')));
}

std::string NameOf(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

// Remembers what the sheets show, so that the last one takes whatever no other has.
class Gallery {
public:
    Gallery(std::filesystem::path folder, float pictureWidth) : _folder(std::move(folder)), _width(pictureWidth) {}

    const std::filesystem::path& Folder() const { return _folder; }
    float PictureWidth() const { return _width; }

    ContactSheet Sheet(std::string name, std::string_view background) const {
        return {_folder, std::move(name), *Color::Parse(background), _width};
    }

    // Each sprite belongs to the folder of its first path, and shows once.
    std::map<std::string, std::vector<Picture>> PicturesUnder(std::string_view top) {
        std::map<std::string, std::vector<Picture>> groups;
        // By the order of drawing, which keeps a character's poses as its sheet lays them out.
        std::map<int, Picture> pictures;
        for (const std::string& path : Resources::List(top)) {
            const Sprite* sprite = Resources::Load<Sprite>(path);
            if (!sprite || _shown.contains(sprite) || ParentOf(sprite->Path) != ParentOf(path)) continue;
            Picture& picture = pictures[sprite->Index];
            picture.Look = sprite;
            picture.Names.push_back(NameOf(path));
        }
        for (auto& [index, picture] : pictures) {
            // The first name is the one that the sprite is known by.
            const std::string known = NameOf(picture.Look->Path);
            std::stable_partition(picture.Names.begin(), picture.Names.end(),
                                  [&](const std::string& name) { return name == known; });
            groups[ParentOf(picture.Look->Path)].push_back(std::move(picture));
        }
        return groups;
    }

    void Add(ContactSheet& sheet, const Picture& picture, const std::optional<Rect>& extent = std::nullopt) {
        sheet.Add(*picture.Look, picture.Label(), extent.value_or(picture.Look->Content));
        _shown.insert(picture.Look);
    }

    // Each folder under its heading, each picture at its own size. Folders of a single picture share one heading.
    void AddFolders(ContactSheet& sheet, std::string_view top) {
        std::vector<Picture> loners;
        for (auto& [folder, group] : PicturesUnder(top)) {
            if (group.size() > 1 || folder == top) {
                sheet.Heading(folder);
                for (const Picture& picture : group) Add(sheet, picture);
                continue;
            }
            loners.push_back(std::move(group.front()));
            loners.back().Names.front() = NameOf(folder) + '/' + loners.back().Names.front();
        }
        if (loners.empty()) return;
        sheet.Heading(fmt::format("{}: one picture each", top));
        for (const Picture& picture : loners) Add(sheet, picture);
    }

private:
    std::filesystem::path _folder;
    float _width;
    std::set<const Sprite*> _shown;
};

const Sprite* PortraitOf(const std::string& character) {
    if (const Sprite* monster = Resources::Load<Sprite>("Monsters/" + character)) return monster;
    return Resources::Load<Sprite>("Heroes/portrait_" + character);
}

// Every pose of a character stands on the same point of its cell, so that poses compare at a glance.
int ShootCharacters(Driver& driver, Gallery& gallery) {
    ContactSheet sheet = gallery.Sheet("characters", "#8ccf62");
    for (const auto& [folder, poses] : gallery.PicturesUnder("Characters")) {
        Rect extent = poses.front().Look->Content;
        for (const Picture& pose : poses) extent = extent.United(pose.Look->Content);
        sheet.Heading(NameOf(folder));
        if (const Sprite* portrait = PortraitOf(NameOf(folder))) gallery.Add(sheet, {portrait, {"portrait"}});
        for (const Picture& pose : poses) gallery.Add(sheet, pose, extent);
    }
    gallery.AddFolders(sheet, "Heroes");
    gallery.AddFolders(sheet, "Monsters");
    return sheet.Shoot(driver);
}

int ShootWeapons(Driver& driver, Gallery& gallery) {
    ContactSheet sheet = gallery.Sheet("weapons", "#7fbf5a");
    gallery.AddFolders(sheet, "Weapons");
    sheet.Heading("HUD tiles");
    for (const std::string& path : Resources::List("UI")) {
        if (NameOf(path).starts_with("weapon_button"))
            gallery.Add(sheet, {Resources::Load<Sprite>(path), {NameOf(path)}});
    }
    gallery.AddFolders(sheet, "MapObjects");
    return sheet.Shoot(driver);
}

int ShootIcons(Driver& driver, Gallery& gallery) {
    ContactSheet sheet = gallery.Sheet("icons", "#6b53a3");
    gallery.AddFolders(sheet, "UI");
    return sheet.Shoot(driver);
}

// Every effect that can be made without arguments is played from its start.
int ShootEffects(Driver& driver, Gallery& gallery) {
    ContactSheet sheet = gallery.Sheet("effects", "#4f7a3c");
    for (const std::string& path : Resources::List("GameFX")) {
        if (const Node* effect = Resources::Load<Node>(path)) sheet.AddCopy(*effect, NameOf(path), EffectCell);
    }
    ContactSheet particles = gallery.Sheet("particles", "#4f7a3c");
    gallery.AddFolders(particles, "GameFX");
    ContactSheet scenery = gallery.Sheet("scenery", "#4f7a3c");
    gallery.AddFolders(scenery, "World");
    return sheet.Shoot(driver, EffectMoments) + particles.Shoot(driver) + scenery.Shoot(driver);
}

std::vector<std::string> WorldIds() {
    std::vector<std::string> ids;
    for (const std::string& path : Resources::List("World")) {
        if (path.find('/', 6) == std::string::npos && WorldSkin::Load(NameOf(path))) ids.push_back(NameOf(path));
    }
    return ids;
}

void ShowMap(const WorldSkin& skin, const Ref<Node>& root) {
    // The map's width fills the screen, and a tall screen shows more of its height.
    root->Add<Camera>()->Size = ContactSheet::PageSize.x / 2 / CanvasUnitsPerWorldUnit / Screen::Aspect();
    for (const Sprite* sprite : {skin.BackgroundUISprite, skin.WorldPathUISprite}) {
        Node::Create("Picture", root)->Add<SpriteRenderer>()->SetSprite(sprite);
    }
    for (const WorldFX& effect : skin.UIFXs) {
        if (effect.FX) effect.FX->Clone(root)->SetLocalPosition(effect.PositionOnThisScreen());
    }
}

// Each world's battle and map page at both ends of the screens' shapes, after its motion has got going.
int ShootWorlds(Driver& driver, Gallery& gallery) {
    Resources::AddTemplate("Gallery/Battle", BattlePage);
    int pictures = 0;
    for (const std::string& id : WorldIds()) {
        const WorldSkin& skin = *WorldSkin::Load(id);
        for (const int height : ScreenShapes) {
            Screen::SetWindowSize(Vec2(9, static_cast<float>(height)) * (gallery.PictureWidth() / 9));
            const std::string shape = fmt::format("9x{}", height);
            const Ref<Node> battle = Instantiate("Gallery/Battle");
            battle->Add<GlobalLight>()->SetColor(skin.GlobalLightColor);
            const Ref<WorldRenderer> world = battle->FindDescendant("Stage")->Get<WorldRenderer>();
            world->Init(id);
            world->ShowTarget();
            driver.Wait(2);
            driver.Shot(gallery.Folder() / fmt::format("world-{}-battle-{}.png", id, shape));
            battle->Destroy();

            const Ref<Node> map = Node::Create("Map");
            ShowMap(skin, map);
            driver.Wait(2);
            driver.Shot(gallery.Folder() / fmt::format("world-{}-map-{}.png", id, shape));
            map->Destroy();
            driver.Step();
            pictures += 2;
        }
    }
    return pictures;
}

// Whatever no sheet claims still shows, so that the sheets hold the whole index.
int ShootTheRest(Driver& driver, Gallery& gallery) {
    ContactSheet sheet = gallery.Sheet("others", "#6b53a3");
    gallery.AddFolders(sheet, "");
    return sheet.Shoot(driver);
}

}  // namespace

int ShootSheets(Driver& driver, const std::filesystem::path& folder, float pictureWidth) {
    Gallery gallery(folder, pictureWidth);
    int pictures = 0;
    for (const auto shoot : {ShootCharacters, ShootWeapons, ShootIcons, ShootEffects, ShootWorlds, ShootTheRest}) {
        pictures += shoot(driver, gallery);
    }
    return pictures;
}

}  // namespace pelrook
