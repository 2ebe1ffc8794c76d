// The bar that floats over a character on the board: its hit points, the hero's level, the mark of a guard that is up,
// and the rounds left to a character that lives only for a while. The combo shield of a protected monster is a second
// component on the same bar.
//
// One template serves hero, monsters and bystanders. It is laid out for a monster; for the hero the bar takes HeroSize
// and the HeroFill picture, and the node "HeroOnly" (the number, heart and level) shows.
#pragma once

#include <string>

#include "characters/IStatusBar.h"
#include "engine/resources/Assets.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class Entity;
class Image;
class Slider;
class Text;
class WeaponData;
enum class AttackType;
enum class CharacterStatusType;
struct DamageReport;

class UIStatusBarCharacter : public IStatusBar {
public:
    // The warning style of a hero's hit points, from this many down.
    static constexpr int LowHP = 5;

    void Init(Character& character, CharacterEvents& events, bool showMaxHP) override;
    void UpdateHP(bool animate);
    void SetRemainingTurnText(int turnCount) override;

    void OnDamaged(const DamageReport& hit);
    void OnHealed(Character& character, int healAmount, bool skipFX);
    void OnCharacterStatusChanged(Character& character, CharacterStatusType status, bool enabled);
    void OnLevelUp(const std::string& cardId);
    void OnHeroLevelUp(const std::string& heroId);

protected:
    void Describe(Fields& fields) override;

private:
    void ShowHeroLook();
    void PunchLifeIcon();

    Ref<Slider> _hpSlider;
    Ref<Slider> _hpSlider2;
    Ref<Text> _hpText;
    Ref<Node> _lifeIcon;
    Ref<Image> _protectionImage;
    Ref<Text> _levelText;
    Ref<Text> _remainingTurnText;
    Ref<Node> _heroOnly;
    Vec2 _heroSize{0};
    const Sprite* _heroFill = nullptr;

    Ref<Character> _character;
    // What it hears of the character and its cards, from Init until the character turns into a bomb.
    Lifetime _characterLife;
    bool _showMaxHP = false;
    bool _isAnimating = false;
    Tween _hpSlider2Anim;
};

// The shield beside the bar of a monster that must be hit in a combo, with the hits that its guard needs. It shows
// while the guard is up; the count never changes during a fight.
class UIStatusBarCharacterCombos : public IStatusBarCombos {
public:
    void Init(Character& character, CharacterEvents& events, const MonsterConfig& config) override;
    void UpdateVisibility(bool visible);

    void OnCharacterStatusChanged(Character& character, CharacterStatusType status, bool enabled);

    static std::string ShieldSprite(const MonsterConfig& config);
    static int HitsNeeded(const MonsterConfig& config);

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Text> _comboCount;
    Ref<Image> _shieldIcon;
    Ref<Character> _character;
};

}  // namespace pelrook
