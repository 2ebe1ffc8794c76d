#include "ui/meta/services/ProviderScreens.h"

#include "app/App.h"
#include "common/audio/AudioManager.h"
#include "common/utils/InlineSprites.h"
#include "data/LootConfigs.h"
#include "data/ShopProductCatalog.h"
#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/quests/NonLevelQuestManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"

namespace pelrook {
namespace {

class UIAchievementRow : public Component {
public:
    // The flag alone decides the look, not the quest's progress: a quest at full progress that is
    // not unlocked still shows its bar. The count sits under the bar and is hidden along with it.
    void Init(const Quest& quest, bool isUnlocked) {
        _icon->SetSprite(quest.GetIconName());
        _descriptionText->SetText(quest.GetDescription());
        _progressBar->SetValue(quest.Progress01());
        _progressText->SetText(quest.GetProgressionText());
        _progressBar->SetActive(!isUnlocked);
        _unlockedMark->SetActive(isUnlocked);
        if (isUnlocked) _tile->SetSprite("UI/Kit/tileGold");
    }

protected:
    void Describe(Fields& fields) override {
        fields.Child(_tile, "Tile");
        fields.Child(_icon, "Icon");
        fields.Child(_descriptionText, "Description");
        fields.Child(_progressBar, "Progress");
        fields.Child(_progressText, "Progress/Count");
        fields.Child(_unlockedMark, "Unlocked");
    }

private:
    Ref<Image> _tile;
    Ref<Image> _icon;
    Ref<Text> _descriptionText;
    Ref<Slider> _progressBar;
    Ref<Text> _progressText;
    Ref<Node> _unlockedMark;
};

}  // namespace

PELROOK_COMPONENT(UIVideoCard);
PELROOK_COMPONENT(UIPurchaseSheet);
PELROOK_COMPONENT(UIAchievementRow);
PELROOK_COMPONENT(UIAchievementsView);

// On the reveal's stack it leaves the focus with the screen that asked for it, and the back key does nothing.
void UIVideoCard::Play(Callback<bool> onEnded) {
    _onEnded = std::move(onEnded);
    _closeButton->OnClick(this, &UIVideoCard::Close);
    ShowOn(UIMenuStackRewards::Instance());
    StartRoutine(PlayCR());
}

void UIVideoCard::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.List("cue", _cues);
    fields.Child(_closeButton, "Close");
    fields.Child(_countdownText, "Countdown");
    fields.Child(_progressBar, "Progress");
}

void UIVideoCard::SoundCue::Describe(Fields& fields) {
    fields("At", At);
    fields("Sound", Sound);
}

Routine UIVideoCard::PlayCR() {
    auto cue = _cues.begin();
    for (float seconds = 0; seconds < Duration; seconds += Clock::DeltaTime()) {
        for (; cue != _cues.end() && cue->At <= seconds; ++cue) AudioManager::Instance().PlaySound(cue->Sound);
        _countdownText->SetText(std::to_string(CeilToInt(Duration - seconds)));
        _progressBar->SetValue(seconds / Duration);
        co_await NextFrame();
    }
    // Set before closing, because OnDestroy passes this flag to the caller.
    _isFinished = true;
    Close();
}

void UIVideoCard::Close() {
    // Without this, a film closed early could run to its end while the card is still going away,
    // and be reported as watched.
    StopRoutines();
    HideAndDestroyMenu(*this);
}

void UIPurchaseSheet::Open(const ShopProductConfig& product, const std::string& priceText, Callback<bool> onAnswer) {
    _onAnswer = std::move(onAnswer);
    _picture->SetSprite(product.ImagePath);
    _nameText->SetText(product.Title);
    // Only a ruby product shows its contents line; for others the text is filled in but stays
    // hidden.
    _contentsText->SetActive(product.IAPType == ShopProductType::Rubies);
    _contentsText->SetText(
        fmt::format("{} {}", product.Amount, InlineSprites::GetLootInlineSprite(LootConfigs::LOOT_RUBY)));
    _priceText->SetText(priceText);
    _buyButton->OnClick(this, &UIPurchaseSheet::OnBuyClicked);
    // Cancelling sends no answer itself; the false comes from OnDestroy.
    _cancelButton->OnClick(this, &UIMenu::HideAndDestroy);
    Show();
}

void UIPurchaseSheet::Describe(Fields& fields) {
    UIClosablePopup::Describe(fields);
    fields.Child(_picture, "Picture");
    fields.Child(_nameText, "Name");
    fields.Child(_contentsText, "Contents");
    fields.Child(_priceText, "Price");
    fields.Child(_buyButton, "Buy");
    fields.Child(_cancelButton, "Cancel");
}

// A sheet that is already fading out no longer buys.
void UIPurchaseSheet::OnBuyClicked() {
    if (!HasFocus()) return;
    // The callback is moved out of the field before it is called, so the false that OnDestroy
    // sends later cannot reach the caller after this true.
    std::exchange(_onAnswer, {})(true);
    HideAndDestroy();
}

void UIAchievementsView::Open(const std::vector<std::string>& unlockedIds) {
    Quests quests = App::Instance().GetPlayer().GetNonLevelQuestManager().GetAchievementQuests();
    const auto isUnlocked = [&](const std::shared_ptr<Quest>& quest) {
        return std::ranges::count(unlockedIds, quest->PlatformPlayGamesId()) > 0;
    };
    // Unlocked quests go first, and each group keeps its own order: of A, B, C, D with B and D
    // unlocked, the rows run B, D, A, C.
    std::stable_partition(quests.begin(), quests.end(), isUnlocked);
    for (const auto& quest : quests) {
        Instantiate<UIAchievementRow>("UI/AchievementRow", _rows)->Init(*quest, isUnlocked(quest));
    }
    // Counts quests, not ids, so a repeated id or one that matches no quest does not raise the
    // number.
    _summaryText->SetText(fmt::format("{} of {} unlocked", std::ranges::count_if(quests, isUnlocked), quests.size()));
    Show();
}

void UIAchievementsView::Describe(Fields& fields) {
    UIClosablePopup::Describe(fields);
    fields.Child(_summaryText, "Summary");
    fields.Child(_rows, "List/Content");
}

}  // namespace pelrook
