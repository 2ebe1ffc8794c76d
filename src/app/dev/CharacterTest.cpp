/*
 * Previews looks, animations and weapons on a single hero. OnCreate starts loading the tables; the
 * callback makes the Universe, a player if there is none, the three lists and the hero, and only
 * then wires the choosers and shows the first entry of each list. From there a click or a
 * drop-down choice goes to a Show method, which wraps the index, stores it, brings the widgets in
 * line and changes how the hero looks or moves. The hero pointer is the gate: while it is null the
 * Show methods return at once.
 */
#include "app/dev/CharacterTest.h"

#include "app/App.h"
#include "app/Universe.h"
#include "board/GridCircle.h"
#include "characters/CharacterEvents.h"
#include "characters/Hero.h"
#include "characters/visual/CharacterVisual.h"
#include "common/config/ConfigLoader.h"
#include "data/GameConfigs.h"
#include "data/TablesAudit.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "ui/framework/UIGameButton.h"

namespace pelrook {
namespace {

// In C++ the remainder takes the sign of the dividend, so the size is added and the remainder
// taken again. With 5 entries, -1 gives -1, then 4, then 4; an index of 5 gives 0. The count must
// not be zero, which OnConfigsLoaded sees to for heroes and weapons before a hero exists.
int Wrap(int index, size_t count) {
    const int size = static_cast<int>(count);
    return (index % size + size) % size;
}

}  // namespace

PELROOK_COMPONENT(CharacterTest);

void CharacterTest::Chooser::Describe(Fields& fields, const std::string& path) {
    fields.Child(Previous, path + "/Previous");
    fields.Child(Next, path + "/Next");
    fields.Child(Choice, path + "/Choice");
    fields.Child(Name, path + "/Name");
}

// The member pointers let one body serve all three lists. The shown index is read at the click and
// not when wiring, so each step starts from the entry shown at that moment. The drop-down's index
// goes straight to the Show method, so the options must be in the order of the list behind it.
void CharacterTest::Chooser::Wire(CharacterTest& owner, void (CharacterTest::*show)(int),
                                  int CharacterTest::*shownIndex, std::vector<std::string> options) const {
    Choice->SetOptions(std::move(options));
    CharacterTest* test = &owner;
    Previous->OnClick(test, [test, show, shownIndex] { (test->*show)(test->*shownIndex - 1); });
    Next->OnClick(test, [test, show, shownIndex] { (test->*show)(test->*shownIndex + 1); });
    Choice->ValueChangedEvent.Subscribe(test, [test, show](int index) { (test->*show)(index); });
}

void CharacterTest::Describe(Fields& fields) {
    _heroChooser.Describe(fields, "Canvas/Hero");
    _animChooser.Describe(fields, "Canvas/Anim");
    _weaponChooser.Describe(fields, "Canvas/Weapon");
    fields.Child(_heroId, "Canvas/Hero/Id");
    fields.Child(_heroPicture, "Canvas/Hero/Well/Picture");
    fields.Child(_heroPictureMissing, "Canvas/Hero/Well/Missing");
    fields.Child(_weaponId, "Canvas/Weapon/Id");
    fields.Child(_weaponPicture, "Canvas/Weapon/Well/Picture");
    fields.Child(_weaponPictureMissing, "Canvas/Weapon/Well/Missing");
}

void CharacterTest::OnCreate() {
    _characterEvents = std::make_unique<CharacterEvents>();
    GetNode().Add<ConfigLoader>()->LoadAll(TablesAudit::WhatStopsTheGame, {this, &CharacterTest::OnConfigsLoaded});
}

void CharacterTest::OnConfigsLoaded(const std::optional<ConfigsData>& bundle) {
    // The loader has done its one job, and it goes before the bundle is checked so that a failed
    // load removes it too.
    if (const Ref<ConfigLoader> loader = GetNode().Get<ConfigLoader>()) loader->RemoveFromNode();
    if (!bundle) return Log::Error("CharacterTest: there are no tables, so there is nothing to preview");
    Universe::Create(*bundle);
    App& app = App::Instance();
    if (!App::HasPlayer()) app.InitPlayer();

    const GameConfigs& configs = app.Configs();
    // Both lists hold bare pointers, so the configs behind them must outlive this component.
    _heroes = configs.Heroes.GetConfigs();
    _weapons = configs.Weapons.GetAllConfigs();
    _anims.clear();
    for (const AnimationState anim : EnumValues<AnimationState>()) {
        // Invalid means that no animation is set, so it is not offered. An index into this list is
        // therefore a position and not the enum's value.
        if (anim != AnimationState::Invalid) _anims.push_back(anim);
    }
    // Stopping before CreateHero leaves the hero null, which keeps the Show methods from wrapping
    // an index round an empty list.
    if (_heroes.empty() || _weapons.empty())
        return Log::Error("CharacterTest: the tables have no heroes or no weapons");

    CreateHero();
    if (!_hero) return;
    std::vector<std::string> heroNames, animNames, weaponTitles;
    for (const HeroConfig* hero : _heroes) heroNames.push_back(hero->Name);
    for (const AnimationState anim : _anims) animNames.push_back(ToString(anim));
    for (const WeaponConfig* weapon : _weapons) weaponTitles.push_back(weapon->Title);
    _heroChooser.Wire(*this, &CharacterTest::ShowHero, &CharacterTest::_heroIndex, std::move(heroNames));
    _animChooser.Wire(*this, &CharacterTest::ShowAnim, &CharacterTest::_animIndex, std::move(animNames));
    _weaponChooser.Wire(*this, &CharacterTest::ShowWeapon, &CharacterTest::_weaponIndex, std::move(weaponTitles));
    // These calls need the hero and the filled lists. The first one also puts the skin of the
    // first hero in the list on the hero built from PreviewedHeroId.
    ShowHero(0);
    ShowAnim(0);
    ShowWeapon(0);
}

// The player's own hero, with its equipped weapons, so that it is whole; the lists only change how it looks.
void CharacterTest::CreateHero() {
    Player& player = App::Instance().GetPlayer();
    HeroData* heroData = player.HeroManager().GetHeroData(PreviewedHeroId);
    if (!heroData) return Log::Error("CharacterTest: the player has no {}", PreviewedHeroId);
    // The hero is created with the grid and the character events, so both are members that last
    // beyond this call.
    _grid = std::make_unique<GridCircle>();
    _hero = Hero::Create(*heroData, *_characterEvents, player.HeroManager().GetCardEvents(), player.GetBoostManager(),
                         false, *_grid);
    _hero->GetNode().SetPosition(Vec3(0));
    _hero->SetPosition(Vec2(0));
    _hero->SetTag(Character::HeroTag);
}

void CharacterTest::ShowHero(int index) {
    if (!_hero) return;
    _heroIndex = Wrap(index, _heroes.size());
    const HeroConfig& hero = *_heroes[_heroIndex];
    // Set silently because a change reported by the drop-down is wired to call this very method.
    _heroChooser.Choice->SetValueSilently(_heroIndex);
    _heroChooser.Name->SetText(hero.Name);
    _heroId->SetText("id: " + hero.Id);

    // The id completes the name: heroTheobald asks for "Heroes/portrait_heroTheobald". A null
    // portrait only brings up the warning text; the skin below is applied either way.
    const Sprite* portrait = Resources::Load<Sprite>("Heroes/portrait_" + hero.Id);
    _heroPicture->SetSprite(portrait);
    _heroPictureMissing->GetNode().SetActive(!portrait);
    if (!portrait) {
        std::string warning = hero.Id + " is missing its UI images";
        Log::Warning("{}", warning);
        _heroPictureMissing->SetText(std::move(warning));
    }
    _hero->Visual().ApplySkin(CharacterVisual::GetSkinPath(hero.Id));
}

void CharacterTest::ShowAnim(int index) {
    if (!_hero) return;
    _animIndex = Wrap(index, _anims.size());
    _anim = _anims[_animIndex];
    const std::string name = ToString(_anim);
    _animChooser.Choice->SetValueSilently(_animIndex);
    // The number is the enum's own value, which can differ from the index in the list because
    // Invalid was left out.
    _animChooser.Name->SetText(fmt::format("{0}. {1}", static_cast<int>(_anim), name));
    Log::Info("Anim: {}", name);
    _hero->PlayAnim(_anim);
}

void CharacterTest::ShowWeapon(int index) {
    if (!_hero) return;
    _weaponIndex = Wrap(index, _weapons.size());
    const WeaponConfig& weapon = *_weapons[_weaponIndex];
    _weaponChooser.Choice->SetValueSilently(_weaponIndex);
    _weaponChooser.Name->SetText(weapon.Title);
    _weaponId->SetText("id: " + weapon.Id);
    // The monsters' weapons have no picture of their own.
    const Sprite* picture = Resources::Load<Sprite>("UI/UI_reward_" + weapon.Id);
    _weaponPicture->SetSprite(picture);
    _weaponPictureMissing->GetNode().SetActive(!picture);
    _weaponPictureMissing->SetText(picture ? "" : "No picture");
    _hero->Visual().SetWeapon(weapon.Id);
}

}  // namespace pelrook
