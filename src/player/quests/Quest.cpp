/*
 * Moves a quest's progress forward and tells listeners about it. Step, progress and objective live
 * in the shared profile, so a quest rebuilt over the same profile carries on from there. Register
 * hands a fight's events to the subclass through Listen, whose callbacks come back to AddProgress
 * or CountOnce.
 */
#include "player/quests/Quest.h"

#include "data/GameConfigs.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "player/Player.h"

namespace pelrook {

Quest::Quest(QuestSetup setup)
    : _player(setup.Owner), _config(std::move(setup.Config)), _profile(std::move(setup.Profile)), _hub(setup.Hub) {
    if (_profile->StepIndex < ObjectiveCount() || !_config.IsValid()) return;
    Log::Warning("{} has an issue. Profile step ({}), doesn't match with objective count ({})", Id(),
                 _profile->StepIndex, ObjectiveCount());
    if (ObjectiveCount() == 0) return;
    // A saved step past the end is pulled back to the last one: with three objectives, step 5
    // becomes 2. Progress is kept.
    _profile->StepIndex = ObjectiveCount() - 1;
    _profile->Objective = static_cast<float>(_config.ObjectivesMin.back());
}

// Subclass constructors can get here through CreditPastDeed, before any shared pointer exists;
// weak_from_this then locks to null, where shared_from_this would throw. Progress stops at the
// objective: 8 of 10 plus 5 gives 10.
void Quest::AddProgress(float amount) {
    if (Completed()) return;

    // A listener may drop the last pointer to this quest.
    const auto keepAlive = weak_from_this().lock();
    _profile->Progress = std::min(Objective(), Progress() + amount);
    UpdatedEvent.Raise(*this);
    if (!Completed()) return;
    CompletedEvent.Raise(*this);
    if (_hub) _hub->QuestCompletedEvent.Raise(*this);
}

void Quest::IncreaseObjectiveCount() {
    if (_profile->StepIndex + 1 >= ObjectiveCount()) return Log::Warning("IncreaseObjectiveCount failed for {}", Id());
    // Progress at 0 reopens the quest, but ProgressData stays: an id that CountOnce took in one
    // step does not count in the next.
    _profile->Progress = 0;
    _profile->Objective = static_cast<float>(_config.ObjectivesMin[++_profile->StepIndex]);
}

void Quest::CountOnce(const std::string& id) {
    if (Completed() || ContainsProgressData(id)) return;
    AddProgressData(id);
    AddProgress(1);
}

void Quest::CreditPastDeed() {
    // The constructor runs again at each rebuilding, so the test for 0 keeps an old deed from
    // paying twice.
    if (GetQuestScope() == QuestScope::Achievement && Progress() == 0) AddProgress(1);
}

void Quest::Register(GameEvents& events) {
    if (!_lifelongListener) return;
    _fight = &events;
    _fightListener = std::make_unique<Tracked>();
    Listen(events, _fightListener.get());
}

void Quest::UnRegister(GameEvents& events) {
    // Leaving an older fight must not cut off a newer one.
    if (_fight == &events) _fightListener.reset();
}

void Quest::Discard() {
    _lifelongListener.reset();
    _fightListener.reset();
    _hub = nullptr;
}

std::string Quest::GetIconName() const {
    // Qualified, since the member ToString hides the free function.
    return "UI/iconQuest" + pelrook::ToString(GetQuestType());
}

std::string Quest::GetProgressionText() const {
    // Rounded, so 9.6 of 10 already reads 10/10 while the quest is still open.
    return fmt::format("{:.0f}/{:.0f}", Progress(), Objective());
}

std::string Quest::FormatSpecial(std::string_view text) {
    return fmt::format("<color={}>{}</color>", SpecialColor, text);
}

std::string Quest::SpecialObjective() const {
    return FormatSpecial(fmt::format("{:.0f}", Objective()));
}

std::string Quest::GetMonsterHint(const std::string& monsterId) const {
    const MonsterConfig* monster = _player.Configs().Monsters.Get(monsterId);
    if (!monster) return {};
    return fmt::format("{}: Monster found in World {}.", FormatSpecial(monster->Name), monster->WorldIndex + 1);
}

std::string Quest::GetWeaponHint(const std::string& weaponId) const {
    const WeaponConfig* weapon = _player.Configs().Weapons.Get(weaponId);
    const WorldConfig* world = weapon ? _player.Configs().Worlds.Get(weapon->WorldId) : nullptr;
    if (!world) return {};
    const std::string when = world->Index == 0 ? "" : " after reaching " + world->TitleWithIndex();
    return fmt::format("{}: Weapon found in chests{}.", FormatSpecial(weapon->Title), when);
}

std::string Quest::ToString() const {
    return fmt::format("[{}:{}] {}. Progress: {}", TypeName(typeid(*this)), _profile->Id, GetDescription(),
                       GetProgressionText());
}

}  // namespace pelrook
