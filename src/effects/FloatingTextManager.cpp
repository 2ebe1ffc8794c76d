/*
 * Turns damage and heal events into numbers that float over characters. Init preloads the letters
 * and subscribes the two handlers, which drop the cases that show nothing and pass the rest to
 * ShowDamage or ShowHeal. Damage appears at once, while heals take turns through a shared end time
 * and a routine that waits.
 */
#include "effects/FloatingTextManager.h"

#include "characters/Character.h"
#include "characters/CharacterEvents.h"
#include "effects/FloatingText.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace pelrook {
namespace {

constexpr int LongestScalingCombo = 5;
constexpr double HealSlot = 0.3;

const char* Spell(bool flag) {
    return flag ? "True" : "False";
}

}  // namespace

void FloatingTextManager::Init(CharacterEvents& characterEvents) {
    FloatingText::PreloadLetters();
    characterEvents.DamagedEvent.Subscribe(this, &FloatingTextManager::OnDamaged);
    characterEvents.HealedEvent.Subscribe(this, &FloatingTextManager::OnHealed);
}

void FloatingTextManager::ShowDamage(Vec3 position, int damage, int comboCount) {
    if (damage == 0) return;
    const Vec3 start = position + Vec3(0, 1.5f, -3);
    // The size grows by a tenth per combo step up to LongestScalingCombo: combo 3 gives 1.3, combo
    // 5 or 9 gives 1.5.
    FloatingText::Create(std::to_string(damage), "FloatingTextDamage", start, start + Vec3(0.5f, 0.45f, 0),
                         1 + 0.1f * static_cast<float>(std::min(LongestScalingCombo, comboCount)),
                         FloatingTextFadeOutType::WhileMoving);
}

void FloatingTextManager::ShowHeal(Vec3 position, int healAmount) {
    if (healAmount == 0) return;
    const double now = Clock::RealTime();
    const double sinceLast = now - _lastHealingEndTime;
    // sinceLast is negative while earlier slots are still booked, and its size is then the wait.
    // After a quiet spell, three heals at time 10 wait 0, 0.3 and 0.6 and leave the end time at
    // 10.9.
    const double delay = sinceLast < HealSlot ? std::abs(sinceLast) : 0;
    _lastHealingEndTime = now + delay + HealSlot;
    StartRoutine(ShowHealCR(position, healAmount, static_cast<float>(delay)));
}

void FloatingTextManager::OnDamaged(const DamageReport& report) {
    const auto* defender = dynamic_cast<const Character*>(&report.Defender);
    if (!defender || report.Damage == 0) return;
    if (!defender->IsComboBlocking && !defender->IsComboTeleporting) {
        return ShowDamage(defender->GetPosition(), report.Damage, report.ComboCount);
    }
    // Reached only by a character that is combo blocking or teleporting, so such damage is logged
    // and gets no number.
    Log::Warning(
        "{} is blocking (or teleporting) the attack but receiving damage!? damage: {}, IsBlocking()? {}, "
        "IsComboBlocking? {}, IsComboTeleporting? {}",
        defender->ToString(), report.Damage, Spell(defender->IsStatusBlocking()), Spell(defender->IsComboBlocking),
        Spell(defender->IsComboTeleporting));
}

void FloatingTextManager::OnHealed(Character& character, int healAmount, bool skipFX) {
    if (!skipFX && character.GetNode().IsActive()) ShowHeal(character.GetPosition(), healAmount);
}

Routine FloatingTextManager::ShowHealCR(Vec3 position, int healAmount, float delay) {
    co_await Seconds(delay);
    FloatingText::CreateHeal(healAmount, position + Vec3(0, 1, -3));
}

}  // namespace pelrook
