#include "app/dev/BotStarter.h"

#include "app/dev/Bot.h"
#include "engine/scene/Scenes.h"
#include "ui/meta/home/UIHomePanel.h"

namespace pelrook {
namespace {

// The boot may pass through the story first, and the home screen is only made once "Game" has loaded.
Routine InitOnHomeCR(Ref<Bot> bot) {
    while (!UIHomePanel::Instance()) co_await Seconds(Bot::SearchSeconds);
    bot->Init();
}

}  // namespace

PELROOK_COMPONENT(BotStarter);

void BotStarter::OnCreate() {
    Node& node = *Node::Create("Bot");
    Scenes::KeepAcrossScenes(node);
    _bot = node.Add<Bot>();
    _bot->StartRoutine(InitOnHomeCR(_bot));
}

}  // namespace pelrook
