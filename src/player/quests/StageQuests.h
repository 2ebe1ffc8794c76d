// The kinds of quest that are about how stages go: combos, winning, and the stages' own quests.
#pragma once

#include "player/quests/Quest.h"

namespace pelrook {

// Counts chains of more hits than its target.
class QuestCombo : public Quest {
public:
    explicit QuestCombo(QuestSetup setup);

    std::string GetDescription() const override;
    std::string GetHint1() const override;

private:
    void Listen(GameEvents& events, const Tracked* listener) override;
};

// Counts each stage once, and may ask for a weapon to be equipped.
class QuestLevelWin : public Quest {
public:
    explicit QuestLevelWin(QuestSetup setup) : Quest(std::move(setup)) {}

    std::string GetDescription() const override;
    std::string GetHint1() const override;
    std::string GetHint2() const override { return GetWeaponHint(_profile->ParamStr1); }
    std::string GetIconName() const override { return "Quest/" + Id(); }

private:
    void Listen(GameEvents& events, const Tracked* listener) override;
};

class QuestCompleteMainQuest : public Quest {
public:
    explicit QuestCompleteMainQuest(QuestSetup setup) : Quest(std::move(setup)) {}

    std::string GetDescription() const override;
    std::string GetHint1() const override;

private:
    void Listen(GameEvents& events, const Tracked* listener) override;
};

class QuestCompleteKingQuest : public Quest {
public:
    explicit QuestCompleteKingQuest(QuestSetup setup) : Quest(std::move(setup)) {}

    std::string GetDescription() const override;
    std::string GetHint1() const override;

private:
    void Listen(GameEvents& events, const Tracked* listener) override;
};

class QuestCompleteWorld : public Quest {
public:
    explicit QuestCompleteWorld(QuestSetup setup);

    std::string GetDescription() const override;
    std::string GetHint1() const override;

private:
    void Listen(GameEvents& events, const Tracked* listener) override;
    int WorldIndex() const { return ParamInt1() - 1; }
};

}  // namespace pelrook
