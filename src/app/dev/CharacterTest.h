// The character preview, a scene for the developers that the game never loads: a hero on a board of its own, whose
// look, animation and weapon are chosen from lists. It loads the tables and builds the player itself.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/AnimationState.h"
#include "engine/scene/Node.h"

namespace pelrook {

class ConfigsData;
class Dropdown;
class GridCircle;
class Hero;
class Image;
class Text;
class UIGameButton;
struct CharacterEvents;
struct HeroConfig;
struct WeaponConfig;

class CharacterTest : public Component {
public:
    // The hero that is built; the others lend it their looks.
    static constexpr const char* PreviewedHeroId = "heroTheobald";

    // Any index is taken round the list, so one before the first is the last.
    void ShowHero(int index);
    void ShowAnim(int index);
    void ShowWeapon(int index);

    // Null until the tables have loaded.
    Ref<Hero> PreviewedHero() const { return _hero; }
    int HeroIndex() const { return _heroIndex; }
    int WeaponIndex() const { return _weaponIndex; }
    AnimationState Anim() const { return _anim; }

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    // Previous, next, the drop-down and the name of one list.
    struct Chooser {
        Ref<UIGameButton> Previous;
        Ref<UIGameButton> Next;
        Ref<Dropdown> Choice;
        Ref<Text> Name;

        void Describe(Fields& fields, const std::string& path);

        // Previous and next step from the index that is shown; the drop-down jumps.
        void Wire(CharacterTest& owner, void (CharacterTest::*show)(int), int CharacterTest::*shownIndex,
                  std::vector<std::string> options) const;
    };

    void OnConfigsLoaded(const std::optional<ConfigsData>& bundle);
    void CreateHero();

    Chooser _heroChooser;
    Chooser _animChooser;
    Chooser _weaponChooser;
    Ref<Text> _heroId;
    Ref<Image> _heroPicture;
    Ref<Text> _heroPictureMissing;
    Ref<Text> _weaponId;
    Ref<Image> _weaponPicture;
    Ref<Text> _weaponPictureMissing;

    std::unique_ptr<CharacterEvents> _characterEvents;
    std::unique_ptr<GridCircle> _grid;
    Ref<Hero> _hero;
    std::vector<const HeroConfig*> _heroes;
    std::vector<const WeaponConfig*> _weapons;
    std::vector<AnimationState> _anims;
    int _heroIndex = 0;
    int _animIndex = 0;
    int _weaponIndex = 0;
    AnimationState _anim = AnimationState::Invalid;
};

}  // namespace pelrook
