/*
 * Keeps a character's floating bar in step with the fight. Init ties the bar to one character,
 * draws it once without animation and then subscribes; after that each event handler drops news of
 * other characters before it redraws. Hit points are read from the character at every redraw and
 * not summed from the events, so UpdateHP can run at any time after Init. The main bar's
 * subscriptions share one lifetime that can be ended early, while the combo shield subscribes with
 * the component itself.
 */
#include "ui/battle/UIStatusBarCharacter.h"

#include <fmt/core.h>

#include "app/App.h"
#include "characters/CharacterEvents.h"
#include "characters/Hero.h"
#include "common/utils/Extensions.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/events/GameEvents.h"
#include "player/heroes/PlayerCardManager.h"

namespace pelrook {
namespace {

// The second slider holds its old value for 0.35 s and then takes 0.2 s to reach the new one, so
// lost hit points stay visible for about 0.55 s.
constexpr float TrailDelay = 0.35f;
constexpr float TrailSeconds = 0.2f;
constexpr float PunchSeconds = 0.2f;

// Null without a player, in which case Init leaves out the level-up subscription and the rest of
// the bar works as usual.
CardEvents* PlayersCardEvents() {
    return App::HasPlayer() ? &App::Instance().GetPlayer().CardManager().Events : nullptr;
}

}  // namespace

PELROOK_COMPONENT(UIStatusBarCharacter);
PELROOK_COMPONENT(UIStatusBarCharacterCombos);

// The character has to be stored before UpdateHP, which reads through it without a test.
void UIStatusBarCharacter::Init(Character& character, CharacterEvents& events, bool showMaxHP) {
    _character = character;
    _showMaxHP = showMaxHP;
    if (_heroOnly) _heroOnly->SetActive(character.IsHero());
    if (character.IsHero()) ShowHeroLook();
    UpdateHP(false);

    const Tracked* life = _characterLife.Begin();
    events.DamagedEvent.Subscribe(life, this, &UIStatusBarCharacter::OnDamaged);
    events.HealedEvent.Subscribe(life, this, &UIStatusBarCharacter::OnHealed);
    events.CharacterStatusChangedEvent.Subscribe(life, this, &UIStatusBarCharacter::OnCharacterStatusChanged);
    if (CardEvents* cards = PlayersCardEvents())
        cards->LevelUpEvent.Subscribe(life, this, &UIStatusBarCharacter::OnLevelUp);

    // The guard's mark starts hidden whatever the template shows; from here on only status events
    // switch it.
    if (_protectionImage) _protectionImage->SetEnabled(false);
    if (const auto* hero = dynamic_cast<const Hero*>(&character); hero && _levelText) {
        _levelText->SetText(fmt::format("Lv. {}", hero->Level()));
    }
}

// The size goes to the trailing slider's node when the template has one, otherwise to the main
// slider's. A HeroSize with a side of zero or less, or a missing HeroFill or "Fill" node, leaves
// that part of the monster's look in place.
void UIStatusBarCharacter::ShowHeroLook() {
    Node& bar = _hpSlider2 ? _hpSlider2->GetNode() : _hpSlider->GetNode();
    if (_heroSize.x > 0 && _heroSize.y > 0) bar.SetSize(_heroSize);
    const Ref<Node> fill = _hpSlider->GetNode().FindDescendant("Fill");
    if (const Ref<Image> image = fill ? fill->Get<Image>() : nullptr; image && _heroFill) image->SetSprite(_heroFill);
}

void UIStatusBarCharacter::UpdateHP(bool animate) {
    const float share = _character->HP01();
    _hpSlider->SetValue(Clamp01(share));
    if (_hpSlider2) {
        // A trail still under way is stopped first, or it would go on moving the slider towards an
        // outdated share. After quick hits from 10 to 6 to 3 of 10, the main bar stands at 0.3 at
        // once and a single trail heads for 0.3.
        _hpSlider2Anim.Kill();
        if (animate) {
            _hpSlider2Anim = _hpSlider2->TweenValue(share, TrailSeconds).Delayed(TrailDelay);
        } else {
            _hpSlider2->SetValue(share);
        }
    }

    const int hp = _character->HP();
    _hpText->SetText(_showMaxHP ? fmt::format("{}/{}", hp, _character->HPMax()) : std::to_string(hp));
    // The limit is a count and not a share: 5 hit points give the negative style, 6 the normal
    // one. It is chosen at each update, so healing brings the normal style back.
    if (_character->IsHero()) {
        RichTextExtensions::SwapMaterial(*_hpText, hp <= LowHP ? "FiraSansExtraCondensed-ExtraBold SDF - Negative"
                                                               : "FiraSansExtraCondensed-ExtraBold SDF - Button");
    }
    if (animate) PunchLifeIcon();
}

// A change while the heart still swings does not start it again.
void UIStatusBarCharacter::PunchLifeIcon() {
    if (_isAnimating || !_lifeIcon) return;
    _isAnimating = true;
    // The scale is put back to exactly 1 before the flag clears, so the next punch starts from the
    // plain size.
    Tweens::PunchScale(_lifeIcon, 0.5f, PunchSeconds, 10, 1).OnComplete(this, [this] {
        if (_lifeIcon) _lifeIcon->SetLocalScale(1);
        _isAnimating = false;
    });
}

// Zero or less hides both the number and the picture on its parent node. Only these two graphics
// are switched; the nodes stay active.
void UIStatusBarCharacter::SetRemainingTurnText(int turnCount) {
    if (!_remainingTurnText) return;
    const bool isShown = turnCount > 0;
    _remainingTurnText->SetEnabled(isShown);
    if (const Ref<Node> badge = _remainingTurnText->GetNode().Parent()) {
        if (const Ref<Image> image = badge->Get<Image>()) image->SetEnabled(isShown);
    }
    _remainingTurnText->SetText(std::to_string(turnCount));
}

void UIStatusBarCharacter::OnDamaged(const DamageReport& hit) {
    // Matched by object and not by id. The new value comes from the character, so its hit points
    // must already be lowered when the event is raised.
    if (&hit.Defender == _character.Get()) UpdateHP(true);
}

void UIStatusBarCharacter::OnHealed(Character& character, int, bool) {
    if (&character == _character.Get()) UpdateHP(true);
}

// The level's text stays as it was: only the hit points follow a level-up.
void UIStatusBarCharacter::OnLevelUp(const std::string& cardId) {
    // Card events carry an id and no character, hence the match by Id. The reference is tested
    // first because the comparison reads through it.
    if (_character && cardId == _character->Id()) UpdateHP(true);
}

void UIStatusBarCharacter::OnHeroLevelUp(const std::string& heroId) {
    if (_character && heroId == _character->Id()) UpdateHP(false);
}

// Any other status of the character takes the guard's mark away. A monster that turns into a bomb loses its bar.
void UIStatusBarCharacter::OnCharacterStatusChanged(Character& character, CharacterStatusType status, bool enabled) {
    if (&character != _character.Get()) return;
    if (_protectionImage) _protectionImage->SetEnabled(status == CharacterStatusType::Blocking && enabled);
    if (status == CharacterStatusType::Bomb) {
        // Ending the lifetime first keeps later events from redrawing a bar that is being
        // destroyed.
        _characterLife.End();
        GetNode().Destroy();
    }
}

// The required children are used without a test, the optional ones are tested before each use. A
// child made optional here needs such tests as well.
void UIStatusBarCharacter::Describe(Fields& fields) {
    fields("HeroSize", _heroSize);
    fields("HeroFill", _heroFill);
    fields.Child(_hpSlider, "HPSlider");
    fields.OptionalChild(_hpSlider2, "HPSlider2");
    fields.Child(_hpText, "HPText");
    fields.OptionalChild(_lifeIcon, "LifeIcon");
    fields.OptionalChild(_protectionImage, "ProtectionImage");
    fields.OptionalChild(_levelText, "LevelText");
    fields.OptionalChild(_remainingTurnText, "RemainingTurnText");
    fields.OptionalChild(_heroOnly, "HeroOnly");
}

void UIStatusBarCharacterCombos::Init(Character& character, CharacterEvents& events, const MonsterConfig& config) {
    _character = character;
    // Count and picture are set once from the configuration; afterwards only their visibility
    // changes.
    if (_comboCount) _comboCount->SetText(fmt::format("{}", HitsNeeded(config)));
    if (_shieldIcon) _shieldIcon->SetSprite(ShieldSprite(config));
    UpdateVisibility(character.HasComboProtection());
    events.CharacterStatusChangedEvent.Subscribe(this, &UIStatusBarCharacterCombos::OnCharacterStatusChanged);
}

// A guard that blocks always needs 3 hits; its parameter is its period.
int UIStatusBarCharacterCombos::HitsNeeded(const MonsterConfig& config) {
    // For the other types the parameter is one less than the hits needed: a value of 2 gives 3
    // hits.
    return config.ProtectionType == ProtectionType::Block ? 3 : config.ProtectionParamInt1 + 1;
}

std::string UIStatusBarCharacterCombos::ShieldSprite(const MonsterConfig& config) {
    if (config.ProtectionType == ProtectionType::CombosTrap) return "UI/UI_ico_shield_trap-in-game";
    if (config.ProtectionType == ProtectionType::CombosMelee) return "UI/UI_ico_shield_melee-in-game";
    return "UI/UI_ico_shield-in-game";
}

void UIStatusBarCharacterCombos::UpdateVisibility(bool visible) {
    if (_shieldIcon) _shieldIcon->SetEnabled(visible);
    if (_comboCount) _comboCount->SetEnabled(visible);
}

void UIStatusBarCharacterCombos::OnCharacterStatusChanged(Character& character, CharacterStatusType, bool) {
    // The status and its flag are ignored and the character is asked afresh, so its own state must
    // be up to date before the event is raised.
    if (&character == _character.Get()) UpdateVisibility(character.HasComboProtection());
}

void UIStatusBarCharacterCombos::Describe(Fields& fields) {
    fields.OptionalChild(_comboCount, "ComboCount");
    fields.OptionalChild(_shieldIcon, "ShieldIcon");
}

}  // namespace pelrook
