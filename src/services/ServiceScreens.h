// The screens that services put before the player. They are built on a higher floor and found by their templates.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Callback.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"

namespace pelrook {

class GameAdsController;
struct RewardContext;
struct ShopProductConfig;

class IAdLoadingScreen {
public:
    static constexpr const char* Template = "UI/UILoadingAdMenu";

    virtual ~IAdLoadingScreen() = default;
    virtual void Open(GameAdsController& adsController, GameAdsPlacement placement,
                      const RewardContext& rewardContext) = 0;
};

class IVideoScreen {
public:
    static constexpr const char* Template = "UI/VideoCard";

    virtual ~IVideoScreen() = default;

    // Answers exactly once, as it goes away.
    virtual void Play(Callback<bool /*wasFinished*/> onEnded) = 0;
};

class IPurchaseSheet {
public:
    static constexpr const char* Template = "UI/PurchaseSheet";

    virtual ~IPurchaseSheet() = default;

    // Answers exactly once. Any end but a tap on its button is a refusal.
    virtual void Open(const ShopProductConfig& product, const std::string& priceText,
                      Callback<bool /*isConfirmed*/> onAnswer) = 0;
};

class IAchievementsView {
public:
    static constexpr const char* Template = "UI/AchievementsView";

    virtual ~IAchievementsView() = default;

    // The ids are the games service's.
    virtual void Open(const std::vector<std::string>& unlockedIds) = 0;
};

// A new copy of the screen under the application canvas. Throws when its template is missing.
template <class Screen>
Screen& CreateScreen() {
    const Ref<Node> root = Instantiate(Screen::Template, Scenes::FindByTag("MainAppCanvas"));
    Screen* screen = root ? root->Find<Screen>() : nullptr;
    if (!screen) throw std::runtime_error(std::string("There is no screen ") + Screen::Template);
    return *screen;
}

}  // namespace pelrook
