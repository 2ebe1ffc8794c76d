// Starts the auto-playing bot for a developer's run: it goes on the boot scene's root, and hands a bot that outlives
// the boot its start once the home screen is up. Only the scene "BotBoot" has it.
#pragma once

#include "engine/scene/Node.h"

namespace pelrook {

class Bot;

class BotStarter : public Component {
public:
    // The bot, kept across scene changes; null before the scene starts.
    Ref<Bot> StartedBot() const { return _bot; }

protected:
    void OnCreate() override;

private:
    Ref<Bot> _bot;
};

}  // namespace pelrook
